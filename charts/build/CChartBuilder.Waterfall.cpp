// The waterfall chart: the start person's descendants as an indented outline, each person on a row (or
// column) of its own, partners after their person, each partner followed by the children descending
// through it.
#include "charts/boxes/CIndiBox.h"
#include "charts/build/CChartBuilder.h"
#include "charts/build/ChartBoxes.h"
#include "charts/progress/CLongOperation.h"
#include "charts/waterfall/CWaterfallTree.h"
#include "charts/waterfall/WaterfallLayout.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODLineProperties.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "platform/ui/CMessageBoxSink.h"

#include <new>

namespace {

const char kSection[] = "Waterfall";

// The ports by direction: the child's port (A), the partner's port to its children (B) and the person's
// port to its partner (P).
struct WaterfallPorts {
    int child, parent, person;
};
const WaterfallPorts kPorts[] = { { 0, 10, 10 }, { 1, 11, 11 }, { 2, 3, 6 }, { 3, 2, 7 } };

// "RIGHT", "LEFT", "DOWN" or "UP" in any case; this chart runs DOWN for any other text.
ChartDirection WaterfallDirection(const CString& text)
{
    CString upper = text;
    upper.MakeUpper();
    const ChartDirection parsed = ParseDirection(upper);
    return parsed == dirRight && upper != "RIGHT" ? dirDown : parsed;
}

struct WaterfallRun {
    CLongOperation progress { kChartProgressPrompt, TRUE };
    AncestorGeometry geometry;
    int generations = 0;
    int startPerson = 0;
    bool accentLines = false; // [database] AccentConLineColorByGeneration
    CODLineProperties line;
    CIndiBox* pStartBox = nullptr;
};

void ReadSettings(CChartBuilder& builder, WaterfallRun& run, const CCommandParser& parser)
{
    AncestorGeometry& g = run.geometry;
    run.generations = parser.ReadInt(kSection, "generations");
    // The boxes' own width when [Box] leaves it out, so that the indents follow them.
    g.boxWidth = CChartBuilder::GetBoxWidth(parser);
    g.boxHeight = parser.ReadInt("Box", "Height");
    g.leftGap = parser.ReadInt(kSection, "LeftGap");
    g.topGap = parser.ReadInt(kSection, "TopGap");
    g.boxGap = parser.ReadInt(kSection, "BoxGap");
    g.direction = WaterfallDirection(parser.ReadString(kSection, "Direction"));
    g.generationGap = CChartBuilder::GetGenerationGap(parser, kSection, g.direction);
    g.frameAllowance = CChartBuilder::GetFrameAllowance(parser);
    run.accentLines = parser.ReadBool("database", "AccentConLineColorByGeneration");
    builder.ApplyDefaultFont(parser, kSection);
}

// This chart leaves the database library's memo limit as it is: memo lines come whole.
bool OpenAndGather(WaterfallRun& run, const CCommandParser& parser, CDataBase& db, CWaterfallTree& tree)
{
    run.progress.SetText("Opening Database");
    if (!CDataBase::ReadStartPerson(parser, run.startPerson) || !db.Open(run.startPerson))
        return false;
    db.LoadSettings(parser);
    if (!db.ReadIndividual(run.startPerson) || run.startPerson == 0
        || !CChartBuilder::ShowsAGeneration(parser, kSection, run.generations))
        return false;
    try {
        if (!tree.Gather(db, run.generations, &run.progress))
            return false;
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Insufficient Memory to build chart..", MB_OK);
        return false;
    }
    run.geometry.generations = tree.EffectiveGenerations();
    return true;
}

void AccentLine(WaterfallRun& run, CDataBase& db, const CGeneItem* pSlot)
{
    if (run.accentLines)
        run.line.SetColor(db.GetConLineColorByGeneration(pSlot->m_nGeneration));
}

// One orthogonal link from the partner's port B to port A of each child of the family.
void ConnectFamily(CChartBuilder& builder, WaterfallRun& run, CDataBase& db, const SlotList& family)
{
    CGeneItem* pPartner = family.empty() ? nullptr : family.front()->m_pFromItem;
    if (!pPartner)
        return;
    const WaterfallPorts& ports = kPorts[run.geometry.direction];
    AccentLine(run, db, pPartner);
    PortList children;
    for (const CGeneItem* pChild : family)
        children.push_back(BoxOf(pChild)->GetPortAt(ports.child));
    builder.LinkPortList(children, run.line, BoxOf(pPartner)->GetPortAt(ports.parent));
}

// Families are runs of consecutive slots (partners left out) that hang from the same partner; a child's
// own family between two of its siblings splits their run in two, each connected on its own.
void ConnectFamilies(CChartBuilder& builder, WaterfallRun& run, CDataBase& db, const SlotList& sorted)
{
    run.progress.SetText("Connecting the boxes together");
    SlotList family;
    for (CGeneItem* pSlot : sorted) {
        if (CWaterfallTree::IsPartner(pSlot))
            continue;
        if (!family.empty() && family.front()->m_pFromItem != pSlot->m_pFromItem) {
            ConnectFamily(builder, run, db, family);
            family.clear();
        }
        family.push_back(pSlot);
    }
    ConnectFamily(builder, run, db, family);
}

void ConnectPartners(CODModel& model, WaterfallRun& run, CDataBase& db, const SlotList& sorted)
{
    run.progress.SetText("Connecting the spouses together");
    const WaterfallPorts& ports = kPorts[run.geometry.direction];
    for (CGeneItem* pSlot : sorted) {
        if (!CWaterfallTree::IsPartner(pSlot) || !pSlot->m_pFromItem)
            continue;
        auto* pLink = new CODLinkComponent;
        if (!pLink->CreateOrthogonal(
                BoxOf(pSlot->m_pFromItem)->GetPortAt(ports.person), BoxOf(pSlot)->GetPortAt(ports.child))) {
            delete pLink;
            continue;
        }
        AccentLine(run, db, pSlot);
        if (CODLineComponent* pLine = pLink->GetLineComponent())
            pLine->SetProperty(&run.line);
        model.AppendChild(pLink);
    }
}

} // namespace

CIndiBox* CChartBuilder::BuildWaterfallChart(const CCommandParser& parser)
{
    WaterfallRun run;
    run.progress.SetText("Starting WaterFall Chart");
    ReadSettings(*this, run, parser);
    CDataBase db(CDataBase::DatabasePath(parser));
    CWaterfallTree tree;
    if (!OpenAndGather(run, parser, db, tree))
        return nullptr;
    SlotList& slots = tree.Slots();
    AncestorGeometry& g = run.geometry;
    const int runStart = SetWaterfallLevels(tree.Generations(), g);
    run.progress.SetText("Counting People");
    run.progress.SetText("Sorting the list");
    SortByGroupKey(slots);

    // As every chart prepares its boxes, but with the database's memo limit left alone.
    CIndiBox::ResetSettings();
    run.line.SetLogicalWidth(LogicalToPoints(1, nullptr, TRUE));
    run.line.ReleasePen();
    run.progress.SetText("Building the boxes");
    PlaceWaterfallSlots(
        slots, tree.Generations(), g, runStart, PersonBoxMaker(parser, db, -1, run.startPerson, &run.pStartBox));
    DrawBoxes(slots, g, run.progress);

    if (slots.size() > 1) {
        ReadLineSettings(parser, kSection, "LineColor", "LineWidth", "LineStyle", run.line);
        ConnectFamilies(*this, run, db, slots);
        ConnectPartners(*GetModel(), run, db, slots);
    }
    Finish(parser, kSection, run.progress);
    return run.pStartBox;
}
