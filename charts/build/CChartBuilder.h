#pragma once
// The frame every box-and-line chart is built in, and the helpers its builders share: gaps, least
// edges of what was built, and the join ports and links that draw the connecting lines. The chart
// controller of the program is one of these; each builder adds boxes, ports and links to the model it
// was given and returns the start person's box (or null).
#include "charts/build/ChartDirection.h"
#include "charts/build/SlotRuns.h"
#include "diagram/base/CODComponentSet.h"
#include "platform/base/CPoint.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

class CBasicPort;
class CCommandParser;
class CDC;
class CDataBase;
class CIndiBox;
class CLongOperation;
struct AncestorGeometry;
class CODLineProperties;
class CODLinkComponent;
class CODModel;
class CODPortComponent;
class CODViewport;
class CODSymbolComponent;
class CSymbol;

using PortList = std::vector<CODPortComponent*>;

class CChartBuilder {
public:
    // Neither is owned; the builder appends to the model. The viewport, when given, takes the chart's
    // default font, and its default properties go to the join ports.
    explicit CChartBuilder(CODModel* pModel, CODViewport* pViewport = nullptr);
    virtual ~CChartBuilder();
    CChartBuilder(const CChartBuilder&) = delete;
    CChartBuilder& operator=(const CChartBuilder&) = delete;

    CODModel* GetModel() const { return m_pModel; }

    // ---- The charts (CChartBuilder.Ancestor.cpp). Each answers the start person's box, or null when
    // the database or the start person cannot be read or nothing was gathered.
    CIndiBox* BuildAncestorChart(const CCommandParser& parser);
    CIndiBox* BuildAncestorCompressedChart(const CCommandParser& parser);
    // The family around the start person within [Family] AncestorGenerations above and
    // DescendantGenerations below it (CChartBuilder.Family.cpp).
    CIndiBox* BuildFamilyChart(const CCommandParser& parser);
    // (CChartBuilder.Descendant.cpp) The start person's descendants, each person followed by a box per
    // partner, the children hanging from the partner they descend through; the drop-line form puts the
    // partners in the person's row, joined by double marriage lines.
    CIndiBox* BuildDescendantChart(const CCommandParser& parser);
    CIndiBox* BuildBritDescendantChart(const CCommandParser& parser);
    // (CChartBuilder.HourGlass.cpp) An ancestor chart and a descendant chart (the drop-line form for the
    // British one) joined in the start person. The halves' settings are written into the command file's
    // [Ancestor] and [Descendant] or [BritDescendant] first; a file that cannot be written stops the
    // chart with a message. False when the chart could not be built.
    bool BuildHourGlassChart(const CCommandParser& parser);
    bool BuildBritHourGlassChart(const CCommandParser& parser);
    // The start person's descendants as an indented outline (CChartBuilder.Waterfall.cpp).
    CIndiBox* BuildWaterfallChart(const CCommandParser& parser);
    // The fan chart as one symbol appended to the model (CChartBuilder.Fan.cpp); null when the database
    // cannot be opened. The device context converts points, creates and measures the texts.
    CSymbol* BuildFanChart(const CCommandParser& parser, CDC* pDC);

    // The section's GenerationGap; for columns (RIGHT, LEFT) plus twice the largest frame width.
    static int GetGenerationGap(const CCommandParser& parser, const char* section, ChartDirection direction);
    // Twice the largest frame width of [Box] and the accent frames of [database].
    static int GetFrameAllowance(const CCommandParser& parser);
    // [Box] Width, or the boxes' own default width when [Box] leaves it out, so that spacing fits them.
    static int GetBoxWidth(const CCommandParser& parser);
    // Whether the section's generations count shows anyone, as the descendant charts read it (the start
    // person's generation the first); when not, says why, since the chart is then built of nobody. With
    // bZeroAlone (the ancestor charts) a count of 0, or none, shows the start person alone, as stored
    // files rely on; a value that holds no count as written (abc, 0x10, nothing) or a negative one does not.
    static bool ShowsAGeneration(
        const CCommandParser& parser, const char* section, int generations, bool bZeroAlone = false);
    // Every font of the viewport's default properties gets the section's DefFont, DefFontSize and
    // DefFontColor; a key the section leaves out keeps what the font had. With an attribute key, the
    // weight is bold when its value begins with BOLD (any case), else normal.
    void ApplyDefaultFont(const CCommandParser& parser, const char* section, const char* attributeKey = nullptr);
    // The least left edge of the components' bounds, links included; INT_MAX for an empty set.
    static int GetLeastLeft(const CODComponentSet* pComps);
    // The least top edge of the bounds of the components that are not links; INT_MAX when none.
    static int GetLeastTop(const CODComponentSet* pComps);

    // ---- Connecting lines (CChartBuilder.Links.cpp). Links are appended to the model.
    // One straight link from B's centre port to A's; nothing unless both are given.
    void LinkPorts(CODSymbolComponent* pA, CODSymbolComponent* pB, const CODLineProperties& line);
    // An orthogonal link from the target to each port of the list.
    void LinkPortList(const PortList& ports, const CODLineProperties& line, CODPortComponent* pTarget);
    // A hidden connection point joined to every port of the list, o beyond the ports in the chart's
    // direction; the alignment point (when not (0, 0)) fixes its y (columns) or x (rows). Null, with
    // nothing added, unless the list has exactly one port (ForOne) or two or more (the others).
    CBasicPort* AddJoinPortForOne(
        const PortList& ports, ChartDirection d, int o, const CODLineProperties& line, int x, int y);
    // With UP the links go to the connection point's first port instead of its centre.
    CBasicPort* AddJoinPortFirstPort(
        const PortList& ports, ChartDirection d, int o, const CODLineProperties& line, int x = 0, int y = 0);
    CBasicPort* AddJoinPortAt(
        const PortList& ports, ChartDirection d, int o, const CODLineProperties& line, int x, int y);
    CBasicPort* AddJoinPort(const PortList& ports, ChartDirection d, int o, const CODLineProperties& line);

    // ---- Decorations after a chart (CChartBuilder.Decorations.cpp)
    // The title box from [Title] at LocationX, LocationY; nothing without a Text.
    void AddChartTitle(const CCommandParser& parser);
    // A box of the lines Text1, Text2 ... of [Researcher] (up to the first empty one) in a corner.
    void AddResearcherBox(const CCommandParser& parser);
    // The canvas grows or shrinks to the components' right and bottom edges plus the margin; its origin
    // stays. A background picture is stretched over the new canvas.
    void SizeToComponents(int nMargin);
    // The background under the whole chart from [Background]: a picture stretched over the model
    // (type IMAGE), or a rectangle of one colour (type COLOR). Silent when anything is missing.
    void AddChartBackground(const CCommandParser& parser);

protected:
    // Every slot's box to the slot's place, appended to the model, the whole brought to the margins.
    void DrawBoxes(const SlotList& slots, const AncestorGeometry& geometry, CLongOperation& progress);
    // The chart to the section's margins, and the closing progress texts.
    void Finish(const CCommandParser& parser, const char* section, CLongOperation& progress);
    // Moves every child of the model so that the leftmost edge lies at the section's LeftGap and the
    // topmost at its TopGap. The move is the build's own: it is no edit of the person's, so it goes
    // into no undo history, and it is not cut short by the model's current canvas.
    void MoveChartToMargins(const CCommandParser& parser, const char* section);

private:
    bool BuildHourGlass(const CCommandParser& parser, const char* section, const char* descendant, bool british);
    void JoinStartBoxes(CIndiBox* pAncestorBox, CIndiBox* pDescendantBox);
    CBasicPort* MakeJoinPort(const PortList& ports, ChartDirection d, int o, const CODLineProperties& line,
        const CPoint* pAlign, bool firstPortForUp);
    // A copy of a connection point built once: building one costs more than the rest of a join.
    CBasicPort* NewJoinPort();
    // An orthogonal link from the tail to the head port, copied from one made once where both ends
    // connect; null when it cannot be made.
    CODLinkComponent* CopyLink(CODPortComponent* pTail, CODPortComponent* pHead);
    static int LargestFrameWidth(const CCommandParser& parser);

    CODModel* m_pModel;
    CODViewport* m_pViewport;
    // The connection point as built, before the viewport's defaults; in no model.
    std::unique_ptr<CBasicPort> m_pJoinPattern;
    // The centre of the pattern's shape box, which a copy is moved from onto its join.
    CPoint m_joinCentre;
    // The orthogonal link as made without ends; in no model. Copies are used only when it was made.
    std::unique_ptr<CODLinkComponent> m_pLinkPattern;
    bool m_bLinkPatternMade = false;
};
