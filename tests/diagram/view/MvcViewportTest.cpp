// The MVC viewport: preparing a DC for its mapping and zoom, scrolling within the virtual area,
// invalidating in device units, its model and controller, and its listeners.
#include "diagram/model/CMvcModel.h"
#include "diagram/view/events/CEventListenerBase.h"
#include "diagram/view/mvc/MvcController.h"
#include "diagram/view/mvc/MvcViewport.h"
#include "platform/gdi/CDC.h"
#include "tests/diagram/view/ViewportTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A viewport with a fixed virtual area, as a diagram viewport has its model's bounds.
class CAreaViewport : public MvcViewport {
public:
    // Public, so a test can put another area in place before it scrolls. Both overrides read it at
    // each call, and its top left need not be (0, 0).
    CRect m_rcVirtual { 0, 0, 1000, 1000 };
    CPoint GetVirtualOrigin() override { return m_rcVirtual.TopLeft(); }
    CSize GetVirtualSize() override { return m_rcVirtual.Size(); }
};

// A new viewport maps one unit to one pixel, which reads as 100 percent. In the second half the
// zoom shrinks only the window extent: 1000 * 0.5 = 500 logical units lie over 1000 device units,
// so each takes two pixels and the magnification is 200. A smaller zoom value therefore means a
// larger drawing.
TEST(MvcViewport, PreparesTheMappingWithTheZoomAppliedToTheWindowExtent)
{
    CAreaViewport viewport;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    viewport.PrepareDC(&dc);
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    EXPECT_EQ(dc.GetViewportExt(), CSize(1, 1));
    EXPECT_EQ(viewport.GetMagnification(), CSize(100, 100));

    viewport.SetBounds(CRect(20, 30, 220, 130));
    viewport.SetExtents(0, 1000, 1000);
    viewport.SetExtents(1, 1000, 1000);
    // The two origins stay apart: the corner of the bounds becomes the viewport origin in device
    // units, and this point becomes the window origin in logical units.
    viewport.SetLogOrigin(5, 7);
    viewport.SetZoom(0.5f, 0.5f);
    viewport.PrepareDC(&dc);
    EXPECT_EQ(dc.GetWindowExt(), CSize(500, 500));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(20, 30));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(5, 7));
    EXPECT_EQ(viewport.GetMagnification(), CSize(200, 200));
}

// The second argument of ApplyZoom is the least size each extent may shrink to, and it counts
// without the sign. 3 * 0.25 = 0.75 would be cut to 0, which leaves no usable mapping, so it
// becomes 1. 4 * 0.5 gives 2 and -4 * 0.5 gives -2; a plain signed maximum with 1 would turn that
// -2 into 1 and flip the drawing.
TEST(MvcViewport, ZoomedExtentsNeverBecomeZeroAndKeepTheirDirection)
{
    struct Case {
        const char* name;
        CSize extent;
        float zoom;
        CSize expected;
    } cases[] = {
        { "a quarter of 3 is raised to 1", { 3, 3 }, 0.25f, { 1, 1 } },
        { "a y-up extent stays negative", { 1000, -1000 }, 0.5f, { 500, -500 } },
        { "a small y-up extent stays negative", { 4, -4 }, 0.5f, { 2, -2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAreaViewport viewport;
        viewport.SetZoom(c.zoom, c.zoom);
        // Copied because ApplyZoom changes its argument in place.
        CSize extent = c.extent;
        viewport.ApplyZoom(extent, CSize(1, 1));
        EXPECT_EQ(extent, c.expected);
    }
}

// A percentage is the reciprocal of the zoom, as 0.5 reads back as 200. For 3 percent that is
// 33.33..., which a float holds only nearly, so cutting off the fraction on the way back could
// answer 2. One viewport serves the whole loop, which also shows that each setting replaces the
// one before instead of multiplying it.
TEST(MvcViewport, EveryMagnificationComesBackAsItWasSet)
{
    CAreaViewport viewport;
    for (int percent = 1; percent <= 2000; ++percent) {
        viewport.SetMagnification(percent, percent);
        ASSERT_EQ(viewport.GetMagnification(), CSize(percent, percent)) << percent;
    }
}

// The view is 200 by 100 at one unit per pixel, so the last origin across is 1000 - 200 = 800.
// With the area from 100 to 150 that limit would be 150 - 200 = -50, which lies before the near
// edge; the near edge then wins and the origin is 100.
TEST(MvcViewport, ScrollingStaysInsideTheVirtualArea)
{
    struct Case {
        const char* name;
        CRect rcVirtual;
        CPoint origin;
        CPoint offset;
        CPoint expected;
    } cases[] = {
        { "within the area", { 0, 0, 1000, 1000 }, { 0, 0 }, { 30, 40 }, { 30, 40 } },
        { "stops at the right edge", { 0, 0, 1000, 1000 }, { 500, 0 }, { 1000, 0 }, { 800, 0 } },
        { "stops at the left and top edges", { 0, 0, 1000, 1000 }, { 50, 60 }, { -100, -100 }, { 0, 0 } },
        { "an area narrower than the view goes to its left edge", { 100, 0, 150, 1000 }, { 0, 0 }, { 1000, 0 },
            { 100, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAreaViewport viewport;
        viewport.SetBounds(CRect(0, 0, 200, 100));
        viewport.m_rcVirtual = c.rcVirtual;
        viewport.SetLogOrigin(c.origin.x, c.origin.y);
        viewport.ScrollTo(c.offset.x, c.offset.y);
        EXPECT_EQ(viewport.GetLogOrigin(), c.expected);
    }
}

// Direction 0 is across and 1 is down; 2 is neither and moves nothing. A page is the whole visible
// width, 10 + 450 = 460, which stays below the last origin of 1000 - 450 = 550, so the edge does
// not hide a wrong step.
TEST(MvcViewport, LinesAndPagesAreFractionsOfTheVisibleArea)
{
    CAreaViewport viewport;
    viewport.SetBounds(CRect(0, 0, 450, 250));
    viewport.ScrollLineForward(0);
    viewport.ScrollLineForward(1);
    EXPECT_EQ(viewport.GetLogOrigin(), CPoint(10, 10));
    viewport.ScrollPageForward(0);
    EXPECT_EQ(viewport.GetLogOrigin(), CPoint(460, 10));
    viewport.ScrollLineBack(2);
    EXPECT_EQ(viewport.GetLogOrigin(), CPoint(460, 10));
}

// Counts its own destruction in an integer of the test, which must outlive every controller given
// its address.
class CCountingController : public MvcController {
public:
    explicit CCountingController(int* pDeleted) : m_pDeleted(pDeleted) { }
    ~CCountingController() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

TEST(MvcViewport, AReplacedOwnedControllerIsDeletedOnce)
{
    int nDeleted = 0;
    {
        CAreaViewport viewport;
        auto* pFirst = new CCountingController(&nDeleted);
        viewport.SetController(pFirst, TRUE);
        // Setting the controller that is already set must not delete it, or the viewport would
        // keep a dead pointer.
        viewport.SetController(pFirst, TRUE);
        EXPECT_EQ(nDeleted, 0);
        viewport.SetController(new CCountingController(&nDeleted), TRUE);
        EXPECT_EQ(nDeleted, 1);
        // Declared after the viewport and so destroyed before it. It has to be replaced before the
        // block ends, or the viewport would still point to it.
        CCountingController borrowed(&nDeleted);
        viewport.SetController(&borrowed, FALSE);
        EXPECT_EQ(nDeleted, 2);
        viewport.SetController(new CCountingController(&nDeleted), TRUE);
        EXPECT_EQ(nDeleted, 2);
    }
    // The last owned one goes with the viewport; the borrowed one with its scope.
    EXPECT_EQ(nDeleted, 4);
}

TEST(MvcViewport, AViewportObservesOnlyTheModelItShows)
{
    // Both models outlive the viewport, so the count can be read after its destructor has taken it
    // off the second one.
    CMvcModel first, second;
    {
        CAreaViewport viewport;
        viewport.SetModel(&first);
        viewport.SetModel(&first);
        EXPECT_EQ(first.GetObserverCount(), 1);
        viewport.SetModel(&second);
        EXPECT_EQ(first.GetObserverCount(), 0);
        EXPECT_EQ(second.GetObserverCount(), 1);
    }
    EXPECT_EQ(second.GetObserverCount(), 0);
}

// Starts at no references and never deletes itself, so it can live on the stack, and one release
// too many would show as a negative count.
class CCountedListener : public CEventListenerBase<IMouseListener> {
public:
    int m_nRefs = 0;
    ULONG AddRef() override { return ULONG(++m_nRefs); }
    ULONG Release() override { return ULONG(--m_nRefs); }
    BOOL QueryGuid(REFGUID, void** ppvObj) override { return *ppvObj = nullptr, FALSE; }
    BOOL OnLButtonDown(UINT, CPoint) override { return FALSE; }
    BOOL OnLButtonUp(UINT, CPoint) override { return FALSE; }
    BOOL OnLButtonDblClk(UINT, CPoint) override { return FALSE; }
    BOOL OnRButtonDown(UINT, CPoint) override { return FALSE; }
    BOOL OnRButtonUp(UINT, CPoint) override { return FALSE; }
    BOOL OnRButtonDblClk(UINT, CPoint) override { return FALSE; }
    BOOL OnMouseMove(UINT, CPoint) override { return FALSE; }
    BOOL OnSetCursor(HWND, UINT, UINT) override { return FALSE; }
};

// Adding the same listener twice makes two entries with a reference each, and one removal takes
// away one of them. The entry still left is released by the viewport's destructor, so the
// listeners are declared outside its block.
TEST(MvcViewport, ListenersAreCountedWhileListedAndRemovedOneAtATime)
{
    CCountedListener listener, stranger;
    {
        CAreaViewport viewport;
        EXPECT_FALSE(viewport.AddListener(nullptr));
        EXPECT_TRUE(viewport.AddListener(&listener));
        EXPECT_TRUE(viewport.AddListener(&listener));
        EXPECT_EQ(listener.m_nRefs, 2);
        EXPECT_TRUE(viewport.RemoveListener(&listener));
        EXPECT_EQ(listener.m_nRefs, 1);
        EXPECT_FALSE(viewport.RemoveListener(&stranger));
        EXPECT_EQ(viewport.GetListenerCount(), 1);
    }
    EXPECT_EQ(listener.m_nRefs, 0);
}

TEST(MvcViewport, InvalidatingALogicalRectangleTakesItsLastRowAndColumnToo)
{
    ViewportWindow window;
    ASSERT_TRUE(window.Open(std::make_unique<CODViewport>()));
    CODViewport* pViewport = window.Viewport();
    // Uses up the first paint of the new window; otherwise the update rectangle would cover more
    // than the one invalidated below.
    window.Paint();
    pViewport->InvalidateRect(CRect(10, 10, 20, 20), FALSE, FALSE);
    CRect rc;
    ASSERT_TRUE(window.View()->GetUpdateRect(&rc));
    EXPECT_EQ(rc, CRect(10, 10, 21, 21));
}

} // namespace
