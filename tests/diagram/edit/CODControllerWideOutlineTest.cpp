// The outline of a scale or a turn of a selection that reaches far beyond the view: at every step, what
// it puts in the view is what it puts there in a window that shows the whole drawing, links that run out
// of the view to members far away and a member that the scale brings into the view included.
#include "diagram/edit/CODController.h"
#include "diagram/edit/tracking/CODComponentSetTracker.h"
#include "diagram/geometry/ODGeometry.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/diagram/edit/ControllerTestSupport.h"
#include "tests/diagram/view/ViewportTestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The logical area the narrow window shows, and its size on the screen.
constexpr int kLeft = 700, kTop = 500, kWidth = 400, kHeight = 240;

std::string Describe(const CRect& rc)
{
    std::ostringstream out;
    out << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    return out.str();
}

// At each step of an outline, where it puts each member it follows that shows in the narrow window's
// area, by where the member was: its bounds and a link's points.
typedef std::map<std::string, std::string> Outline;

class CRecordingViewport : public CODViewport {
public:
    void TrackScale(CODComponentSetTracker* pTracker, float sx, float sy, int nHandle) override
    {
        CODViewport::TrackScale(pTracker, sx, sy, nHandle);
        Record(*pTracker);
    }
    void TrackRotate(CODComponentSetTracker* pTracker, int nAngle) override
    {
        CODViewport::TrackRotate(pTracker, nAngle);
        Record(*pTracker);
    }
    std::vector<Outline> m_steps;

private:
    void Record(const CODComponentSetTracker& tracker)
    {
        const CRect rcArea(kLeft, kTop, kLeft + kWidth, kTop + kHeight);
        Outline outline;
        for (int i = 0; i < tracker.GetTrackerCount(); ++i) {
            CODComponent* pCopy = tracker.GetTracker(i)->GetComponent();
            if (!RectsOverlap(pCopy->GetBounds(), rcArea))
                continue;
            std::string& where = outline[Describe(tracker.GetTracker(i)->GetSavedPosition()->GetBounds())];
            where = Describe(pCopy->GetBounds());
            if (auto* pLink = dynamic_cast<CODLinkComponent*>(pCopy)) {
                for (const CPoint& pt : LinkPoints(pLink))
                    where += " " + std::to_string(pt.x) + "," + std::to_string(pt.y);
            }
        }
        m_steps.push_back(outline);
    }
};

// The same drawing in a window that shows a part of it and in one that shows all of it; the mouse goes
// to the window shown.
class WideOutline : public testing::Test, public ViewportMouse<WideOutline>, public ViewportCommands<WideOutline> {
public:
    const ViewportWindow& ViewWindow() const { return *m_pShown; }

protected:
    void SetUp() override
    {
        // The canvas holds the drawing scaled as the test scales it: a scale stops at the canvas's edge.
        for (auto [pWindow, cx, cy] : { std::tuple { &m_part, kWidth, kHeight }, { &m_whole, 2000, 1300 } }) {
            pWindow->m_model.SetDesignMode(TRUE);
            pWindow->m_model.SetCanvasSize(CSize(2000, 1300));
            ASSERT_TRUE(pWindow->Open(std::make_unique<CRecordingViewport>(), cx, cy));
            CODViewport* pViewport = pWindow->Viewport();
            pViewport->m_bSnapToGrid = FALSE;
            pViewport->m_bGridVisible = FALSE;
            Draw(pWindow->m_model);
        }
        m_part.Viewport()->ScrollTo(kLeft, kTop);
        ASSERT_EQ(m_part.Viewport()->GetLogBounds().TopLeft(), CPoint(kLeft, kTop));
    }

    // A box in view with links out of it to boxes far away, a link through the view between two boxes
    // far away, a wide box that a large scale brings into the view, and a linked row that never shows.
    static void Draw(CODModel& model)
    {
        auto box = [&model](const CRect& rc) { return AppendBox(model, rc); };
        CODSymbolComponent* pShown = box(CRect(800, 540, 820, 560));
        CODSymbolComponent* pUp = box(CRect(1700, 200, 1720, 220));
        CODSymbolComponent* pDown = box(CRect(200, 1200, 220, 1220));
        AddLink(model, AddPortAt(pShown, CPoint(820, 550)), AddPortAt(pUp, CPoint(1700, 210)));
        AddLink(model, AddPortAt(pShown, CPoint(810, 560)), AddPortAt(pDown, CPoint(210, 1200)), true);
        CODSymbolComponent* pWest = box(CRect(100, 680, 120, 700));
        CODSymbolComponent* pEast = box(CRect(1700, 680, 1720, 700));
        AddLink(model, AddPortAt(pWest, CPoint(120, 690)), AddPortAt(pEast, CPoint(1700, 690)));
        box(CRect(100, 600, 200, 620));
        CODPortComponent* pLast = nullptr;
        for (int x = 100; x < 1800; x += 200) {
            CODSymbolComponent* pRow = box(CRect(x, 100, x + 20, 120));
            if (pLast)
                AddLink(model, pLast, AddPortAt(pRow, CPoint(x, 110)), true);
            pLast = AddPortAt(pRow, CPoint(x + 20, 110));
        }
    }

    void Show(ViewportWindow& window)
    {
        m_pShown = &window;
        window.Viewport()->InvalidateAll();
        window.Paint();
    }
    void SelectAll()
    {
        CODController* pController = m_pShown->Viewport()->GetODController();
        CODModel& model = m_pShown->m_model;
        CODComponentSet added;
        for (int i = 0; i < model.GetChildCount(); ++i) {
            if (pController->AddToSelection(model.GetChild(i)))
                added.Add(model.GetChild(i));
        }
        pController->OnSelectionChanged(&added);
        m_pShown->Paint();
    }
    CRecordingViewport& Recorded(ViewportWindow& window)
    {
        return static_cast<CRecordingViewport&>(*window.Viewport());
    }
    // The gesture in each window from the logical point through the others: the outline's steps agree,
    // and nothing of it stays on the narrow window's screen.
    void ExpectTheSameOutlines(const std::vector<CPoint>& path, UINT nCommand = 0)
    {
        for (ViewportWindow* pWindow : { &m_part, &m_whole }) {
            Show(*pWindow);
            SelectAll();
            if (nCommand)
                Command(nCommand);
            Press(At(path[0].x, path[0].y));
            for (size_t i = 1; i < path.size(); ++i)
                MoveTo(At(path[i].x, path[i].y));
            Release(At(path.back().x, path.back().y));
        }
        const std::vector<Outline>& part = Recorded(m_part).m_steps;
        const std::vector<Outline>& whole = Recorded(m_whole).m_steps;
        ASSERT_EQ(part.size(), whole.size());
        ASSERT_GE(part.size(), path.size());
        for (size_t i = 0; i < part.size(); ++i) {
            EXPECT_EQ(part[i], whole[i]) << "step " << i + 1 << " of " << part.size();
            EXPECT_GE(part[i].size(), 4U) << "the box in view and its links";
        }
        m_part.Paint();
        const QImage now = m_part.Image();
        Show(m_part);
        EXPECT_TRUE(now == m_part.Image()) << "a drawing of the gesture was left on the screen";
    }

    ViewportWindow m_part, m_whole;
    ViewportWindow* m_pShown = &m_part;
};

TEST_F(WideOutline, AScaleShowsInTheViewWhatAWindowOnTheWholeDrawingShowsThere)
{
    // The bottom right handle of the box in view: each member scales about its own top left corner, up
    // to eight times as wide, which brings the wide box on the left into the view.
    ExpectTheSameOutlines({ CPoint(820, 560), CPoint(830, 562), CPoint(880, 565), CPoint(960, 570) });
    EXPECT_EQ(Recorded(m_part).m_steps.back().count(Describe(CRect(100, 600, 200, 620))), 1U)
        << "the wide box came into the view";
}

TEST_F(WideOutline, ATurnShowsInTheViewWhatAWindowOnTheWholeDrawingShowsThere)
{
    ExpectTheSameOutlines({ CPoint(816, 546), CPoint(817, 546), CPoint(815, 552), CPoint(810, 558) }, kFreeRotate);
}

} // namespace
