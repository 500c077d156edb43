#include "charts/build/CChartBuilder.h"
#include "charts/boxes/CIndiBox.h"
#include "charts/build/AncestorLayout.h"
#include "charts/build/CAncestorPedigree.h"
#include "charts/build/CChartTooFar.h"
#include "charts/build/ChartBoxes.h"
#include "charts/build/ChartRun.h"
#include "charts/progress/CLongOperation.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/geometry/CODRgn.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODLineProperties.h"
#include "genealogy/CCommandParser.h"
#include "genealogy/CDataBase.h"
#include "platform/sys/MemoryLimit.h"
#include "platform/ui/CMessageBoxSink.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

struct AncestorRun {
    explicit AncestorRun(const char* chartSection)
        : section(chartSection)
    {
    }
    const char* section;
    CLongOperation progress { kChartProgressPrompt, TRUE };
    AncestorGeometry geometry;
    int generations = 0;
    bool siblings = false;
    int startPerson = 0;
    std::unique_ptr<CDataBase> db;
    CAncestorPedigree pedigree;
    CODLineProperties line;
    bool accentLines = false; // AccentConLineColorByGeneration
    CIndiBox* pStartBox = nullptr;
};

// The least memory one box of a blank form takes in the model, its ports and texts included.
constexpr unsigned long long kBlankBoxBytes = 16 * 1024;

// A blank form doubles with each generation: one that would reach beyond what a chart file holds, or
// that memory cannot hold, is refused before its billions of boxes are gathered, from the measures of
// its boxes (each kind's box of a blank form is the same).
void CheckBlankForm(AncestorRun& run, const CCommandParser& parser, bool compressed)
{
    const int generations = std::min(run.generations, CAncestorPedigree::kMostGenerations);
    if (generations < 2)
        return;
    CIndiBox::ResetSettings();
    auto measure = [&](int number, char kind) {
        CGeneItem slot(number == 1 ? 1 : 2, number, 0, 0, 0, kind, nullptr, 0, 0);
        const MakeSlotBox make = PersonBoxMaker(parser, *run.db, +1, -1, &run.pStartBox);
        const SlotBoxMeasures measures = make(slot);
        delete slot.m_pBox;
        return measures;
    };
    const long long reach
        = BlankFormReach(run.geometry, generations, compressed, measure(1, 'P'), measure(2, 'M'), measure(3, 'S'));
    if (CChartTooFar::IsBeyond(reach))
        throw CChartTooFar(reach);
    const unsigned long long boxes = (1ULL << generations) - 1;
    if (boxes > ProcessMemoryLimit() / kBlankBoxBytes)
        throw std::bad_alloc();
}

// The start of both ancestor charts: the settings read, the gaps and the default font set, the database
// opened on the start person and the pedigree gathered. FALSE: nothing to build.
bool OpenAndGather(CChartBuilder& builder, AncestorRun& run, const CCommandParser& parser, bool compressed)
{
    const char* S = run.section;
    run.progress.SetText(compressed ? "Starting Ancestor Compressed Chart" : "Starting Ancestor Chart");
    AncestorGeometry& g = run.geometry;
    run.generations = parser.ReadInt(S, "generations");
    if (!compressed)
        g.levelBoxHeights = parser.ReadBool(S, "LevelBoxHeightByGeneration");
    g.boxWidth = CChartBuilder::GetBoxWidth(parser);
    g.boxHeight = parser.ReadInt("Box", "Height");
    if (!compressed)
        run.siblings = parser.ReadBool(S, "ProcessSibling");
    g.leftGap = parser.ReadInt(S, "LeftGap");
    g.topGap = parser.ReadInt(S, "TopGap");
    g.boxGap = parser.ReadInt(S, "BoxGap");
    g.direction = ParseDirection(parser.ReadString(S, "Direction"));
    g.generationGap = CChartBuilder::GetGenerationGap(parser, S, g.direction);
    g.frameAllowance = CChartBuilder::GetFrameAllowance(parser);
    run.accentLines = parser.ReadBool("database", "AccentConLineColorByGeneration");
    builder.ApplyDefaultFont(parser, S);

    // A count that cannot be read would draw the start person alone, a chart nobody asked for.
    if (!CChartBuilder::ShowsAGeneration(parser, S, run.generations, true))
        return false;
    // Start person 0 draws the blank form of the pedigree.
    if (!OpenStartPerson(run.db, run.startPerson, run.progress, parser, true))
        return false;
    if (run.startPerson == 0)
        CheckBlankForm(run, parser, compressed);
    try {
        if (!run.pedigree.Gather(*run.db, { run.generations, run.siblings, compressed }, &run.progress))
            return false;
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Insufficient Memory to build chart..", MB_OK);
        return false;
    }
    g.generations = run.pedigree.EffectiveGenerations();
    return true;
}

void AccentLine(AncestorRun& run, const CGeneItem* pSlot)
{
    if (run.accentLines)
        run.line.SetColor(run.db->GetConLineColorByGeneration(pSlot->m_nGeneration));
}

} // namespace

CIndiBox* CChartBuilder::BuildAncestorChart(const CCommandParser& parser)
{
    AncestorRun run("Ancestor");
    if (!OpenAndGather(*this, run, parser, false))
        return nullptr;
    SlotList& slots = run.pedigree.Slots();
    GenerationMap& levels = run.pedigree.Generations();
    const AncestorGeometry& g = run.geometry;
    SetAncestorLevels(levels, g);
    run.progress.SetText("Counting People");
    const int widest = WidestGeneration(levels);
    run.progress.SetText("Sorting the list");
    run.pedigree.ReadSortKeys(*run.db);
    SortByGenerationAndNumber(slots);

    PrepareChartBoxes(*run.db, run.line, run.progress);
    const int largest
        = PlaceAncestorSlots(slots, levels, g, PersonBoxMaker(parser, *run.db, +1, run.startPerson, &run.pStartBox),
            [](CGeneItem& slot, int height) { BoxOf(&slot)->SetOuterHeight(height); });
    ArrangeAncestorSlots(slots, levels, g.direction, widest, largest, &run.progress);
    DrawBoxes(slots, g, run.progress);

    const ChartDirection d = g.direction;
    if (run.siblings) {
        run.progress.SetText("Connecting the Siblings to one another...");
        ReadLineSettings(parser, run.section, "SiblingLineColor", "SiblingLineWidth", "SiblingLineStyle", run.line);
        run.progress.SetRange(int(slots.size()));
        PortList ports;
        for (size_t i = 0; i < slots.size(); ++i) {
            run.progress.Step();
            ports.push_back(BoxOf(slots[i])->GetPortAt(OwnPortIndex(d)));
            if (i + 1 == slots.size())
                AddJoinPortFirstPort(ports, d, g.generationGap * 39 / 100, run.line);
            else if (slots[i + 1]->m_nNumber != slots[i]->m_nNumber) {
                AddJoinPortFirstPort(ports, d, g.generationGap * 30 / 100, run.line);
                ports.clear();
            }
        }
    }

    run.progress.SetText("Connecting the generations together");
    ReadLineSettings(parser, run.section, "linecolor", "linewidth", "LinesStyle", run.line);
    run.progress.SetRange(int(slots.size()));
    for (CGeneItem* q : slots) {
        run.progress.Step();
        CODPortComponent* pOwn = BoxOf(q)->GetPortAt(OwnPortIndex(d));
        const CPoint at = pOwn->GetLocation();
        if (!q->m_pFirstNext && !q->m_pLastNext)
            continue;
        PortList ports;
        if (CIndiBox* pFather = BoxOf(q->m_pFirstNext))
            ports.push_back(pFather->GetPortAt(OtherPortIndex(d)));
        ports.push_back(pOwn);
        if (CIndiBox* pMother = BoxOf(q->m_pLastNext))
            ports.push_back(pMother->GetPortAt(OtherPortIndex(d)));
        AccentLine(run, q);
        if (ports.size() < 2)
            continue;
        const int o = ports.size() == 2 ? int(g.generationGap * 0.33) : g.generationGap / 2;
        AddJoinPortAt(ports, d, d == dirUp ? o : -o, run.line, at.x, at.y);
    }
    Finish(parser, run.section, run.progress);
    return run.pStartBox;
}

CIndiBox* CChartBuilder::BuildAncestorCompressedChart(const CCommandParser& parser)
{
    AncestorRun run("AncestorCompressed");
    if (!OpenAndGather(*this, run, parser, true))
        return nullptr;
    SlotList& slots = run.pedigree.Slots();
    GenerationMap& levels = run.pedigree.Generations();
    const AncestorGeometry& g = run.geometry;
    SetCompressedLevels(levels, g);
    run.progress.SetText("Counting People");
    run.progress.SetText("Sorting the list");
    SortBySlotPosition(slots);

    PrepareChartBoxes(*run.db, run.line, run.progress);
    PlaceCompressedSlots(slots, levels, g, PersonBoxMaker(parser, *run.db, +1, run.startPerson, &run.pStartBox));
    DrawBoxes(slots, g, run.progress);

    // The child's ports for the father's and the mother's line, and the parent's port, by direction.
    static const int fatherPort[] = { 8, 9, 4, 5 };
    static const int motherPort[] = { 10, 11, 6, 7 };
    static const int parentPort[] = { 0, 1, 2, 3 };
    const ChartDirection d = g.direction;
    run.progress.SetText("Connecting the generations together");
    ReadLineSettings(parser, run.section, "linecolor", "linewidth", "LinesStyle", run.line);
    run.progress.SetRange(int(slots.size()));
    for (CGeneItem* q : slots) {
        run.progress.Step();
        AccentLine(run, q);
        const std::pair<CGeneItem*, int> parents[]
            = { { q->m_pFirstNext, fatherPort[d] }, { q->m_pLastNext, motherPort[d] } };
        for (const auto& [pParent, childPort] : parents) {
            CIndiBox* pParentBox = BoxOf(pParent);
            if (!pParentBox)
                continue;
            auto* pLink = new CODLinkComponent;
            if (!pLink->CreateOrthogonal(pParentBox->GetPortAt(parentPort[d]), BoxOf(q)->GetPortAt(childPort))) {
                delete pLink;
                continue;
            }
            if (CODLineComponent* pLine = pLink->GetLineComponent())
                pLine->SetProperty(&run.line);
            m_pModel->AppendChild(pLink);
        }
    }
    Finish(parser, run.section, run.progress);
    return run.pStartBox;
}

// Every box to its slot's place and into the model. The boxes of a chart alone are brought to the
// margins before they join the model, so that the connecting lines are made in place and the final move to
// the margins (which refiles every component in the spatial index) has nothing left to do. A chart whose
// boxes would reach farther than a chart file holds is refused here, its boxes deleted: nothing of it joins
// the model.
void CChartBuilder::DrawBoxes(const SlotList& slots, const AncestorGeometry& geometry, CLongOperation& progress)
{
    progress.SetText("Drawing the boxes");
    // Each box's shape corner where it was made, and the least bounds the boxes will have at their slots,
    // known before anything moves: one shift per box then takes it to its place, the margins included.
    std::vector<CPoint> corners;
    std::vector<CRect> bounds; // of each box, relative to its shape corner
    corners.reserve(slots.size());
    bounds.reserve(slots.size());
    long long leastLeft = LLONG_MAX, leastTop = LLONG_MAX;
    for (CGeneItem* pSlot : slots) {
        CODRgn shape;
        pSlot->m_pBox->GetShapeRegion(shape);
        const CRect rcShape = shape.GetBounds();
        corners.push_back(rcShape.TopLeft());
        bounds.push_back(pSlot->m_pBox->GetBounds() - rcShape.TopLeft());
        leastLeft = std::min(leastLeft, pSlot->m_nX + bounds.back().left);
        leastTop = std::min(leastTop, pSlot->m_nY + bounds.back().top);
    }
    // A chart built beside another one (the second half of an hourglass) keeps its place relative to
    // what is there: only the final move brings the whole to the margins.
    const bool alone = m_pModel->GetChildCount() == 0 && !slots.empty();
    const long long dx = alone ? geometry.leftGap - leastLeft : 0;
    const long long dy = alone ? geometry.topGap - leastTop : 0;
    long long farthest = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        const long long x = slots[i]->m_nX + dx, y = slots[i]->m_nY + dy;
        for (long long edge : { x + bounds[i].left, x + bounds[i].right, y + bounds[i].top, y + bounds[i].bottom })
            if (std::llabs(edge) > std::llabs(farthest))
                farthest = edge;
    }
    if (CChartTooFar::IsBeyond(farthest)) {
        for (CGeneItem* pSlot : slots) {
            delete pSlot->m_pBox;
            pSlot->m_pBox = nullptr;
        }
        throw CChartTooFar(farthest);
    }
    progress.SetRange(int(slots.size()));
    for (size_t i = 0; i < slots.size(); ++i) {
        progress.Step();
        CGeneItem* pSlot = slots[i];
        pSlot->m_nX += dx;
        pSlot->m_nY += dy;
        // Within the reach checked above, every place is an int.
        pSlot->m_pBox->Translate(int(pSlot->m_nX - corners[i].x), int(pSlot->m_nY - corners[i].y));
        m_pModel->AppendChild(pSlot->m_pBox);
    }
}

// The end of a chart: the whole moved to the section's margins and the closing progress texts; the
// slots go with the builder's pedigree.
void CChartBuilder::Finish(const CCommandParser& parser, const char* section, CLongOperation& progress)
{
    MoveChartToMargins(parser, section);
    progress.SetText("Cleaning up the paperwork....");
    progress.SetText("Sizing the chart...");
    progress.SetProgress(0);
}
