// Editing a whole chart in its window: every box of a descendant chart of 1,000, 4,000 or 10,000 boxes
// selected, then one nudge, one rotation, one scale and one delete of the selection, each undone and
// redone, as whole commands through the controller of a viewport in a window: the command, its
// notification of the view, the repaint of the window, the undo and its repaint; and the chart read
// back from its file and shown. A person waits for all of that at each key press, so it should grow
// with the boxes moved, not with their square.
#include "benchmarks/ChartBenchmarkSupport.h"
#include "charts/build/CChartBuilder.h"
#include "diagram/edit/CODController.h"
#include "diagram/edit/commands/MvcTransactionModel.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/view/CODViewport.h"
#include "diagram/view/wrappers/CODRulerWrapper_T.h"
#include "diagram/view/wrappers/MvcBufferedWrapper_T.h"
#include "diagram/view/wrappers/MvcScrollWrapper_T.h"
#include "genealogy/CCommandParser.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/ui/CView.h"
#include "platform/ui/WinUser.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// The chart window's viewport stack, with the scroll bars.
typedef MvcScrollWrapper_T<MvcBufferedWrapper_T<CODRulerWrapper_T<CODViewport>>> ChartViewport;

// The chart window's view: drawing, messages and commands go to the viewport and its controller.
class ChartView : public CView {
public:
    explicit ChartView(CODModel* pModel) : m_pModel(pModel) { }
    ChartViewport& Viewport() { return m_viewport; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)
            || (m_viewport.GetWindow() && m_viewport.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo));
    }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_CREATE) {
            if (CView::OnWndMsg(message, wParam, lParam, pResult) && *pResult == -1)
                return TRUE;
            *pResult = m_viewport.Create(this, nullptr) ? 0 : -1;
            m_viewport.SetModel(m_pModel);
            return TRUE;
        }
        if (message == WM_SIZE)
            m_viewport.SetSize(LOWORD(lParam), HIWORD(lParam));
        if (message == WM_ERASEBKGND)
            return *pResult = TRUE;
        if (m_viewport.GetWindow() && m_viewport.OnWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return CView::OnWndMsg(message, wParam, lParam, pResult);
    }
    void OnDraw(CDC* pDC) override { m_viewport.Draw(pDC); }

private:
    CODModel* m_pModel;
    ChartViewport m_viewport;
};

// A chart shown in a window of 1,000 x 700 pixels: built, or read from a chart file.
class EditedChart {
public:
    explicit EditedChart(int nDescendants)
    {
        const std::string database = DatabaseFile(nDescendants);
        CCommandParser parser(DescendantCommandFile(database, 32 - __builtin_clz(unsigned(nDescendants))).c_str());
        CChartBuilder builder(&m_model);
        m_bBuilt = builder.BuildDescendantChart(parser) != nullptr;
        // With room for the last boxes to grow by a quarter of their width, as the scales below make them
        // grow: a scale keeps the chart on its canvas.
        builder.SizeToComponents(50);
        Show();
    }
    // As the program opens a chart file: the model read, then shown and painted.
    explicit EditedChart(const std::string& chartFile)
    {
        CFile file;
        if (!file.Open(chartFile.c_str(), CFile::modeRead))
            return;
        CArchive archive(&file, CArchive::load);
        m_model.Serialize(archive);
        archive.Close();
        m_bBuilt = true;
        Show();
    }
    ~EditedChart()
    {
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
    }

    bool IsReady() const { return m_bBuilt && m_pView; }
    int Boxes() const { return m_nBoxes; }
    void Store(const std::string& chartFile)
    {
        CFile file(chartFile.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        m_model.Serialize(archive);
        archive.Close();
    }
    CODController* Controller() { return m_pView->Viewport().GetODController(); }

private:
    void Show()
    {
        m_nBoxes = CountPersonBoxes(m_model);
        if (!m_host.CreateEx(0, "KelBenchmarkWindow", "chart", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 1000, 700),
                nullptr, 0))
            return;
        m_pView = new ChartView(&m_model);
        if (!m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), &m_host, 0xE900)) {
            m_pView = nullptr;
            return;
        }
        m_pView->Viewport().OnInitialUpdate();
        m_pView->Viewport().InvalidateAll();
        m_pView->UpdateWindow();
    }

public:
    // As the program's Select All: every top-level component that may be selected.
    void SelectAll()
    {
        CODController* pController = Controller();
        pController->ClearSelection();
        CODComponentSet added;
        for (int i = 0; i < m_model.GetChildCount(); ++i) {
            CODComponent* pComp = m_model.GetChild(i);
            if (CODController::MaySelect(pComp) && pController->AddToSelection(pComp))
                added.Add(pComp);
        }
        pController->OnSelectionChanged(&added);
        m_pView->UpdateWindow();
    }
    // A menu command as the window gets it, then the repaint it asked for.
    void Command(UINT nID)
    {
        m_pView->SendMessage(WM_COMMAND, nID, 0);
        m_pView->UpdateWindow();
    }
    void Paint() { m_pView->UpdateWindow(); }
    // A drag with the left button from the point (client pixels) by the offset, in five moves, as the
    // mouse gives it: the outline follows each move, and the release does the edit.
    void Drag(CPoint from, CSize by)
    {
        m_pView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        for (int nStep = 1; nStep <= 5; ++nStep) {
            const CPoint to = from + CSize(by.cx * nStep / 5, by.cy * nStep / 5);
            m_pView->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        }
        const CPoint to = from + by;
        m_pView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        m_pView->UpdateWindow();
    }
    // The first person box of the selection scrolled into view, and its bottom right handle in client
    // pixels; (-1, -1) when there is none.
    CPoint HandleInView()
    {
        const CODComponentSet& selection = Controller()->GetSelection();
        for (int i = 0; i < selection.GetCount(); ++i) {
            if (!selection.GetAt(i)->IsKindOf(RUNTIME_CLASS(CIndiBox)))
                continue;
            CODComponentSet box;
            box.Add(selection.GetAt(i));
            m_pView->Viewport().ScrollToComponents(&box);
            m_pView->UpdateWindow();
            POINT handle = selection.GetAt(i)->GetHandle(ODHandleBottomRight, FALSE);
            m_pView->Viewport().LPtoDPPoints(&handle, 1);
            return handle;
        }
        return CPoint(-1, -1);
    }
    // The commands of the benchmarks before are dropped before the next one is timed: throwing away the
    // undone edit of another benchmark is no part of this one's edit.
    void ForgetHistory()
    {
        if (MvcTransactionModel* pHistory = m_model.GetTransactionModel())
            pHistory->Reset();
    }

private:
    static std::string DatabaseFile(int nDescendants);

    CODModel m_model;
    CWnd m_host;
    ChartView* m_pView = nullptr; // deletes itself with its window
    bool m_bBuilt = false;
    int m_nBoxes = 0;
};

// Descendants n = 1 .. count, each married; the children of n are 2n and 2n + 1: a chart of twice as
// many boxes as descendants, every one of them joined to the rest.
std::string EditedChart::DatabaseFile(int nDescendants)
{
    const std::string file = BenchmarkFile("editing_" + std::to_string(nDescendants) + ".ged");
    std::ofstream out(file, std::ios::binary);
    out << "0 HEAD\n1 CHAR UTF-8\n";
    for (int n = 1; n <= nDescendants; ++n) {
        out << "0 @I" << n << "@ INDI\n1 NAME Given" << n << " /Surname" << n % 97 << "/\n1 SEX M\n1 FAMS @F" << n
            << "@\n";
        if (n > 1)
            out << "1 FAMC @F" << n / 2 << "@\n";
        out << "0 @I" << nDescendants + n << "@ INDI\n1 NAME Partner" << n << " /Family" << n % 89
            << "/\n1 SEX F\n1 FAMS @F" << n << "@\n";
    }
    for (int n = 1; n <= nDescendants; ++n) {
        out << "0 @F" << n << "@ FAM\n1 HUSB @I" << n << "@\n1 WIFE @I" << nDescendants + n << "@\n";
        for (int child : { 2 * n, 2 * n + 1 })
            if (child <= nDescendants)
                out << "1 CHIL @I" << child << "@\n";
    }
    out << "0 TRLR\n";
    return file;
}

// One chart per size for the whole program: building the biggest takes seconds. Never destroyed: the
// process ends with its windows open, as closing them at exit would come after the statics they use.
EditedChart& ChartOf(int nBoxes)
{
    static auto* charts = new std::map<int, std::unique_ptr<EditedChart>>;
    std::unique_ptr<EditedChart>& pChart = (*charts)[nBoxes];
    if (!pChart)
        pChart = std::make_unique<EditedChart>(nBoxes / 2);
    return *pChart;
}

constexpr UINT kNudgeRight = 44542;
constexpr UINT kRotateRight = 44548;
constexpr UINT kDelete = 57632;
constexpr UINT kUndo = 57643;
constexpr UINT kRedo = 57644;

// The processor time of the process: a busy machine stretches the wall clock, not this.
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;
    static time_point now()
    {
        timespec ts {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return time_point(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
    }
};

double Milliseconds(CpuClock::time_point since)
{
    return std::chrono::duration<double, std::milli>(CpuClock::now() - since).count();
}

// Each iteration runs the edit, its undo, its redo and a last undo, so the chart is the same for the
// next one; the counters give the edit, the undo and the redo apart, in milliseconds of processor time.
template <class EDIT> void EditAndUndo(benchmark::State& state, EDIT edit)
{
    PrepareChartBenchmark();
    EditedChart& chart = ChartOf(int(state.range(0)));
    if (!chart.IsReady()) {
        state.SkipWithError("the chart was not built or shown");
        return;
    }
    chart.ForgetHistory();
    chart.SelectAll();
    double editMs = 0, undoMs = 0, redoMs = 0;
    for (auto _ : state) {
        auto start = CpuClock::now();
        edit(chart);
        editMs += Milliseconds(start);
        start = CpuClock::now();
        chart.Command(kUndo);
        undoMs += Milliseconds(start);
        start = CpuClock::now();
        chart.Command(kRedo);
        redoMs += Milliseconds(start);
        chart.Command(kUndo);
    }
    state.counters["boxes"] = chart.Boxes();
    state.counters["edit_ms"] = benchmark::Counter(editMs, benchmark::Counter::kAvgIterations);
    state.counters["undo_ms"] = benchmark::Counter(undoMs, benchmark::Counter::kAvgIterations);
    state.counters["redo_ms"] = benchmark::Counter(redoMs, benchmark::Counter::kAvgIterations);
}

// The built chart stored in a chart file, then read back and shown as opening the file does.
void BM_OpenWholeChart(benchmark::State& state)
{
    PrepareChartBenchmark();
    EditedChart& built = ChartOf(int(state.range(0)));
    const std::string file = BenchmarkFile("chart_" + std::to_string(state.range(0)) + ".kl2");
    built.Store(file);
    int boxes = 0;
    double openMs = 0;
    for (auto _ : state) {
        const auto start = CpuClock::now();
        auto opened = std::make_unique<EditedChart>(file);
        openMs += Milliseconds(start);
        if (!opened->IsReady()) {
            state.SkipWithError("the chart file was not read or shown");
            return;
        }
        boxes = opened->Boxes();
    }
    state.counters["open_ms"] = benchmark::Counter(openMs, benchmark::Counter::kAvgIterations);
    state.counters["boxes"] = boxes;
}

void BM_SelectWholeChart(benchmark::State& state)
{
    PrepareChartBenchmark();
    EditedChart& chart = ChartOf(int(state.range(0)));
    if (!chart.IsReady()) {
        state.SkipWithError("the chart was not built or shown");
        return;
    }
    for (auto _ : state)
        chart.SelectAll();
    state.counters["boxes"] = chart.Boxes();
}

void BM_NudgeWholeChart(benchmark::State& state)
{
    EditAndUndo(state, [](EditedChart& chart) { chart.Command(kNudgeRight); });
}

void BM_RotateWholeChart(benchmark::State& state)
{
    EditAndUndo(state, [](EditedChart& chart) { chart.Command(kRotateRight); });
}

// As the end of a resize drag on a corner handle does it: the selection scaled by a quarter about the
// opposite corner.
void BM_ScaleWholeChart(benchmark::State& state)
{
    EditAndUndo(state, [](EditedChart& chart) {
        CODController* pController = chart.Controller();
        CODComponentSet comps;
        comps.Copy(pController->GetSelection());
        pController->DoScale(&comps, 1.25f, 1.25f, 0);
        chart.Paint();
    });
}

// As a person scales the selection: a drag of a corner handle of a box in view, by 40 x 20 pixels.
// Copying the whole selection for its outline and following it at each move come with the edit.
void BM_DragScaleWholeChart(benchmark::State& state)
{
    PrepareChartBenchmark();
    EditedChart& chart = ChartOf(int(state.range(0)));
    CPoint handle(-1, -1);
    if (chart.IsReady()) {
        chart.SelectAll();
        handle = chart.HandleInView();
    }
    if (handle.x < 0) {
        state.SkipWithError("no box of the chart to drag by");
        return;
    }
    EditAndUndo(state, [handle](EditedChart& edited) { edited.Drag(handle, CSize(40, 20)); });
}

void BM_DeleteWholeChart(benchmark::State& state)
{
    EditAndUndo(state, [](EditedChart& chart) { chart.Command(kDelete); });
}

#define KEL_CHART_SIZES Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)
BENCHMARK(BM_SelectWholeChart)->KEL_CHART_SIZES;
BENCHMARK(BM_NudgeWholeChart)->KEL_CHART_SIZES;
BENCHMARK(BM_RotateWholeChart)->KEL_CHART_SIZES;
BENCHMARK(BM_ScaleWholeChart)->KEL_CHART_SIZES;
BENCHMARK(BM_DragScaleWholeChart)->KEL_CHART_SIZES;
BENCHMARK(BM_DeleteWholeChart)->KEL_CHART_SIZES;
BENCHMARK(BM_OpenWholeChart)->KEL_CHART_SIZES;

} // namespace
