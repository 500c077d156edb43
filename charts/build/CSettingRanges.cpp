#include "charts/build/CSettingRanges.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"

#include <vector>

namespace {

// The lengths of the chart sections: margins, gaps, connector lengths, line widths, the fan chart's place.
const char* const kChartLengths[] = { "LeftGap", "TopGap", "BoxGap", "GenerationGap", "FamilyBoxGap",
    "SiblingConnectorLength", "LineWidth", "SiblingLineWidth", "SpouseLineWidth", "LocationX", "LocationY" };
const char* const kBoxLengths[] = { "Width", "Height", "MinBoxHeight", "PictureHeight", "PictureWidth", "linewidth" };
const char* const kTitleLengths[] = { "LocationX", "LocationY" };

// The sections a chart type reads its own settings from; the hourglass charts also run the builders of
// their halves on the sections they write.
const struct {
    const char* type;
    std::vector<const char*> sections;
} kChartSections[] = {
    { "ANCESTOR", { "Ancestor" } },
    { "ANCESTORCOMPRESSED", { "AncestorCompressed" } },
    { "FAMILY", { "Family" } },
    { "DESCENDANT", { "Descendant" } },
    { "BRITDESCENDANT", { "BritDescendant" } },
    { "WATERFALL", { "Waterfall" } },
    { "HOURGLASS", { "HourGlass", "Ancestor", "Descendant" } },
    { "BRITHOURGLASS", { "BritHourGlass", "Ancestor", "BritDescendant" } },
    { "FANCHART", { "FanChart" } },
};

std::vector<const char*> ChartSections(const CString& type)
{
    for (const auto& entry : kChartSections) {
        if (type == entry.type)
            return entry.sections;
    }
    return {};
}

class RangeCheck {
public:
    explicit RangeCheck(const CCommandParser& parser)
        : m_parser(parser)
    {
    }

    void Length(const char* section, const char* key)
    {
        Check(section, key, -CSettingRanges::kLargestLength, CSettingRanges::kLargestLength, "a length");
    }
    void FrameWidth(const char* section, const char* key)
    {
        Check(section, key, 0, CSettingRanges::kLargestFrameWidth, "a frame width");
    }
    void DateFormat() { Check("database", "DateFormat", 0, CDataBase::lastDateFormat, "a date format"); }
    const CString& Refusal() const { return m_refusal; }

private:
    // Only the first number out of range is named.
    void Check(const char* section, const char* key, int least, int most, const char* what)
    {
        if (!m_refusal.IsEmpty())
            return;
        const CString text = m_parser.ReadString(section, key);
        if (text.IsEmpty())
            return;
        // The reader stops a longer number at the int range, which is beyond every range here.
        const int value = m_parser.ReadInt(section, key);
        if (value >= least && value <= most)
            return;
        m_refusal.Format("[%s] %s=%s is out of range: %s in a command file lies between %d and %d.", section, key,
            text.GetString(), what, least, most);
    }

    const CCommandParser& m_parser;
    CString m_refusal;
};

} // namespace

CString CSettingRanges::Check(const CCommandParser& parser, const CString& chartType)
{
    RangeCheck check(parser);
    for (const char* section : ChartSections(chartType))
        for (const char* key : kChartLengths)
            check.Length(section, key);
    for (const char* key : kBoxLengths)
        check.Length("Box", key);
    check.FrameWidth("Box", "FrameWidth");
    check.DateFormat();
    for (const char* key : kTitleLengths)
        check.Length("Title", key);
    if (parser.ReadBool("database", "UseAccentColors")) {
        for (const CString& key : CDataBase::AccentKeys("AcFrameWidth"))
            check.FrameWidth("database", key);
    }
    return check.Refusal();
}
