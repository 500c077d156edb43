/*
 * Turns the parser's "FanChart" section into a settings record for the chart build. Values that
 * size, count or step something are mostly corrected as they are read, by a limit or a substitute,
 * so the drawing loops can rely on them; colours, line style and location pass as they come. The
 * life span rule works from the corrected fan width.
 */
#include "charts/fan/FanChartSettings.h"
#include "genealogy/CCommandParser.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "FanChart";

} // namespace

FanChartSettings FanChartSettings::Read(const CCommandParser& parser)
{
    FanChartSettings s;
    const char* S = kSection;
    s.startPerson = int(parser.ReadLong("database", "startperson"));
    // Whole turns make no difference to the drawing; they are taken off so that the angles in tenths
    // of a degree stay small.
    s.startAngle = parser.ReadInt(S, "startangle") % 360;
    if (s.startAngle < 0)
        s.startAngle += 360;
    s.degreesWide = std::min(parser.ReadInt(S, "DegreesWide"), 360);
    // Zero and negative widths end up here too: with a width of 0 the loops in DrawArcs would have
    // no step and never end.
    if (s.degreesWide < 10)
        s.degreesWide = 5;
    s.minRadialWidth = std::clamp(parser.ReadInt(S, "MinRadialWidth"), 1, kMaxRingWidth);
    s.keepUpRight = parser.ReadBool(S, "KeepUpRight");
    s.arrows = parser.ReadBool(S, "Arrows");
    s.lifeSpan = parser.ReadBool(S, "LifeSpan");
    s.lifeSpanLength = parser.ReadInt(S, "LifeSpanLength");
    s.generations = std::clamp(parser.ReadInt(S, "generations"), 1, kMaxGenerations);
    // There is no lower limit: at 0 or below every text is straight, as generations count from 1.
    s.curveGenerations = std::min(parser.ReadInt(S, "CurveGenerations"), 6);
    s.centerCurveText = parser.ReadBool(S, "CenterCurveText");
    const long step = parser.ReadLong(S, "StepWidth");
    s.stepWidth = step == 0 ? 30 : int(std::clamp<long>(step, 1, kMaxRingWidth));

    s.fontFace = parser.ReadString(S, "Font");
    s.fontSize = parser.ReadFontSize(S, "FontSize");
    CString attribute = parser.ReadString(S, "FontAttribute");
    attribute.MakeUpper();
    // Bold must come first but italic may stand anywhere: "Bold Italic" gives both, "Italic Bold"
    // only italic.
    s.bold = attribute.Left(4) == "BOLD";
    s.italic = attribute.Find("ITAL") >= 0;
    s.fontColor = parser.ReadColor(S, "FontColor", RGB(0, 0, 0));
    s.centreMultiplier = parser.ReadInt(S, "CurveGenHeightMultiplier1");
    if (s.centreMultiplier < 4)
        s.centreMultiplier = 9;
    s.curveMultiplier = parser.ReadInt(S, "CurveGenHeightMultiplier2");
    if (s.curveMultiplier < 3)
        s.curveMultiplier = 9;

    s.lineColor = parser.ReadColor(S, "linecolor", RGB(0, 0, 0));
    s.lineWidth = parser.ReadInt(S, "linewidth");
    s.lineStyle = parser.ReadInt(S, "linestyle");
    s.locationX = parser.ReadInt(S, "LocationX");
    s.locationY = parser.ReadInt(S, "LocationY");
    return s;
}

// The last generation whose life span gets a line of its own; later ones have it beside the name.
// A fan of 90 degrees answers 6, and 0 means no generation.
int FanChartSettings::LifeSpanLineThreshold() const
{
    if (degreesWide < 45)
        return 0;
    if (degreesWide < 90)
        return 4;
    return degreesWide < 180 ? 6 : 7;
}
