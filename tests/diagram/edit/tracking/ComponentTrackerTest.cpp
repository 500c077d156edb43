// Trackers redo the whole gesture from the saved position on every step, keep the proportions of what
// may not stretch, and list only the outlines of the last step, so that one erase removes them.
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/edit/tracking/CODComponentSetTracker.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "platform/base/CMemFile.h"
#include "platform/gdi/CDC.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Runs move, scale and vertex gestures on tracked components and checks the resulting bounds and
// the number of outlines drawn, then sends trackers and component sets through memory archives and
// compares what comes back. The Tracking fixture supplies a device context to draw on and one set
// tracker, which Track loads with components. A gesture changes the tracked components themselves,
// so the tests read its result from their bounds. Each tracker also holds a saved position, from
// which the next step starts and which has to survive storing. The last test leaves trackers aside
// and checks the controller's own writing and reading of components.
CODRectComponent* MakeRect(const CRect& rc, BOOL bCanStretch = TRUE)
{
    auto* pRect = new CODRectComponent;
    pRect->Create(rc.left, rc.top, rc.right, rc.bottom);
    CODEditProperties edit(OD_PROP_EDIT);
    edit.SetCanStretch(bCanStretch);
    pRect->SetProperty(&edit);
    return pRect;
}

class Tracking : public testing::Test {
protected:
    // A memory context made without a reference one, so the gestures can draw without a window. If
    // it can't be created, the assertion keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr)); }
    // The order of the arguments becomes the tracker index that Tracked takes. The set is a local
    // that is gone when this returns, so the gestures that follow can't depend on it.
    void Track(std::initializer_list<CODComponent*> comps)
    {
        CODComponentSet set;
        for (CODComponent* pComp : comps)
            set.Add(pComp);
        m_tracker.SetComponents(&set);
    }
    CODComponent* Tracked(int i) const { return m_tracker.GetTracker(i)->GetComponent(); }

    CDC m_dc;
    CODComponentSetTracker m_tracker;
};

TEST_F(Tracking, EveryMoveStartsFromTheSavedPositionAndListsEachOutlineOnce)
{
    Track({ MakeRect(CRect(0, 0, 40, 20)), MakeRect(CRect(100, 0, 140, 20)) });
    m_tracker.Move(&m_dc, 10, 0);
    // The offsets are totals since the start of the gesture, not increments: the left edges go
    // from 0 to 20 and from 100 to 120.
    m_tracker.Move(&m_dc, 20, 0);
    EXPECT_EQ(Tracked(0)->GetBounds().TopLeft(), CPoint(20, 0)) << "20 from the start, not 30";
    EXPECT_EQ(Tracked(1)->GetBounds().TopLeft(), CPoint(120, 0));
    EXPECT_EQ(m_tracker.GetDrawnCount(), 2) << "the outlines of the last step only";
    // Spans both moved rectangles: from the first one's left edge at 20 to the second one's right
    // edge at 120 + 40 = 160.
    EXPECT_EQ(m_tracker.GetBounds(), CRect(20, 0, 160, 20));
    m_tracker.Clear();
    EXPECT_EQ(m_tracker.GetDrawnCount(), 0);
    EXPECT_TRUE(m_tracker.GetBounds().IsRectEmpty());
}

TEST_F(Tracking, AComponentThatMayNotStretchKeepsItsProportions)
{
    struct Case {
        float sx, sy;
        int nHandle;
        float fx, fy; // the factors applied
    };
    // With factors 2 and 1.5, handles 3 and 4 apply 2 to both axes and handle 1 applies 1.5 to
    // both. So the 40 by 20 rectangle becomes 80 by 40, or 60 by 30 with handle 1. In the last
    // case the height takes the size of the horizontal factor but not its minus sign.
    const Case cases[] = { { 2, 1.5f, 4, 2, 2 }, { 2, 1.5f, 3, 2, 2 }, { 2, 1.5f, 1, 1.5f, 1.5f }, { -2, 1.5f, 4, -2, 2 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nHandle);
        // Two equal rectangles go through the same gesture and differ only in whether they may
        // stretch. They are made anew for each case, so no case starts from the last one's result.
        Track({ MakeRect(CRect(100, 100, 140, 120), FALSE), MakeRect(CRect(100, 100, 140, 120)) });
        m_tracker.Scale(&m_dc, c.sx, c.sy, c.nHandle);
        const CRect kept = Tracked(0)->GetBounds();
        // The absolute value is needed because a negative factor mirrors the rectangle, while its
        // width stays positive.
        EXPECT_EQ(kept.Width(), int(std::lround(40 * std::fabs(c.fx))));
        EXPECT_EQ(kept.Height(), int(std::lround(20 * std::fabs(c.fy))));
        const CRect stretched = Tracked(1)->GetBounds();
        // The second rectangle takes both factors as given: 2 and 1.5 make it 80 by 30.
        EXPECT_EQ(stretched.Width(), int(std::lround(40 * std::fabs(c.sx))));
        EXPECT_EQ(stretched.Height(), int(std::lround(20 * std::fabs(c.sy))));
    }
}

TEST_F(Tracking, ASinglePortSnapsByItsCentreAndOthersByTheTopLeftCorner)
{
    auto* pPort = new CODCirclePort;
    pPort->Create(50, 60, 5);
    Track({ pPort });
    const CRect rc = pPort->GetBounds();
    EXPECT_EQ(m_tracker.GetReferencePoint(), rc.CenterPoint());
    Track({ MakeRect(CRect(10, 20, 50, 40)), MakeRect(CRect(5, 30, 20, 90)) });
    // The corner of the area around both rectangles, with x from the second and y from the first;
    // neither rectangle has its own corner there.
    EXPECT_EQ(m_tracker.GetReferencePoint(), CPoint(5, 20));
}

TEST_F(Tracking, AVertexMovesOnlyWhenOneComponentIsTracked)
{
    Track({ MakeRect(CRect(0, 0, 40, 20)), MakeRect(CRect(100, 0, 140, 20)) });
    // Refused because two components are tracked, whatever the vertex. The call below gives the
    // same result for a single component whose vertex index doesn't exist, and neither leaves an
    // outline.
    EXPECT_EQ(m_tracker.MoveVertex(&m_dc, 0, 5, 5), 3);
    EXPECT_EQ(m_tracker.GetDrawnCount(), 0);
    Track({ MakeRect(CRect(0, 0, 40, 20)) });
    EXPECT_EQ(m_tracker.MoveVertex(&m_dc, 99, 5, 5), 3) << "no such vertex";
    EXPECT_EQ(m_tracker.GetDrawnCount(), 0);
}

TEST_F(Tracking, ALinkBetweenTwoMovedSymbolsIsOutlinedWithThem)
{
    CODModel model;
    CODSymbolComponent* pA = MakeBox(CRect(0, 0, 40, 20));
    CODSymbolComponent* pB = MakeBox(CRect(100, 0, 140, 20));
    model.AppendChild(pA);
    model.AppendChild(pB);
    CODLinkComponent* pLink = AddLink(model, pA->GetCenterPort(), pB->GetCenterPort());
    CODComponentSet main, dependents;
    main.Add(pA);
    main.Add(pB);
    // The link goes in as a dependent, not as a main component, so the three outlines expected
    // below are the two boxes and the link.
    dependents.Add(pLink);
    m_tracker.SetComponents(&main);
    m_tracker.SetDependentComponents(&dependents);
    m_tracker.Move(&m_dc, 0, 30);
    EXPECT_EQ(m_tracker.GetDrawnCount(), 3);
    m_tracker.Move(&m_dc, 0, 40);
    EXPECT_EQ(m_tracker.GetDrawnCount(), 3) << "listed once";
    // Compared with where the port is now, after the second move, so a link left at its old place
    // or at the first step would fail.
    EXPECT_EQ(LinkPoints(pLink).front().y, pA->GetCenterPort()->GetLocation().y) << "the link followed";
    m_tracker.Clear(); // before the model goes
}

// Stores the object into a memory archive and reads it back into the other.
void RoundTrip(CObject& from, CObject& to, CMemFile& file)
{
    {
        // The inner scope matters: the archive buffers its output, and its destructor writes the
        // rest to the file. Without it, the file would be rewound and read before the data was
        // complete.
        CArchive ar(&file, CArchive::store);
        from.Serialize(ar);
    }
    // Writing leaves the file position at the end, so loading has to start again from the
    // beginning.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    to.Serialize(ar);
}

TEST_F(Tracking, ASetTrackerComesBackFromItsArchiveReadyToTrack)
{
    CODComponentSet main, dependents;
    main.Add(MakeRect(CRect(0, 0, 40, 20)));
    main.Add(MakeRect(CRect(100, 0, 140, 20)));
    dependents.Add(MakeRect(CRect(50, 50, 60, 60)));
    m_tracker.SetComponents(&main);
    m_tracker.SetDependentComponents(&dependents);
    m_tracker.Move(&m_dc, 15, 5); // stored where the gesture has them; their saved places travel along

    CMemFile file;
    CODComponentSetTracker loaded;
    RoundTrip(m_tracker, loaded, file);
    // Fatal on failure, because the lines below fetch trackers by index.
    ASSERT_EQ(loaded.GetTrackerCount(), 2);
    EXPECT_EQ(loaded.GetDrawnCount(), 0) << "nothing drawn yet";
    EXPECT_EQ(loaded.GetReferencePoint(), m_tracker.GetReferencePoint());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CODComponentTracker* pTracker = loaded.GetTracker(i);
        ASSERT_NE(pTracker->GetComponent(), nullptr);
        EXPECT_EQ(pTracker->GetComponent()->GetBounds(), Tracked(i)->GetBounds());
        // The first rectangle now stands at (15, 5) and its saved position at (0, 0). Both must
        // come back, since a tracker restored with only the current place would start its next
        // step from there.
        EXPECT_EQ(pTracker->GetSavedPosition()->GetBounds(), m_tracker.GetTracker(i)->GetSavedPosition()->GetBounds());
    }
    // A step of 30 from the saved (0, 0) gives (30, 0); starting from the stored place would give
    // (45, 5).
    loaded.Move(&m_dc, 30, 0);
    EXPECT_EQ(loaded.GetTracker(0)->GetComponent()->GetBounds().TopLeft(), CPoint(30, 0))
        << "the loaded tracker starts from the saved place";
    // The two main rectangles only; the dependent one adds no outline here.
    EXPECT_EQ(loaded.GetDrawnCount(), 2);
    m_tracker.Clear();
}

TEST(ComponentTracker, AnEmptyTrackerRoundTripsAndASharedSavedPositionIsRefused)
{
    CMemFile file;
    CODComponentTracker empty, loaded;
    // With no component and no saved position, null pointers have to pass through the archive and
    // come back as null.
    RoundTrip(empty, loaded, file);
    EXPECT_EQ(loaded.GetComponent(), nullptr);
    EXPECT_EQ(loaded.GetSavedPosition(), nullptr);

    // Two trackers whose second names the first one's saved position again: each must own its own.
    CODComponentTracker first(MakeRect(CRect(0, 0, 10, 10)));
    CMemFile shared;
    {
        CArchive ar(&shared, CArchive::store);
        first.Serialize(ar);
        // These two calls stand in for a second tracker's record. The archive has already stored
        // both objects, so it writes references to them instead of new copies.
        ar.WriteObject(first.GetComponent());
        ar.WriteObject(first.GetSavedPosition());
    }
    shared.SeekToBegin();
    CArchive ar(&shared, CArchive::load);
    // Both are read from the same archive, because its references lead only to objects already
    // loaded through it. The first read succeeds and takes the saved position; the second is led
    // to that same object and must throw.
    CODComponentTracker a, b;
    a.Serialize(ar);
    EXPECT_THROW(b.Serialize(ar), CArchiveException);
}

// The component archive of the clipboard and the gesture outlines.
TEST(ComponentArchive, CopiesKeepTheirCanvasPlaceAndTheLinksTheirConnectionsLeadTo)
{
    CODModel model;
    CODSymbolComponent* pA = MakeBox(CRect(0, 0, 40, 20));
    CODSymbolComponent* pB = MakeBox(CRect(100, 0, 140, 20));
    model.AppendChild(pA);
    model.AppendChild(pB);
    CODLinkComponent* pLink = AddLink(model, pA->GetCenterPort(), pB->GetCenterPort());
    // A rectangle inside a moved group: its copy keeps the group's offset.
    auto* pGroup = new CODComponent;
    CODRectComponent* pInner = MakeRect(CRect(10, 100, 30, 120));
    pGroup->AppendChild(pInner);
    CODTransform offset;
    // The inner rectangle at (10, 100, 30, 120) moves with its group by (50, 7), so its place on
    // the canvas is (60, 107, 80, 127).
    offset.Translate(50, 7);
    pGroup->AssignTransform(offset);
    model.AppendChild(pGroup);
    // Brings the child's region up to date with the group's new transform before its bounds are
    // read as the expected value.
    pInner->UpdateRegion(FALSE);
    const CRect rcInnerOnCanvas = pInner->GetBounds();

    CODController controller;
    CODComponentSet comps;
    // Only A and the inner rectangle are asked for. The link and B are left out on purpose, to
    // show what the archive adds by itself.
    comps.Add(pA);
    comps.Add(pInner);
    CMemFile file(4096);
    {
        CArchive ar(&file, CArchive::store);
        controller.WriteComponents(ar, comps);
    }
    file.SeekToBegin();
    CODComponentSet mainCopies, extraCopies;
    {
        CArchive ar(&file, CArchive::load);
        CODController::ReadComponents(ar, mainCopies, extraCopies);
    }
    ASSERT_EQ(mainCopies.GetCount(), 2);
    // Only the link is added; the box at its other end is not brought along.
    ASSERT_EQ(extraCopies.GetCount(), 1) << "the link A's connection leads to";
    EXPECT_EQ(mainCopies.GetAt(0)->GetBounds(), pA->GetBounds());
    EXPECT_EQ(mainCopies.GetAt(1)->GetBounds(), rcInnerOnCanvas) << "the group's offset is carried";
    auto* pLinkCopy = dynamic_cast<CODLinkComponent*>(extraCopies.GetAt(0));
    ASSERT_NE(pLinkCopy, nullptr);
    EXPECT_NE(pLinkCopy, pLink);
    auto* pACopy = static_cast<CODSymbolComponent*>(mainCopies.GetAt(0));
    EXPECT_EQ(ConnectionCount(pACopy), ConnectionCount(pA)) << "the copy keeps the connection to the link's copy";
    // Reading must not attach the link's copy to the original boxes, which would raise these
    // counts to 2.
    EXPECT_EQ(ConnectionCount(pB), 1) << "the originals are untouched";
    EXPECT_EQ(ConnectionCount(pA), 1);
    // The test has to give up the copies itself, the extra ones as well as the main ones.
    for (CODComponentSet* pSet : { &mainCopies, &extraCopies }) {
        for (int i = 0; i < pSet->GetCount(); ++i)
            pSet->GetAt(i)->Release();
    }

    // A loading archive is not written to, nor a storing one read.
    CMemFile other;
    CArchive loading(&other, CArchive::load);
    // The set is the same one that was written without trouble above, so only the direction of the
    // archive can cause the exception.
    EXPECT_THROW(controller.WriteComponents(loading, comps), CArchiveException);
}

} // namespace
