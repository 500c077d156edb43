#include "charts/build/CChartBuilder.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/build/ChartBoxes.h"
#include "charts/progress/CLongOperation.h"
#include "genealogy/CDataBase.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/model/CODModel.h"
#include "genealogy/CCommandParser.h"
#include "platform/sys/FileWriteError.h"
#include "platform/ui/CMessageBoxSink.h"

#include <algorithm>
#include <climits>

namespace {

// The composite's own section, as read.
struct HourGlassSettings {
    int descendantGenerations = 1;
    int ancestorGenerations = 1;
    bool levelBoxHeights = false; // the drop-line form only
    bool siblings = false;
    COLORREF siblingLineColor = 0;
    int siblingLineWidth = 0;
    int siblingLineStyle = 0;
    int generationGap = 0;
    int leftGap = 0;
    int topGap = 0;
    int boxGap = 0;
    ChartDirection direction = dirDown; // the ancestor half's; the descendant half grows the other way
    CString font;
    int fontSize = 8;
    CString fontAttribute;
    COLORREF fontColor = 0;
    COLORREF lineColor = 0;
    int lineWidth = 0;
    int linesStyle = 0;
};

HourGlassSettings ReadSettings(const CCommandParser& parser, const char* S, bool british)
{
    HourGlassSettings s;
    s.descendantGenerations = std::max(1, parser.ReadInt(S, "DescendantGenerations"));
    s.ancestorGenerations = std::max(1, parser.ReadInt(S, "AncestorGenerations"));
    if (british)
        s.levelBoxHeights = parser.ReadBool(S, "LevelBoxHeightByGeneration");
    s.siblings = parser.ReadBool(S, "ProcessSibling");
    if (s.siblings) {
        s.siblingLineColor = parser.ReadColor(S, "SiblingLineColor");
        s.siblingLineWidth = parser.ReadInt(S, "SiblingLineWidth");
        s.siblingLineStyle = parser.ReadInt(S, "SiblingLineStyle");
    }
    s.generationGap = parser.ReadInt(S, "GenerationGap");
    s.leftGap = parser.ReadInt(S, "LeftGap");
    s.topGap = parser.ReadInt(S, "TopGap");
    s.boxGap = parser.ReadInt(S, "BoxGap");
    s.direction = british ? dirUp : ParseDirection(parser.ReadString(S, "Direction"), dirDown);
    s.font = parser.ReadString(S, "DefFont");
    s.fontSize = parser.ReadFontSize(S, "DefFontSize");
    if (s.fontSize == 0)
        s.fontSize = 8;
    s.fontAttribute = parser.ReadString(S, "DefFontAttribute");
    s.fontAttribute.MakeUpper();
    s.fontColor = parser.ReadColor(S, "DefFontColor");
    s.lineColor = parser.ReadColor(S, "linecolor");
    s.lineWidth = parser.ReadInt(S, "linewidth");
    s.linesStyle = parser.ReadInt(S, "LinesStyle");
    return s;
}

// Every write is checked: a half built on the settings of an earlier run would be a wrong chart that
// looks right.
class SettingsWriter {
public:
    explicit SettingsWriter(const CCommandParser& parser)
        : m_parser(parser)
    {
    }
    void Int(const char* section, const char* key, int value) { Keep(m_parser.WriteInt(section, key, value)); }
    void Bool(const char* section, const char* key, bool value) { Keep(m_parser.WriteBool(section, key, value)); }
    void Color(const char* section, const char* key, COLORREF value)
    {
        Keep(m_parser.WriteColor(section, key, value));
    }
    void String(const char* section, const char* key, const char* value)
    {
        Keep(m_parser.WriteString(section, key, value));
    }
    bool Succeeded() const { return m_bSucceeded; }

private:
    void Keep(BOOL bWritten) { m_bSucceeded = m_bSucceeded && bWritten; }

    const CCommandParser& m_parser;
    bool m_bSucceeded = true;
};

// The keys both halves share, under the line-style key their builder reads.
void WriteShared(SettingsWriter& w, const char* section, const char* styleKey, const HourGlassSettings& s)
{
    w.Int(section, "GenerationGap", s.generationGap);
    w.Int(section, "LeftGap", s.leftGap);
    w.Int(section, "TopGap", s.topGap);
    w.Int(section, "BoxGap", s.boxGap);
    w.Color(section, "LineColor", s.lineColor);
    w.Int(section, "LineWidth", s.lineWidth);
    w.Int(section, styleKey, s.linesStyle);
    w.String(section, "DefFont", s.font);
    w.Int(section, "DefFontSize", s.fontSize);
    w.String(section, "DefFontAttribute", s.fontAttribute);
    w.Color(section, "DefFontColor", s.fontColor);
}

const char* DirectionWord(ChartDirection d)
{
    static const char* const words[] = { "RIGHT", "LEFT", "DOWN", "UP" };
    return words[d];
}

ChartDirection Opposite(ChartDirection d)
{
    static const ChartDirection opposite[] = { dirLeft, dirRight, dirUp, dirDown };
    return opposite[d];
}

bool WriteHalves(const CCommandParser& parser, const HourGlassSettings& s, const char* descendant, bool british)
{
    SettingsWriter w(parser);
    w.Int("Ancestor", "Generations", s.ancestorGenerations);
    if (british)
        w.Bool("Ancestor", "LevelBoxHeightByGeneration", s.levelBoxHeights);
    w.Bool("Ancestor", "ProcessSibling", s.siblings);
    if (s.siblings) {
        w.Color("Ancestor", "SiblingLineColor", s.siblingLineColor);
        w.Int("Ancestor", "SiblingLineWidth", s.siblingLineWidth);
        w.Int("Ancestor", "SiblingLineStyle", s.siblingLineStyle);
    }
    WriteShared(w, "Ancestor", "LinesStyle", s);
    w.Int(descendant, "generations", s.descendantGenerations);
    if (british)
        w.Bool(descendant, "LevelBoxHeightByGeneration", s.levelBoxHeights);
    WriteShared(w, descendant, "LineStyle", s);
    w.String("Ancestor", "Direction", DirectionWord(s.direction));
    if (!british)
        w.String(descendant, "Direction", DirectionWord(Opposite(s.direction)));
    return w.Succeeded();
}

// The halves' settings reach the command file once, when the build ends (also an early end, which keeps
// what was written so far), and only when they changed it; every read in between sees them.
class HeldSettings {
public:
    explicit HeldSettings(const CCommandParser& parser)
        : m_parser(parser)
    {
        m_parser.HoldWrites();
    }
    ~HeldSettings() { m_parser.WriteHeld(); }
    HeldSettings(const HeldSettings&) = delete;
    HeldSettings& operator=(const HeldSettings&) = delete;
    bool Write() { return m_parser.WriteHeld(); }

private:
    const CCommandParser& m_parser;
};

// Always false: the chart is not built.
bool ReportUnwritable(const CCommandParser& parser)
{
    const int error = parser.GetWriteError();
    const CString reason = error ? FileWriteError(error, parser.GetPath()) : CString("It can no longer be read.");
    AfxMessageBox(CString("The settings of the chart's two halves could not be written into the command file ")
            + parser.GetPath() + ".\n" + reason + "\nThe chart was not built.",
        MB_OK | MB_ICONSTOP);
    return false;
}

} // namespace

bool CChartBuilder::BuildHourGlassChart(const CCommandParser& parser)
{
    return BuildHourGlass(parser, "HourGlass", "Descendant", false);
}

bool CChartBuilder::BuildBritHourGlassChart(const CCommandParser& parser)
{
    return BuildHourGlass(parser, "BritHourGlass", "BritDescendant", true);
}

bool CChartBuilder::BuildHourGlass(const CCommandParser& parser, const char* S, const char* descendant, bool british)
{
    CLongOperation progress(kChartProgressPrompt, TRUE);
    progress.SetText("Starting HourGlass Chart");
    {
        // Only a check that the database and the start person can be read: each half opens its own
        // connection on the same library, so this one is gone before they run.
        int startPerson = 0;
        if (!CDataBase::ReadStartPerson(parser, startPerson))
            return false;
        CDataBase check(CDataBase::DatabasePath(parser));
        if (!check.Open(startPerson))
            return false;
    }
    const HourGlassSettings s = ReadSettings(parser, S, british);
    const int nChildrenBefore = m_pModel->GetChildCount();
    HeldSettings held(parser);
    if (!WriteHalves(parser, s, descendant, british))
        return ReportUnwritable(parser);

    // The half that grows up or left is built first; the other is placed beside its start box.
    const ChartDirection d = s.direction;
    const bool ancestorFirst = d == dirUp || d == dirLeft;
    const char* secondSection = ancestorFirst ? descendant : "Ancestor";
    auto buildAncestor = [&] { return BuildAncestorChart(parser); };
    auto buildDescendant = [&] { return british ? BuildBritDescendantChart(parser) : BuildDescendantChart(parser); };

    CIndiBox* pFirst = ancestorFirst ? buildAncestor() : buildDescendant();
    if (!pFirst)
        return false;
    const CRect first = pFirst->GetBounds();
    SettingsWriter w(parser);
    if (IsVertical(d))
        w.Int(secondSection, "TopGap", first.bottom + 5);
    else if (d == dirLeft)
        w.Int(secondSection, "LeftGap", s.siblings ? first.left + first.Width() / 2 : first.left);
    else
        w.Int(secondSection, "LeftGap", s.siblings ? first.left + first.Width() * 85 / 100 : first.left + 5);
    if (!w.Succeeded())
        return ReportUnwritable(parser);
    CODComponentSet firstHalf;
    m_pModel->GetComponentsInRect(firstHalf, CRect(0, 0, INT_MAX, INT_MAX));

    CIndiBox* pSecond = ancestorFirst ? buildDescendant() : buildAncestor();
    if (!pSecond)
        return false;
    const CRect second = pSecond->GetBounds();
    CODComponentSet secondHalf;
    m_pModel->GetComponentsInRect(secondHalf,
        IsVertical(d) ? CRect(0, second.top, INT_MAX, INT_MAX) : CRect(second.left, 0, INT_MAX, INT_MAX));

    // The halves lined up on their start boxes across the chart's direction.
    const int offset = IsVertical(d) ? second.left - first.left : second.top - first.top;
    const int sign = offset >= 0 ? 1 : -1;
    const int dx = IsVertical(d) ? offset * sign : 0;
    const int dy = IsVertical(d) ? 0 : offset * sign;
    m_pModel->MoveComponents(offset >= 0 ? &firstHalf : &secondHalf, dx, dy);

    JoinStartBoxes(ancestorFirst ? pFirst : pSecond, ancestorFirst ? pSecond : pFirst);
    MoveChartToMargins(parser, S);
    ApplyDefaultFont(parser, S, "DefFontAttribute");
    progress.SetText("Sizing the chart...");
    progress.SetProgress(0);
    if (held.Write())
        return true;
    // Built on settings its command file does not hold: the chart is taken away again.
    while (m_pModel->GetChildCount() > nChildrenBefore)
        m_pModel->RemoveChild(m_pModel->GetChildCount() - 1);
    return ReportUnwritable(parser);
}

// The ancestor half's start box over the descendant half's, the two grouped: the chart shows the start
// person twice, one box over the other, and the ancestor half's lines follow its box. The group is the
// build's own, like the final move: no edit of the person's, so it goes into no undo history.
void CChartBuilder::JoinStartBoxes(CIndiBox* pAncestorBox, CIndiBox* pDescendantBox)
{
    // Bounds against bounds: a box's top-left bounds handle lies a port's radius outside its shape.
    const CPoint to = pDescendantBox->GetBoundsHandle(0);
    const CPoint from = pAncestorBox->GetBoundsHandle(0);
    CODComponentSet pair;
    pair.Add(pAncestorBox);
    m_pModel->MoveComponents(&pair, to.x - from.x, to.y - from.y);
    pair.Add(pDescendantBox);
    SmartPtr<CODSymbolComponent> pGroup = new CODSymbolComponent;
    pGroup->EnableCenterPort(FALSE);
    m_pModel->GroupComponents(&pair, pGroup, -1);
}
