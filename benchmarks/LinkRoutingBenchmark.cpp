// Moving one box of a chart: the box's own links are re-routed through its connection events, and
// nothing else should be touched, so the time per move stays the same whatever the chart's size. The
// chart is a grid of boxes, each joined to its right neighbour by a straight link and to the box below
// by an orthogonal one, all at the centre ports, as the chart builders join person boxes.
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/model/CODModel.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kColumns = 100;

CODSymbolComponent* MakeBox(const CRect& rc)
{
    auto* pBox = new CODSymbolComponent;
    auto* pRect = new CODRectComponent;
    pRect->Create(rc.left, rc.top, rc.right, rc.bottom);
    CODComponentSet drawing;
    drawing.Add(pRect);
    pBox->CreateFromSet(&drawing);
    return pBox;
}

void Join(CODModel& model, CODSymbolComponent* pTail, CODSymbolComponent* pHead, bool bOrthogonal)
{
    auto* pLink = new CODLinkComponent;
    if (bOrthogonal)
        pLink->CreateOrthogonal(pTail->GetCenterPort(), pHead->GetCenterPort());
    else
        pLink->CreateFromPorts(pTail->GetCenterPort(), pHead->GetCenterPort());
    model.AppendChild(pLink);
}

struct Chart {
    explicit Chart(int nBoxes)
    {
        const int nRows = (nBoxes + kColumns - 1) / kColumns;
        model.SetCanvasSize(CSize(kColumns * 200 + 200, nRows * 150 + 200));
        for (int i = 0; i < nBoxes; ++i) {
            const int x = 50 + (i % kColumns) * 200, y = 50 + (i / kColumns) * 150;
            boxes.push_back(MakeBox(CRect(x, y, x + 100, y + 60)));
            model.AppendChild(boxes.back());
        }
        for (int i = 0; i < nBoxes; ++i) {
            if ((i + 1) % kColumns != 0 && i + 1 < nBoxes)
                Join(model, boxes[size_t(i)], boxes[size_t(i + 1)], false);
            if (i + kColumns < nBoxes)
                Join(model, boxes[size_t(i)], boxes[size_t(i + kColumns)], true);
        }
    }
    CODModel model;
    std::vector<CODSymbolComponent*> boxes;
};

void BM_MoveOneLinkedBox(benchmark::State& state)
{
    Chart chart(int(state.range(0)));
    // A box in the middle of the chart, with four links.
    CODComponentSet set;
    set.Add(chart.boxes[chart.boxes.size() / 2 + kColumns / 2]);
    int nStep = 10;
    for (auto _ : state) {
        chart.model.MoveComponents(&set, nStep, nStep);
        nStep = -nStep;
    }
    state.counters["links"] = double(chart.model.GetChildCount()) - double(chart.boxes.size());
}
BENCHMARK(BM_MoveOneLinkedBox)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
