// Area queries of the diagram's spatial index: components spread over a canvas whose area grows with
// their number, so a query of a fixed size meets about the same number of components however many
// there are. A linear scan of the same diagram is measured alongside for comparison.
#include "diagram/model/CODBspTree.h"
#include "diagram/model/CODComponent.h"
#include "diagram/geometry/ODGeometry.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// Each benchmark builds a Diagram of n boxes from a fixed seed, then times queries at random
// places: an area or a point looked up in the tree, or an area tested against each box in turn.
// The area query and the linear scan seed their positions alike, so they ask for the same
// rectangles in the same order. The vector owns the boxes, and the tree is given plain pointers to
// them.
class CBoxComp : public CODComponent {
public:
    explicit CBoxComp(const CRect& rc) { m_rcBounds = rc; }
};

struct Diagram {
    explicit Diagram(int n)
    {
        // Gives each box 10,000 square units on average: 1,000 boxes get a side of 3,162 and
        // 100,000 get 31,622.
        int side = int(std::sqrt(double(n)) * 100);
        tree.Reset(0, 0, side, side);
        std::mt19937 rng(7);
        // Corners stop 80 short of the side, the largest box size, so no box reaches past the
        // canvas.
        std::uniform_int_distribution<int> pos(0, side - 80), size(20, 80);
        for (int i = 0; i < n; ++i) {
            int x = pos(rng), y = pos(rng);
            comps.push_back(std::make_unique<CBoxComp>(CRect(x, y, x + size(rng), y + size(rng))));
            tree.AddComponent(comps.back().get());
        }
        canvas = side;
    }
    // Members are destroyed in reverse order, the boxes before the tree, so the tree is
    // initialised afresh here while the boxes it was given still exist.
    ~Diagram() { tree.Initialize(CRect(), 2); }
    CODBspTree tree;
    std::vector<std::unique_ptr<CBoxComp>> comps;
    int canvas;
};

void BM_IndexAreaQuery(benchmark::State& state)
{
    Diagram d(int(state.range(0)));
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pos(0, d.canvas - 400);
    CODComponentSet out;
    for (auto _ : state) {
        int x = pos(rng), y = pos(rng);
        d.tree.GetIntersectingComponents(&out, x, y, x + 400, y + 300);
        benchmark::DoNotOptimize(out.GetCount());
    }
}
BENCHMARK(BM_IndexAreaQuery)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);

void BM_IndexPointQuery(benchmark::State& state)
{
    Diagram d(int(state.range(0)));
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> pos(0, d.canvas);
    CODComponentSet out;
    for (auto _ : state) {
        d.tree.GetComponentsAtPoint(&out, pos(rng), pos(rng), 0);
        benchmark::DoNotOptimize(out.GetCount());
    }
}
BENCHMARK(BM_IndexPointQuery)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);

void BM_LinearAreaScan(benchmark::State& state)
{
    Diagram d(int(state.range(0)));
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pos(0, d.canvas - 400);
    for (auto _ : state) {
        int x = pos(rng), y = pos(rng);
        CRect q(x, y, x + 400, y + 300);
        int n = 0;
        for (const auto& c : d.comps)
            n += RectsOverlap(c->GetBounds(), q);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_LinearAreaScan)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);

} // namespace
