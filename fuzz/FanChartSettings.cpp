// Feeds bytes as a command file to the fan chart's settings: whatever the [FanChart] keys say, the
// generations, angles, widths and font size come out in the ranges the chart can draw without its ring
// sums or cell counts leaving the int range.
#include "charts/fan/FanChartSettings.h"
#include "fuzz/FuzzFolder.h"
#include "genealogy/CCommandParser.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile("fan.klc", std::string_view(reinterpret_cast<const char*>(data), size));
    const FanChartSettings s = FanChartSettings::Read(CCommandParser(path.c_str()));
    FuzzCheck(s.generations >= 1 && s.generations <= FanChartSettings::kMaxGenerations);
    FuzzCheck(s.startAngle >= 0 && s.startAngle < 360);
    FuzzCheck(s.degreesWide == 5 || (s.degreesWide >= 10 && s.degreesWide <= 360));
    FuzzCheck(s.minRadialWidth >= 1 && s.minRadialWidth <= FanChartSettings::kMaxRingWidth);
    FuzzCheck(s.stepWidth >= 1 && s.stepWidth <= FanChartSettings::kMaxRingWidth);
    FuzzCheck(s.fontSize >= 0 && s.fontSize <= CCommandParser::largestFontSize);
    FuzzCheck(s.curveGenerations <= 6 && s.centreMultiplier >= 4 && s.curveMultiplier >= 3);
    const int threshold = s.LifeSpanLineThreshold();
    FuzzCheck(threshold == 0 || threshold == 4 || threshold == 6 || threshold == 7);
    return 0;
}
