/*
 * Builds the two descendant charts, the plain one in any direction and the British one downward
 * only, from the settings to the connected boxes. Each reads its section into a run object,
 * gathers the descendants into slots, gives the generations their levels, makes and places a box
 * for each slot, arranges and draws them, and then adds the connecting lines. A slot's m_pFromItem
 * carries the structure throughout: for a partner it is the person joined to, for a child the
 * partner slot it hangs from. In the British chart the marriage lines must come before the
 * children's lines, which start from them.
 */
#include "charts/build/CChartBuilder.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/build/ChartRun.h"
#include "charts/components/CDoubleLineLinkShape.h"
#include "charts/descendant/CDescendantTree.h"
#include "charts/descendant/DescendantLayout.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/model/CODModel.h"
#include "genealogy/CCommandParser.h"
#include "platform/ui/CMessageBoxSink.h"

#include <new>

namespace {

// The state of one build, living on the builder's stack: the common run data plus the gathered
// tree, whose slots are used until the last line is connected.
struct DescendantRun : ChartRun {
    using ChartRun::ChartRun;
    CDescendantTree tree;
};

// What both descendant charts do after reading their section's settings: the frame allowance and the
// default font set, the database opened on the start person and the descendants gathered. FALSE:
// nothing to build.
bool OpenAndGather(CChartBuilder& builder, DescendantRun& run, const CCommandParser& parser, bool british)
{
    AncestorGeometry& g = run.geometry;
    // The caller must have set run.generations by now, because both the check for a generation to
    // show and the gathering use it.
    builder.ApplyDefaultFont(parser, run.section);
    g.frameAllowance = CChartBuilder::GetFrameAllowance(parser);
    run.accentLines = parser.ReadBool("database", "AccentConLineColorByGeneration");
    if (!OpenChartDatabase(run, parser) || !CChartBuilder::ShowsAGeneration(parser, run.section, run.generations))
        return false;
    // Running out of memory while gathering is reported and ends as nothing to build, so the
    // exception does not leave the builder.
    try {
        if (!run.tree.Gather(*run.db, { run.generations, british }, &run.progress))
            return false;
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Insufficient Memory to build chart..", MB_OK);
        return false;
    }
    // The layout works with the number of generations the tree reports, which need not be the
    // number asked for in the settings.
    g.generations = run.tree.EffectiveGenerations();
    run.progress.SetText("Counting People");
    run.progress.SetText("Sorting the list");
    return true;
}

// Runs of consecutive slots that are not partners, with the same partner slot they hang from, are one
// family each; every family whose partner slot is set goes to connect, the last one only when asked.
template <typename Connect>
void ForEachFamily(const SlotList& slots, bool withLast, Connect connect)
{
    // One list is reused for all families, so connect must finish with it before returning. For A
    // and B from partner P, then C from partner Q, connect gets {A, B} when C is reached, and {C}
    // after the loop if withLast is set.
    SlotList family;
    for (CGeneItem* pSlot : slots) {
        // Partners are passed over without ending a family, so children on both sides of one still
        // belong together if they hang from the same slot.
        if (CDescendantTree::IsPartner(pSlot))
            continue;
        // Only neighbours are compared, so the children of one partner must follow each other in
        // the slots or they come out as separate families.
        if (!family.empty() && family.front()->m_pFromItem != pSlot->m_pFromItem) {
            if (family.front()->m_pFromItem)
                connect(family);
            // Cleared whether or not it was connected; a family without a partner slot has nothing
            // to hang from and is dropped.
            family.clear();
        }
        family.push_back(pSlot);
    }
    if (withLast && !family.empty() && family.front()->m_pFromItem)
        connect(family);
}

// The children's ports with the parent point after the first one: a family of one child gives
// (child, parent, child).
PortList FamilyPorts(const SlotList& family, int childPort, CODPortComponent* pParent)
{
    // Three children give (first, parent, second, third). The size is 1 only right after the first
    // child, so the parent goes in once.
    PortList ports;
    for (const CGeneItem* pChild : family) {
        ports.push_back(BoxOf(pChild)->GetPortAt(childPort));
        if (ports.size() == 1)
            ports.push_back(pParent);
    }
    if (family.size() == 1)
        ports.push_back(ports.front());
    return ports;
}

// Finishes a link whose creation returned bMade: a failed one is deleted and null returned, so the
// caller must not touch pLink again; a good one gets the line's properties and is still the
// caller's to append.
CODLinkComponent* NewLink(CODLinkComponent* pLink, BOOL bMade, const CODLineProperties& line)
{
    if (!bMade) {
        delete pLink;
        return nullptr;
    }
    if (CODLineComponent* pLine = pLink->GetLineComponent())
        pLine->SetProperty(&line);
    return pLink;
}

} // namespace

CIndiBox* CChartBuilder::BuildDescendantChart(const CCommandParser& parser)
{
    DescendantRun run("Descendant");
    const char* S = run.section;
    run.progress.SetText("Starting Descendant Chart");
    AncestorGeometry& g = run.geometry;
    run.generations = parser.ReadInt(S, "generations");
    g.levelBoxHeights = parser.ReadBool(S, "LevelBoxHeightByGeneration");
    // The boxes' own width when [Box] leaves it out, so that the columns fit them.
    g.boxWidth = CChartBuilder::GetBoxWidth(parser);
    g.boxHeight = parser.ReadInt("Box", "Height");
    g.leftGap = parser.ReadInt(S, "LeftGap");
    g.topGap = parser.ReadInt(S, "TopGap");
    g.boxGap = parser.ReadInt(S, "BoxGap");
    g.direction = ParseDirection(parser.ReadString(S, "Direction"), dirDown);
    // The gap depends on the direction, so the direction has to be parsed first.
    g.generationGap = GetGenerationGap(parser, S, g.direction);
    if (!OpenAndGather(*this, run, parser, false))
        return nullptr;

    SlotList& slots = run.tree.Slots();
    const int runStart = SetDescendantLevels(run.tree.Generations(), g);
    PrepareChartBoxes(*run.db, run.line, run.progress);
    // The layout deals in slots and reaches the boxes through the two callables. The box maker is
    // also given the address of pStartBox, which is what this method returns at the end.
    const int deepest = PlaceDescendantSlots(slots, run.tree.Generations(), g, runStart, PersonBoxMaker(parser, *run.db, -1, run.startPerson, &run.pStartBox),
        [](CGeneItem& slot, int height) { BoxOf(&slot)->SetOuterHeight(height); });
    run.progress.SetText("Arranging the boxes");
    ArrangeDescendantSlots(slots, g.direction, deepest);
    DrawBoxes(slots, g, run.progress);

    // The child's port, the partner's port toward its children, the person's port toward a partner.
    static const int childPort[] = { 0, 1, 2, 3 };
    // All three tables are indexed by the direction's value and must keep its order. For the value
    // 2, a child's port 2 is joined to the partner's port 3, and a person's port 6 to a partner's
    // port 2.
    static const int parentPort[] = { 1, 0, 3, 2 };
    static const int partnerPort[] = { 10, 11, 6, 7 };
    const ChartDirection d = g.direction;
    run.progress.SetText("Connecting the boxes together");
    ReadLineSettings(parser, S, "LineColor", "LineWidth", "LineStyle", run.line);
    // The children's join lies half a generation gap away, rounded down (75 gives 37), with the
    // sign turned round for an upward chart.
    const int half = g.generationGap / 2;
    // With a single generation the last family is left unconnected.
    ForEachFamily(slots, g.generations > 1, [&](const SlotList& family) {
        const CGeneItem* pPartner = family.front()->m_pFromItem;
        CODPortComponent* pParent = BoxOf(pPartner)->GetPortAt(parentPort[d]);
        const CPoint at = pParent->GetLocation();
        AccentLine(run, pPartner);
        AddJoinPortFirstPort(FamilyPorts(family, childPort[d], pParent), d == dirUp ? dirUp : d,
            d == dirUp ? half : -half, run.line, at.x, at.y);
    });

    run.progress.SetText("Connecting the spouses together");
    // Here the partner is at the far end of the link and takes the line on the port that a child
    // would use in this direction.
    for (const CGeneItem* m : slots) {
        if (!CDescendantTree::IsPartner(m) || !m->m_pFromItem)
            continue;
        AccentLine(run, m);
        auto* pLink = new CODLinkComponent;
        BOOL bMade = pLink->CreateOrthogonal(
            BoxOf(m->m_pFromItem)->GetPortAt(partnerPort[d]), BoxOf(m)->GetPortAt(childPort[d]));
        if (NewLink(pLink, bMade, run.line))
            m_pModel->AppendChild(pLink);
    }
    Finish(parser, S, run.progress);
    return run.pStartBox;
}

CIndiBox* CChartBuilder::BuildBritDescendantChart(const CCommandParser& parser)
{
    DescendantRun run("BritDescendant");
    const char* S = run.section;
    run.progress.SetText("Starting Descendant Chart");
    AncestorGeometry& g = run.geometry;
    run.generations = parser.ReadInt(S, "generations");
    g.boxHeight = parser.ReadInt("Box", "Height");
    g.levelBoxHeights = parser.ReadBool(S, "LevelBoxHeightByGeneration");
    const bool portsHigh = parser.ReadBool(S, "SpousePortsHigh");
    g.leftGap = parser.ReadInt(S, "LeftGap");
    g.topGap = parser.ReadInt(S, "TopGap");
    g.boxGap = parser.ReadInt(S, "BoxGap");
    // The direction is fixed, so the port numbers further down are plain constants instead of
    // tables.
    g.direction = dirDown;
    g.generationGap = GetGenerationGap(parser, S, dirDown);
    CString frameLocation = parser.ReadString("Box", "FrameLocation");
    frameLocation.MakeUpper();
    if (!OpenAndGather(*this, run, parser, true))
        return nullptr;

    SlotList& slots = run.tree.Slots();
    SetBritishLevels(run.tree.Generations(), g);
    PrepareChartBoxes(*run.db, run.line, run.progress);
    const int deepest = PlaceBritishSlots(slots, run.tree.Generations(), g, PersonBoxMaker(parser, *run.db, -1, run.startPerson, &run.pStartBox),
        [](CGeneItem& slot, int height) { BoxOf(&slot)->SetOuterHeight(height); });
    run.progress.SetText("Arranging the boxes");
    // No box width is read from the settings here; the arrangement asks each box for its own. Only
    // a SHADOW frame adds extra room, a quarter of the frame allowance: 40 gives 10.
    ArrangeBritishSlots(slots, deepest, frameLocation == "SHADOW" ? g.frameAllowance / 4 : 0,
        [](const CGeneItem& slot) { return BoxOf(&slot)->GetBoxWidth(); });
    DrawBoxes(slots, g, run.progress);

    run.progress.SetText("Connecting the boxes together");
    ReadLineSettings(parser, S, "LineColor", "LineWidth", "LineStyle", run.line);
    // Marriage lines have properties of their own, so that their colour, width and style leave
    // run.line as it was read for the children.
    CODLineProperties marriage;
    ReadLineSettings(parser, S, "SpouseLineColor", "SpouseLineWidth", "SpouseLineStyle", marriage);

    run.progress.SetText("Connecting the spouses together");
    const int personSide = portsHigh ? 6 : 1;
    const int partnerSide = portsHigh ? 4 : 0;
    for (CGeneItem* m : slots) {
        if (!CDescendantTree::IsPartner(m) || !m->m_pFromItem)
            continue;
        // A first partner put in front of its person is joined from the person's other side.
        const bool swapped = m->m_sGroupKey == "SWAPPED";
        // The colour must be set before NewLink, which puts these properties on the link's line.
        if (run.accentLines)
            marriage.SetColor(run.db->GetConLineColorByGeneration(m->m_nGeneration));
        auto* pLink = new CODLinkComponent;
        SmartPtr<CDoubleLineLinkShape> pShape = new CDoubleLineLinkShape;
        const POINT ends[] = { { 0, 0 }, { 1, 1 } };
        pShape->Create(ends, 2);
        pLink->SetLinkShape(pShape);
        // Swapping exchanges the two sides: with low ports the line normally runs from the
        // person's 1 to the partner's 0, and for a swapped partner from the person's 0 to the
        // partner's 1.
        BOOL bMade = pLink->CreateFromPorts(BoxOf(m->m_pFromItem)->GetPortAt(swapped ? partnerSide : personSide),
            BoxOf(m)->GetPortAt(swapped ? personSide : partnerSide));
        if (!NewLink(pLink, bMade, marriage))
            continue;
        pLink->EnableCenterPort(TRUE);
        // The link is left on the partner's slot for the children's pass below, which looks for
        // its center port.
        m->m_pReserved = pLink;
        m_pModel->AppendChild(pLink);
    }

    ForEachFamily(slots, true, [&](const SlotList& family) {
        const CGeneItem* pPartner = family.front()->m_pFromItem;
        auto* pMarriage = static_cast<CODLinkComponent*>(pPartner->m_pReserved);
        // Children hang from the middle of the marriage line; when there is no such link or it has
        // no center port, they hang from port 3 of the partner's box.
        CODPortComponent* pParent = pMarriage && pMarriage->GetCenterPort() ? pMarriage->GetCenterPort()
                                                                            : BoxOf(pPartner)->GetPortAt(3);
        const CPoint at = pParent->GetLocation();
        AccentLine(run, pPartner);
        // The whole generation gap is used here, not half of it as in the plain chart.
        AddJoinPortFirstPort(FamilyPorts(family, 2, pParent), dirDown, -g.generationGap, run.line, at.x, at.y);
    });
    Finish(parser, S, run.progress);
    return run.pStartBox;
}
