/*
 * Builds the family chart, with ancestors and descendants of the start person in one picture.
 * Settings, database, gathered family and line properties travel together in one run object that
 * the helpers share. After the boxes are placed and drawn, the connecting takes two passes: the
 * first brackets each group of siblings and stores the join port in the record of their parents,
 * the second gives each couple a connector and runs lines from it to those stored ports. The
 * passes cannot change places, and the second draws with the line properties the first one left.
 */
#include "charts/build/CChartBuilder.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/build/ChartBoxes.h"
#include "charts/build/ChartRun.h"
#include "charts/symbols/CBasicPort.h"
#include "charts/family/CFamilyGathering.h"
#include "charts/family/FamilyLayout.h"
#include "charts/progress/CLongOperation.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/properties/CODLineProperties.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "platform/ui/CMessageBoxSink.h"

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <thread>
#include <tuple>
#include <utility>

namespace {

const char kSection[] = "Family";

// Lives for one build only. The slots and links belong to the family member, and the helpers work
// on them in place.
struct FamilyRun {
    CLongOperation progress { kChartProgressPrompt, TRUE };
    FamilyGeometry geometry;
    CFamilyGathering::Window window;
    int siblingConnectorLength = 0;
    int startPerson = 0;
    std::unique_ptr<CDataBase> db;
    CFamilyGathering family;
    CODLineProperties line;
    bool accentLines = false; // AccentConLineColorByGeneration
    CIndiBox* pStartBox = nullptr;
};

void ReadSettings(CChartBuilder& builder, FamilyRun& run, const CCommandParser& parser)
{
    FamilyGeometry& g = run.geometry;
    const int most = CFamilyGathering::kMostGenerations;
    // Each count is held between 0 and the most the gathering allows, so a negative setting counts
    // as 0. The layout gets their sum: 3 up and 2 down make 5.
    run.window.ancestors = std::clamp(parser.ReadInt(kSection, "AncestorGenerations"), 0, most);
    run.window.descendants = std::clamp(parser.ReadInt(kSection, "DescendantGenerations"), 0, most);
    g.generations = run.window.ancestors + run.window.descendants;
    g.boxWidth = CChartBuilder::GetBoxWidth(parser);
    g.boxHeight = parser.ReadInt("Box", "Height");
    g.leftGap = parser.ReadInt(kSection, "LeftGap");
    g.topGap = parser.ReadInt(kSection, "TopGap");
    g.boxGap = parser.ReadInt(kSection, "BoxGap");
    g.familyBoxGap = parser.ReadInt(kSection, "FamilyBoxGap");
    run.siblingConnectorLength = parser.ReadInt(kSection, "SiblingConnectorLength");
    g.direction = ParseDirection(parser.ReadString(kSection, "Direction"));
    g.generationGap = CChartBuilder::GetGenerationGap(parser, kSection, g.direction);
    run.accentLines = parser.ReadBool("database", "AccentConLineColorByGeneration");
    builder.ApplyDefaultFont(parser, kSection);
}

// The database opened on the start person and the family gathered around it. FALSE: nothing to build.
bool OpenAndGather(FamilyRun& run, const CCommandParser& parser)
{
    if (!OpenStartPerson(run.db, run.startPerson, run.progress, parser))
        return false;
    try {
        return run.family.Gather(*run.db, run.window, &run.progress);
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Insufficient Memory to build chart..", MB_OK);
        return false;
    }
}

// Changes the shared line's colour to that of the slot's generation, and only when the accent
// setting is on. The colour stays in run.line until the next call.
void AccentLine(FamilyRun& run, const CGeneItem* pSlot)
{
    if (run.accentLines)
        run.line.SetColor(run.db->GetConLineColorByGeneration(pSlot->m_nGeneration));
}

// Slots with equal keys form one sibling group; links carry the same two numbers, which is how a
// group finds its parents' record.
std::tuple<int, int> GroupKey(const CGeneItem* pSlot) { return { pSlot->m_nSequence, pSlot->m_nSubOrder }; }

// A bracket joins each family group (the slots of one sequence and sub-order); its join port goes to
// the record of the group's parents, for the couple's connector to meet.
void BracketSiblings(CChartBuilder& builder, FamilyRun& run, const CCommandParser& parser)
{
    run.progress.SetText("Connecting the Siblings to one another...");
    ReadLineSettings(parser, kSection, "SiblingLineColor", "SiblingLineWidth", "SiblingLineStyle", run.line);
    const SlotList& slots = run.family.Slots();
    const ChartDirection d = run.geometry.direction;
    const int length = run.siblingConnectorLength;
    run.progress.SetRange(int(slots.size()));
    PortList ports;
    std::tuple<int, int> group(0, 0);
    // Needs at least one slot, as do the calls of back() below.
    const CGeneItem* pPrevious = slots.front();
    // Ends the group that pPrevious belongs to. Two or more ports get a bracket, a single slot
    // gets a join only if a father or mother is recorded, and otherwise the join stays null. The
    // join goes to the first link with the group's key.
    auto close = [&](const CGeneItem* pAccent) {
        AccentLine(run, pAccent);
        CBasicPort* pJoin = nullptr;
        if (ports.size() >= 2)
            pJoin = builder.AddJoinPortFirstPort(ports, d, length, run.line);
        else if (pPrevious->m_nFatherId != 0 || pPrevious->m_nMotherId != 0)
            pJoin = builder.AddJoinPortForOne(ports, d, length, run.line, 0, 0);
        for (CGeneLink* pLink : run.family.Links())
            if (std::tie(pLink->m_nSequence, pLink->m_nSubOrder) == GroupKey(pPrevious)) {
                pLink->m_pChildrenJoin = pJoin;
                break;
            }
        ports.clear();
    };
    for (const CGeneItem* q : slots) {
        run.progress.Step();
        // A change of key is what ends a group, so its slots must stand next to each other. With
        // keys (1,0), (1,0), (2,0) the third slot closes the bracket of the first two.
        if (GroupKey(q) != group) {
            close(q);
            group = GroupKey(q);
        }
        ports.push_back(BoxOf(q)->GetPortAt(OwnPortIndex(d)));
        // Moved on only after the close above, which still needs the last slot of the old group.
        pPrevious = q;
    }
    // No further slot follows to close the last group, so it is done here.
    close(slots.back());
}

// Gives null for id 0, an unrecorded parent, and for a person without a placed slot; callers must
// check.
CODPortComponent* ParentsPort(const FamilyRun& run, int personId)
{
    const CGeneItem* pSlot = personId != 0 ? run.family.PlacedSlot(personId) : nullptr;
    return pSlot ? BoxOf(pSlot)->GetPortAt(OtherPortIndex(run.geometry.direction)) : nullptr;
}

// Each couple's connector, a few units from the parents toward their children, staggered so that the
// connectors of neighbouring couples do not lie on top of each other; a line from there to each
// bracket of their children.
void ConnectCouples(CChartBuilder& builder, FamilyRun& run)
{
    LinkList& links = run.family.Links();
    // The stagger index restarts with each generation, so links of one generation have to be
    // together.
    SortByParentGeneration(links);
    // One connector for each father and mother pair, however many groups of children they have: a
    // second link with the same ids reuses the first one's port.
    std::map<std::pair<int, int>, CBasicPort*> couples;
    int generation = links.empty() ? 0 : links.front()->m_nParentGeneration;
    int index = 0;
    for (const CGeneLink* pLink : links) {
        if (pLink->m_nParentGeneration != generation) {
            generation = pLink->m_nParentGeneration;
            index = 0;
        }
        auto couple = couples.find({ pLink->m_nFatherId, pLink->m_nMotherId });
        if (couple == couples.end()) {
            CODPortComponent* pFather = ParentsPort(run, pLink->m_nFatherId);
            CODPortComponent* pMother = ParentsPort(run, pLink->m_nMotherId);
            // With neither parent on the chart there is nothing to connect, and no stagger step is
            // used up.
            if (!pFather && !pMother)
                continue;
            // A lone parent's port is entered twice, so the join is always given two ports.
            const PortList parents { pFather ? pFather : pMother, pMother ? pMother : pFather };
            // The offset is negative where the sibling brackets use a positive length, so the two
            // joins lie on opposite sides of their boxes. Only a new connector advances the index.
            CBasicPort* pJoin
                = builder.AddJoinPort(parents, run.geometry.direction, -CoupleConnectorOffset(index++), run.line);
            couple = couples.emplace(std::make_pair(pLink->m_nFatherId, pLink->m_nMotherId), pJoin).first;
        }
        // A link with sequence 0 still gets its couple's connector, but no line to a bracket.
        if (pLink->m_nSequence != 0)
            builder.LinkPorts(pLink->m_pChildrenJoin, couple->second, run.line);
    }
}

} // namespace

CIndiBox* CChartBuilder::BuildFamilyChart(const CCommandParser& parser)
{
    FamilyRun run;
    run.progress.SetText("Starting Family Chart");
    ReadSettings(*this, run, parser);
    if (!OpenAndGather(run, parser))
        return nullptr;
    SlotList& slots = run.family.Slots();
    GenerationMap& levels = run.family.Generations();
    const FamilyGeometry& g = run.geometry;
    SetFamilyLevels(levels, g);
    run.progress.SetText("Counting People");
    run.family.CleanUpLinks();
    run.progress.SetText("Sorting the list");
    SortByGeneration(slots);

    PrepareChartBoxes(*run.db, run.line, run.progress);
    const MakeSlotBox makeBox = PersonBoxMaker(parser, *run.db, +1, run.startPerson, &run.pStartBox);
    // Making the boxes can take long for a large family; yielding before each one offers other
    // threads a turn.
    PlaceFamilySlots(slots, levels, g, [&makeBox](CGeneItem& slot) {
        std::this_thread::yield();
        return makeBox(slot);
    });
    DrawBoxes(slots, g, run.progress);
    // Must come after the boxes exist, as it takes their ports, and before ConnectCouples, which
    // reads the join ports stored in the links here.
    BracketSiblings(*this, run, parser);
    ConnectCouples(*this, run);
    Finish(parser, kSection, run.progress);
    return run.pStartBox;
}
