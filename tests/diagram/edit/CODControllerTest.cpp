// The editing controller driven by real mouse input in a view window: clicking and Shift-clicking to
// select, the rubber band, moving and resizing through outlines that erase themselves, and undo and
// redo through the command factories with the selection following.
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/shapes/CODEllipseComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/CODDropTarget.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/edit/CODController.h"
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/image/SECDib.h"
#include "platform/sys/ModuleResource.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/ole/Clipboard.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/diagram/edit/ControllerTestSupport.h"
#include "tests/diagram/view/ViewportTestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Drives the controller through whole gestures and command ids, then reads the model, the
// selection, the state and the window's image. The model starts with three components, A, B and C,
// which the tests find by position: (75, 70), (175, 70) and (275, 170). A drag that moves, resizes
// or turns shows outlines and normally changes the model when the button comes up, so tests look
// both before and after the release. Reference images are taken after a repaint and before the
// gesture. Other tests call the controller's command factories directly and check that undo and
// redo carry the selection along.
TEST_F(Controller, AClickSelectsAndAShiftClickAddsOrTakesAway)
{
    Click(At(75, 70));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
    Click(At(175, 70), Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA, m_pB }));
    EXPECT_EQ(m_pController->GetLastSelected(), m_pB);
    Click(At(175, 70), Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
    Click(At(275, 170));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pC }));
    Click(At(350, 250));
    EXPECT_TRUE(Selection().empty()) << "a click on nothing empties the selection";
    EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
}

TEST_F(Controller, APlainClickOnOneOfSeveralSelectedKeepsThemTillTheButtonComesUp)
{
    Click(At(75, 70));
    Click(At(175, 70), Qt::ShiftModifier);
    // The press alone may be the start of a drag that moves both, so it must not reduce the
    // selection. Only a release at the same place shows that it was a plain click on A.
    Press(At(75, 70));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA, m_pB }));
    Release(At(75, 70));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
}

TEST_F(Controller, ARubberBandSelectsWhatLiesInsideOnceAndErasesItself)
{
    Click(At(75, 70));
    Repaint();
    // With Shift the selection is extended; A lies inside the band too but stays selected once.
    Drag({ At(20, 20), At(120, 60), At(220, 120) }, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA, m_pB }));
    EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
    ExpectNoTrace();

    Drag({ At(230, 130), At(320, 200) });
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pC })) << "a band without Shift starts afresh";
    // A reaches from (50, 50) to (100, 90), so a band from (40, 40) to (60, 60) only cuts its
    // corner. The default mode would ask for all of A to lie inside. The newcomer goes to the end
    // of the list, after C.
    m_pViewport->m_nRubberBandMode = 1;
    Drag({ At(40, 40), At(60, 60) }, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pC, m_pA })) << "mode 1 takes what the band touches";
}

TEST_F(Controller, MovingShowsOutlinesUntilTheButtonComesUpThenMovesOnce)
{
    Click(At(75, 70));
    Click(At(175, 70), Qt::ShiftModifier);
    // The reference is taken with A and B already selected, so that only the outlines can make the
    // later image differ.
    Repaint();
    const QImage before = m_window.Image();
    const CRect a = m_pA->GetBounds(), b = m_pB->GetBounds(), c = m_pC->GetBounds();
    Press(At(75, 70));
    // Several moves in a row make the outlines be erased and drawn anew, which is what could leave
    // a trace.
    MoveTo(At(85, 75));
    MoveTo(At(95, 80));
    MoveTo(At(115, 90));
    EXPECT_EQ(m_pController->GetState(), CODController::kMoving);
    EXPECT_EQ(m_pA->GetBounds(), a) << "nothing moves before the button comes up";
    m_window.Paint();
    EXPECT_FALSE(before == m_window.Image()) << "the outlines show";
    Release(At(115, 90));
    // From the press at (75, 70) to the release at (115, 90) is 40 across and 20 down, and both
    // selected components move by that much.
    EXPECT_EQ(m_pA->GetBounds(), a + CPoint(40, 20));
    EXPECT_EQ(m_pB->GetBounds(), b + CPoint(40, 20));
    EXPECT_EQ(m_pC->GetBounds(), c);
    ExpectNoTrace();

    // One undo and one redo are enough for A and B together, as the drag made a single command.
    Command(kUndo);
    EXPECT_EQ(m_pA->GetBounds(), a);
    Command(kRedo);
    EXPECT_EQ(m_pB->GetBounds(), b + CPoint(40, 20));
}

// A move that would push a component past the model's edge keeps it inside, at the edge, as a drop does.
TEST_F(Controller, AMovePastTheModelsEdgeStopsAtTheEdge)
{
    m_window.m_model.SetCanvasSize(CSize(350, 250));
    Repaint();
    const CRect a = m_pA->GetBounds();
    struct Case {
        const char* name;
        CPoint to; // where A's middle is dragged to
        // Dragging A's middle to (-5, 0) asks for 80 left and 70 up, which would put its top left
        // at (-30, -20); it stops at (0, 0). Dragging it to (475, 370) asks for (450, 350); the
        // canvas of 350 by 250 less A's 50 by 40 allows (300, 210).
        CPoint topLeft;
    } const cases[] = {
        { "past the top left", CPoint(-5, 0), CPoint(0, 0) },
        { "past the bottom right", CPoint(475, 370), CPoint(350 - a.Width(), 250 - a.Height()) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(At(75, 70));
        Drag({ At(75, 70), At(80, 75), At(c.to.x, c.to.y) });
        EXPECT_EQ(m_pA->GetBounds(), CRect(c.topLeft, a.Size()));
        ExpectNoTrace();
        // Puts A back at its old place, where the next case clicks for it.
        Command(kUndo);
        EXPECT_EQ(m_pA->GetBounds(), a);
    }
}

TEST_F(Controller, ChangingTheStateInTheMiddleOfADragLeavesNothingBehind)
{
    Click(At(75, 70));
    const CRect a = m_pA->GetBounds();
    Press(At(75, 70));
    MoveTo(At(95, 80));
    ASSERT_EQ(m_pController->GetState(), CODController::kMoving);
    EXPECT_EQ(GetCapturedController(), m_pController);
    // Setting the state directly has to end the gesture completely: the capture is released and
    // the outline erased, although the button is still down.
    m_pController->SetState(CODController::kSelectReady);
    EXPECT_EQ(GetCapturedController(), nullptr);
    ExpectNoTrace();
    Release(At(95, 80));
    EXPECT_EQ(m_pA->GetBounds(), a) << "the abandoned drag moves nothing";

    // This press on an empty spot clears the selection. The band covers A by the time it is
    // abandoned, so an empty selection at the end shows that the late release selected nothing.
    Press(At(20, 20));
    MoveTo(At(120, 120));
    ASSERT_EQ(m_pController->GetState(), CODController::kRubberBand);
    m_pController->SetState(CODController::kSelectReady);
    ExpectNoTrace();
    Release(At(120, 120));
    EXPECT_TRUE(Selection().empty());
}

TEST_F(Controller, DraggingACornerHandleResizesThroughOutlines)
{
    Click(At(75, 70));
    Repaint();
    const QImage before = m_window.Image();
    const CRect rc = m_pA->GetBounds();
    // A press on a handle only prepares the resize; the moves that follow start it.
    Press(At(rc.right, rc.bottom));
    EXPECT_EQ(m_pController->GetState(), CODController::kResizePending);
    MoveTo(At(rc.right + 20, rc.bottom + 10));
    // The pointer ends one full width to the right of the corner and level with it, so the width
    // doubles from 50 to 100 while the height stays at 40.
    MoveTo(At(rc.right + rc.Width(), rc.bottom));
    EXPECT_EQ(m_pA->GetBounds(), rc);
    m_window.Paint();
    EXPECT_FALSE(before == m_window.Image());
    Release(At(rc.right + rc.Width(), rc.bottom));
    // The width may be off by a little from scaling and rounding, whereas the height and the top
    // left corner, which the drag does not touch, have to match exactly.
    EXPECT_NEAR(m_pA->GetBounds().Width(), 2 * rc.Width(), 2);
    EXPECT_EQ(m_pA->GetBounds().Height(), rc.Height());
    EXPECT_EQ(m_pA->GetBounds().TopLeft(), rc.TopLeft()) << "anchored at the opposite corner";
    ExpectNoTrace();
}

TEST_F(Controller, AProportionalResizeThatWouldLeaveTheModelEndsWithTheLastFactorsThatFitted)
{
    // 80 wide and 80 high about the middle (340, 50), with only 10 units between its top and the
    // model's edge. That gap is what limits the proportional growth below.
    CODRectComponent* pTall = AddRect(CRect(300, 10, 380, 90));
    CODEditProperties edit(OD_PROP_EDIT);
    edit.SetCanStretch(FALSE);
    pTall->SetProperty(&edit);
    Repaint();
    Click(At(340, 50));
    Press(At(380, 90));
    MoveTo(At(384, 90));
    // The width would become 88, a factor of 1.1. Half of the new height is 44, which puts the top
    // at 50 - 44 = 6, still inside.
    MoveTo(At(388, 90)); // 1.1 both ways about the middle still fits
    EXPECT_EQ(m_pController->GetState(), CODController::kResizing);
    // Here 120 / 80 = 1.5 gives a half height of 60 and a top at -10. The resize ends during this
    // move, without waiting for the button, and keeps the 88 by 88 of the move before.
    MoveTo(At(420, 90)); // 1.5 would reach above the model's top
    EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady) << "the gesture ended at once";
    EXPECT_EQ(GetCapturedController(), nullptr);
    // The gesture is already over, so this release must not resize a second time.
    Release(At(420, 90));
    EXPECT_NEAR(pTall->GetBounds().Width(), 88, 1);
    EXPECT_NEAR(pTall->GetBounds().Height(), 88, 1);
    ExpectNoTrace();
}

TEST_F(Controller, UndoAndRedoMakeTheSelectionFollowTheCommand)
{
    CODComponentSet ab;
    ab.Add(m_pA);
    ab.Add(m_pB);
    CODCommand* pGroup = m_pController->DoGroup(&ab);
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(Selection().size(), 1u);
    // Kept to check after the redo that the very same container is selected again, not a new one.
    // The size is asserted first because an empty list has no element 0.
    CODComponent* pContainer = Selection()[0];
    EXPECT_EQ(pContainer->GetChildCount(), 2);
    Command(kUndo);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA, m_pB })) << "the former members";
    Command(kRedo);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { pContainer }));
    // Leaves A, B and C ungrouped for the parts that follow.
    Command(kUndo);

    auto* pNew = new CODRectComponent;
    pNew->Create(400, 50, 450, 90);
    ASSERT_NE(m_pController->DoInsertComponent(pNew, TRUE), nullptr);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { pNew }));
    Command(kUndo);
    EXPECT_TRUE(Selection().empty()) << "an undone insert is no longer selected";

    CODComponentSet c;
    c.Add(m_pC);
    // C is selected first, so that the empty selection after the delete is an effect of the
    // command.
    Click(At(275, 170));
    ASSERT_NE(m_pController->DoDelete(&c), nullptr);
    EXPECT_TRUE(Selection().empty());
    Command(kUndo);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pC }));
    // Without a set there is nothing to delete and no command is made.
    EXPECT_EQ(m_pController->DoDelete(nullptr), nullptr);
}

TEST_F(Controller, PurgingAnImageDropsTheCommandsThatConcernedOnlyItAndKeepsTheOthers)
{
    auto* pImage = new CODImageComponent;
    SECDib picture;
    picture.Create(2, 2, 24);
    ASSERT_TRUE(pImage->LoadFromImage(&picture, FALSE, 0));
    m_window.m_model.AppendChild(pImage);
    CODComponentSet image, both;
    image.Add(pImage);
    both.Add(pImage);
    both.Add(m_pA);
    const CRect a = m_pA->GetBounds();
    // Builds a history of three moves: the image alone, the image with A, and the image alone
    // again. The undo below puts the third on the redo side, so that the purge has something to
    // drop on both sides.
    ASSERT_NE(m_pController->DoMove(&image, 5, 0), nullptr);
    ASSERT_NE(m_pController->DoMove(&both, 0, 7), nullptr);
    ASSERT_NE(m_pController->DoMove(&image, 3, 0), nullptr);
    m_window.m_model.Undo();

    CODComponentSet doomed;
    // C is in the set too but is not an image. It must stay both in the set and in the model,
    // while the image leaves both.
    doomed.Add(pImage);
    doomed.Add(m_pC);
    m_pController->PurgeFromHistory(&doomed);
    EXPECT_EQ(doomed.GetCount(), 1) << "the image left the collection";
    EXPECT_EQ(doomed.GetAt(0), m_pC);
    EXPECT_EQ(m_window.m_model.GetChildCount(), 3) << "the image left the model";
    EXPECT_FALSE(m_window.m_model.CanRedo()) << "the command of the image alone is gone";
    // The shared move is the only command left. Undoing it takes A back up by 7, and the next undo
    // finds nothing, because the first move of the image alone was dropped as well.
    EXPECT_NE(m_window.m_model.Undo(), nullptr);
    EXPECT_EQ(m_pA->GetBounds(), a) << "the command it shared with A stays";
    EXPECT_EQ(m_window.m_model.Undo(), nullptr);
}

TEST_F(Controller, TabStopsSelectTheNextAndPreviousInTabOrder)
{
    int nTab = 3;
    // The casts give the list a single element type. Counting down numbers A 3, B 2 and C 1, the
    // reverse of their order in the model, so following child order instead of the tab index would
    // fail.
    for (CODComponent* pComp : { (CODComponent*)m_pA, (CODComponent*)m_pB, (CODComponent*)m_pC }) {
        CODBoolProperty stop(OD_PROP_TABSTOP, TRUE);
        CODIntProperty index(OD_PROP_TABINDEX, nTab--);
        pComp->SetProperty(&stop);
        pComp->SetProperty(&index);
    }
    Click(At(175, 70)); // B, tab index 2
    // Forward from B at 2 comes A at 3, and past the highest it goes round to C at 1. The last
    // command goes backwards from C, round the other way to A.
    Command(44593);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
    Command(44593);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pC })) << "round to the lowest";
    Command(44594);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
}

// A component that records the focus it is given.
class CFocusRect : public CODRectComponent {
public:
    // The base class version is not called, so the count is the only effect. That makes it
    // possible to tell exactly which component was given the focus and how often.
    int SetFocus() override
    {
        ++m_nFocused;
        return TRUE;
    }
    int m_nFocused = 0;
};

TEST_F(Controller, OutsideDesignModeTabStopsGiveTheFocusAndLeaveTheSelectionAlone)
{
    std::vector<CFocusRect*> stops;
    // The indices are out of order on purpose: stops[1] has the lowest, 2, and stops[2] the
    // highest, 9. The index also sets the position, so the three do not overlap.
    for (int nTab : { 5, 2, 9 }) {
        auto* pStop = new CFocusRect;
        pStop->Create(300 + 20 * nTab, 200, 310 + 20 * nTab, 210);
        m_window.m_model.AppendChild(pStop); // (joining the model numbers it in the tab order)
        CODBoolProperty stop(OD_PROP_TABSTOP, TRUE);
        // Has to be set after the component has joined the model, which would otherwise replace it
        // with a number of its own.
        CODIntProperty index(OD_PROP_TABINDEX, nTab);
        pStop->SetProperty(&stop);
        pStop->SetProperty(&index);
        stops.push_back(pStop);
    }
    // A selection made before leaving design mode gives the last check something that could be
    // lost.
    Click(At(75, 70));
    m_window.m_model.SetDesignMode(FALSE);
    Command(44593);
    EXPECT_EQ(stops[1]->m_nFocused, 1) << "with no window focused, the lowest tab index";
    Command(44594);
    EXPECT_EQ(stops[2]->m_nFocused, 1) << "backwards, the highest";
    EXPECT_EQ(stops[0]->m_nFocused, 0);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA })) << "the selection is not touched";

    // Back in design mode the tab anchor was cleared: Tab starts again from the lowest.
    m_window.m_model.SetDesignMode(TRUE);
    Command(44593);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { stops[1] }));
}

TEST_F(Controller, ALinkDrawnThroughTheFactoryLeavesTheSelectionAlone)
{
    Click(At(75, 70));
    CArray<CPoint, CPoint> points;
    points.Add(CPoint(300, 300));
    points.Add(CPoint(400, 350));
    // All four optional arguments are null, so the link runs freely between the two points. Unlike
    // an inserted component, it does not become the selection, though it does join the model as
    // the fourth child.
    ASSERT_NE(m_pController->DoCreateLink(points, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
    EXPECT_EQ(m_window.m_model.GetChildCount(), 4);
}

TEST_F(Controller, FreeRotationTurnsThroughOutlinesAndUndoesInOneStep)
{
    Command(kFreeRotate);
    EXPECT_EQ(m_pController->GetState(), CODController::kRotateReady);
    EXPECT_EQ(Query(kFreeRotate).m_nChecked, 1);
    Click(At(75, 70));
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA }));
    EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady) << "a click without a turn ends rotating";

    // Has to be sent again, because the click without a turn went back to the select state.
    Command(kFreeRotate);
    Repaint();
    const QImage before = m_window.Image();
    const CRect a = m_pA->GetBounds(); // 50 wide, 40 high, centred on (75, 70)
    Press(At(90, 70));
    // This first move sets the direction from which the turn is measured, so the press point
    // itself does not count.
    MoveTo(At(91, 70)); // the turn is measured from the first move, straight right of the centre
    MoveTo(At(88, 80));
    // (75, 98) lies straight below the centre, and with y growing downwards that is 90 degrees
    // clockwise from straight right. A's 50 by 40 therefore becomes 40 by 50.
    MoveTo(At(75, 98)); // a quarter turn about the centre
    EXPECT_EQ(m_pController->GetState(), CODController::kRotating);
    EXPECT_EQ(m_pController->GetCurrentCursor(), ProgramCursor(CODController::kCursorRotating));
    EXPECT_EQ(m_pA->GetBounds(), a) << "nothing turns before the button comes up";
    m_window.Paint();
    EXPECT_FALSE(before == m_window.Image()) << "the outline shows";
    Release(At(75, 98));
    EXPECT_EQ(m_pController->GetState(), CODController::kRotateReady) << "free rotate stays on";
    const CRect turned = m_pA->GetBounds();
    EXPECT_NEAR(turned.Width(), a.Height(), 1);
    EXPECT_NEAR(turned.Height(), a.Width(), 1);
    EXPECT_NEAR(turned.CenterPoint().x, a.CenterPoint().x, 1);
    ExpectNoTrace();

    Command(kUndo);
    EXPECT_EQ(m_pA->GetBounds(), a);
    Command(kRedo);
    EXPECT_EQ(m_pA->GetBounds(), turned);
}

TEST_F(Controller, AngleSnapTurnsByWholeFifteenDegreesAlsoAcrossTheUpwardDirection)
{
    m_pViewport->m_bAngleSnap = TRUE;
    Command(kFreeRotate);
    // The click selects A but also ends rotating, so the command is sent once more. After that the
    // tool stays armed through the drags below.
    Click(At(75, 70));
    Command(kFreeRotate);
    // About A's centre (75, 70); the turn is measured from the first move.
    struct Case {
        const char* name;
        QPoint from, first, to;
        int nAngle;
    };
    // Angles are in tenths of a degree, and what exceeds whole steps of fifteen is dropped. 93
    // across and 37 down is about 21.7 degrees, which gives 15. From 26.6 degrees left of upward
    // to 26.6 right of it is about 53.1, which gives 45 even though 60 is nearer.
    const Case cases[] = {
        { "22 degrees clockwise", At(90, 70), At(91, 70), At(75 + 93, 70 + 37), 150 },
        { "22 degrees anticlockwise", At(90, 70), At(91, 70), At(75 + 93, 70 - 37), -150 },
        // From up and left to up and right: 53 degrees clockwise, not a turn of nearly all the way round.
        { "across the upward direction", At(70, 60), At(65, 50), At(80, 60), 450 },
    };
    CODComponentSet a;
    a.Add(m_pA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect before = m_pA->GetBounds();
        Drag({ c.from, c.first, c.to });
        const CRect turned = m_pA->GetBounds();
        // If the drag had turned nothing, the comparison with the factory's result would say
        // little about snapping.
        EXPECT_NE(turned, before);
        Command(kUndo);
        ASSERT_EQ(m_pA->GetBounds(), before);
        // The expected bounds come from turning A by the exact angle through the command factory,
        // which avoids working out rounded bounds by hand. The drag is undone first, so both turns
        // start from the same bounds.
        ASSERT_NE(m_pController->DoRotate(&a, c.nAngle), nullptr);
        EXPECT_EQ(turned, m_pA->GetBounds()) << "turned by " << c.nAngle;
        Command(kUndo);
    }
}

TEST_F(Controller, ADragNearTheEdgeScrollsTheViewAndTheOutlineStaysUnderThePointer)
{
    m_pViewport->SetMagnification(200, 200);
    // Steps of 50 pixels every 10 milliseconds. At 200 percent a step is 25 logical units, so the
    // 100 units waited for below take four steps.
    m_pController->SetAutoScroll(20, 50, 10, 1001);
    Repaint();
    const CRect a = m_pA->GetBounds();
    Click(At(75, 70));
    const QPoint edge(m_pViewport->GetBounds().right - 5, At(75, 70).y());
    Press(At(75, 70));
    MoveTo(At(85, 70));
    // From here on the pointer rests and no more mouse events arrive. The scrolling depends on a
    // timer, which fires only while the event loop runs.
    MoveTo(edge);
    const int nLeftBefore = m_pViewport->GetLogBounds().left;
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_pViewport->GetLogBounds().left >= nLeftBefore + 100; }))
        << "the view scrolls while the pointer rests near the edge";
    Release(edge);
    CPoint ptRelease(edge.x(), edge.y());
    // Converted after the scrolling, because the same pixel now lies over a different part of the
    // diagram. The distance moved is measured from 75, where A was grabbed.
    m_pViewport->DPtoLPPoints(&ptRelease, 1);
    EXPECT_EQ(m_pA->GetBounds().left, a.left + (ptRelease.x - 75))
        << "moved to where the pointer is over the diagram now, in logical units whatever the zoom";
    ExpectNoTrace();

    // At the end of the scroll range nothing further happens.
    m_pViewport->ScrollTo(100000, 0);
    const CRect rcEnd = m_pViewport->GetLogBounds();
    Press(At(175, 70));
    MoveTo(At(185, 70));
    MoveTo(edge);
    // The condition is never met, so the loop runs for its full 100 milliseconds, long enough for
    // several steps if any were still taken.
    RunEventLoopUntil([] { return false; }, 100);
    EXPECT_EQ(m_pViewport->GetLogBounds(), rcEnd);
    Release(edge);
}

// Each auto-scroll step moves the view by the step on the screen, whatever the zoom.
TEST_F(Controller, AutoScrollStepsAreAsLongOnTheScreenAtEveryZoom)
{
    m_pController->SetAutoScroll(20, 10, 500, 1001); // a step each half second: one before the check
    for (int nPercent : { 50, 200 }) {
        SCOPED_TRACE(nPercent);
        m_pViewport->SetMagnification(nPercent, nPercent);
        // Goes back to the start of the range, since the round before left the view scrolled and
        // there must be room for a step.
        m_pViewport->ScrollTo(-100000, -100000);
        Repaint();
        Click(At(75, 70));
        const QPoint edge(m_pViewport->GetBounds().right - 5, At(75, 70).y());
        Press(At(75, 70));
        MoveTo(At(85, 70));
        MoveTo(edge);
        const int nLeft = m_pViewport->GetLogBounds().left;
        // Returns at the first change of the view. The half second until the next step leaves time
        // to release the button before a second one could add to the distance.
        ASSERT_TRUE(RunEventLoopUntil([&] { return m_pViewport->GetLogBounds().left != nLeft; }));
        Release(edge);
        // The distance is in logical units and is turned into pixels: at 50 percent 20 units make
        // 10 pixels, at 200 percent 5 units do.
        CSize step(m_pViewport->GetLogBounds().left - nLeft, 0);
        m_pViewport->LPtoDPSize(step);
        EXPECT_EQ(step.cx, 10) << "pixels";
        Command(kUndo);
    }
}

TEST_F(Controller, AFreePortMovedOntoAnotherLinksUpAndOneUndoTakesBothBack)
{
    CODSymbolComponent* pLeft = MakeBox(CRect(50, 200, 100, 240));
    CODSymbolComponent* pRight = MakeBox(CRect(250, 200, 300, 240));
    // One port sits on the right edge of the left box and the other on the left edge of the right
    // box, 150 units apart at the same height.
    CODCirclePort* pOut = AddPortAt(pLeft, CPoint(100, 220));
    CODCirclePort* pIn = AddPortAt(pRight, CPoint(250, 220));
    m_window.m_model.AppendChild(pLeft);
    m_window.m_model.AppendChild(pRight);
    Repaint();
    const int nChildren = m_window.m_model.GetChildCount();
    const CRect left = pLeft->GetBounds();

    Click(At(75, 220));
    ASSERT_EQ(Selection(), (std::vector<CODComponent*> { pLeft }));
    // The box moves by 150 across and 1 down, which brings its port to (250, 221), one unit below
    // the other port. The box keeps exactly this offset; linking does not pull it into line.
    Drag({ At(75, 220), At(120, 220), At(225, 221) }); // the port lands within the tolerance of the other
    EXPECT_EQ(pLeft->GetBounds(), left + CPoint(150, 1));
    ASSERT_EQ(m_window.m_model.GetChildCount(), nChildren + 1) << "a link joins the two ports";
    EXPECT_EQ(ConnectionCount(pLeft), 1);
    EXPECT_EQ(ConnectionCount(pRight), 1);
    (void)pOut;
    (void)pIn;

    Command(kUndo);
    EXPECT_EQ(pLeft->GetBounds(), left) << "the move and the link go back together";
    EXPECT_EQ(m_window.m_model.GetChildCount(), nChildren);
    EXPECT_EQ(ConnectionCount(pLeft), 0);
    // With nothing left to undo, the move and the link must have been a single step. Appending the
    // boxes directly to the model put nothing into the history.
    EXPECT_FALSE(m_window.m_model.CanUndo());
    Command(kRedo);
    EXPECT_EQ(m_window.m_model.GetChildCount(), nChildren + 1);
    EXPECT_EQ(pLeft->GetBounds(), left + CPoint(150, 1));

    // A port dropped on nothing links nothing.
    Command(kUndo);
    // This time the port ends at (175, 260), far from the other one, so the box moves and the
    // number of children stays the same.
    Drag({ At(75, 220), At(120, 220), At(150, 260) });
    EXPECT_EQ(m_window.m_model.GetChildCount(), nChildren);
}

TEST_F(Controller, HoveringShowsTheCursorOfWhatLiesUnderThePointer)
{
    // Handles belong to a selected component. With A selected, from (50, 50) to (100, 90), the
    // handle cases below lie on its corners and on the middles of its sides.
    Click(At(75, 70));
    struct Case {
        const char* name;
        int nState;
        QPoint at;
        HCURSOR hCursor;
    };
    const Case cases[] = {
        { "a movable component", CODController::kSelectReady, At(175, 70), ProgramCursor(1023) },
        { "a rotatable component while rotating", CODController::kRotateReady, At(175, 70), ProgramCursor(1014) },
        { "the bottom-right handle", CODController::kSelectReady, At(100, 90), LoadCursor(nullptr, IDC_SIZENWSE) },
        { "the top-right handle", CODController::kSelectReady, At(100, 50), LoadCursor(nullptr, IDC_SIZENESW) },
        { "the top-middle handle", CODController::kSelectReady, At(75, 50), LoadCursor(nullptr, IDC_SIZENS) },
        { "the left-middle handle", CODController::kSelectReady, At(50, 70), LoadCursor(nullptr, IDC_SIZEWE) },
        { "nothing", CODController::kSelectReady, At(350, 250), LoadCursor(nullptr, IDC_ARROW) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cursors that both failed to load would compare equal, so a null one is ruled out
        // first.
        ASSERT_NE(c.hCursor, nullptr);
        Command(c.nState == CODController::kRotateReady ? kFreeRotate : kSelect);
        // A move with no button down, which makes it hovering and not a drag.
        SendMouse(m_window.Widget(), QEvent::MouseMove, c.at, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(m_pController->GetCurrentCursor(), c.hCursor);
    }

    // The window asks for the cursor: the current one is shown while the pointer is in the viewport.
    CWnd* pWnd = m_pViewport->GetWindow();
    CPoint inside(30, 30);
    pWnd->ClientToScreen(&inside);
    // Moving the pointer queues window-system moves to whatever window lies under it when they are handled:
    // they are handled here, and the pointer goes back where it was, so that no later test's window gets them.
    struct PointerKeeper {
        CPoint at;
        PointerKeeper() { GetCursorPos(&at); }
        ~PointerKeeper()
        {
            SetCursorPos(at.x, at.y);
            QCoreApplication::processEvents();
        }
    } keeper;
    SetCursorPos(inside.x, inside.y);
    // Clears the cursor, so that the check below can succeed only if the message has set it.
    SetCursor(nullptr);
    // Names the window itself as the one under the pointer, with a client area hit and a mouse
    // move as the cause, as the system does when it asks for a cursor.
    pWnd->SendMessage(WM_SETCURSOR, WPARAM(pWnd->GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), m_pController->GetCurrentCursor());
}

TEST_F(Controller, ToolCommandsArmTheirStateWithTheirCursorAndTickWhileArmed)
{
    struct Case {
        UINT nId;
        int nState;
        UINT nCursor; // 0: the arrow
    };
    const Case cases[] = {
        { 44524, CODController::kRectReady, 1022 }, { 44518, CODController::kLineReady, 1022 },
        { 44522, CODController::kPolylineReady, 1022 }, { 44521, CODController::kPolygonReady, 1022 },
        { 44520, CODController::kPolycurveReady, 1022 }, { 44514, CODController::kClosedCurveReady, 1022 },
        { 44516, CODController::kEllipseReady, 1022 }, { 44526, CODController::kPlaceText, 1018 },
        { 44523, CODController::kPlacePort, 1019 }, { 44553, CODController::kZoomReady, 1015 },
        { 44545, CODController::kPanReady, 1013 }, { kSelect, CODController::kSelectReady, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        Command(c.nId);
        EXPECT_EQ(m_pController->GetState(), c.nState);
        EXPECT_EQ(m_pController->GetCurrentCursor(), c.nCursor ? ProgramCursor(c.nCursor) : LoadCursor(nullptr, IDC_ARROW));
        const CCommandState state = Query(c.nId);
        EXPECT_TRUE(state.m_bEnabled);
        EXPECT_EQ(state.m_nChecked, 1);
        // Another tool must have lost its tick. For the select command itself the rectangle tool
        // is asked instead, as a command cannot be compared with itself.
        EXPECT_EQ(Query(c.nId == kSelect ? 44524 : kSelect).m_nChecked, 0);
    }
    // No component was clicked or made in this test, so the selection is empty.
    EXPECT_FALSE(Query(kFreeRotate).m_bEnabled) << "nothing selected to turn";

    // A right click gives up placing a text; outside design mode no tool is enabled.
    Command(44526);
    SendMouse(m_window.Widget(), QEvent::MouseButtonPress, At(300, 250), Qt::RightButton, Qt::RightButton);
    SendMouse(m_window.Widget(), QEvent::MouseButtonRelease, At(300, 250), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
    // Comes last, as it disables the tools for the rest of the test, the select command included.
    m_window.m_model.SetDesignMode(FALSE);
    EXPECT_FALSE(Query(44524).m_bEnabled);
    EXPECT_FALSE(Query(kSelect).m_bEnabled);
}

TEST_F(Controller, TheContextMenuOffersTheViewportOrTheComponentPopup)
{
    // One method returns both menus and chooses by the selection: nothing is selected yet, so this
    // is the viewport's.
    CMenu* pPopup = m_pController->GetContextMenu();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetMenuItemID(0), 57635u);
    EXPECT_EQ(pPopup->GetMenuItemID(4), 44544u) << "Page Bounds: the viewport popup";
    Click(At(75, 70));
    pPopup = m_pController->GetContextMenu();
    ASSERT_NE(pPopup, nullptr);
    // The item at the end tells the two popups apart, and counting from the end keeps the check
    // valid when items are added before it.
    const int nLast = pPopup->GetMenuItemCount() - 1;
    EXPECT_EQ(pPopup->GetMenuItemID(nLast), 44546u) << "Properties: the component popup";
}

TEST_F(Controller, CreateRegistersThePrivateClipboardFormat)
{
    EXPECT_NE(m_pController->GetClipboardFormat(), 0u);
    // Registering a name that is already known returns the same number, so the test can ask for it
    // independently. A failed registration gives 0, which the line above excludes.
    EXPECT_EQ(m_pController->GetClipboardFormat(), RegisterClipboardFormat("Zuverozoz Izuvu"));
}

TEST_F(Controller, DrawingToolsMakeTheirComponentUndoablyAndAClickKeepsTheToolArmed)
{
    struct Case {
        const char* name;
        UINT nId;
        int nReady;
        std::vector<QPoint> path; // a single point: a click
        // The lambdas in the table capture nothing and therefore convert to plain function
        // pointers. Each tests the kind with a dynamic_cast, which also accepts derived classes.
        bool (*isKind)(CODComponent*);
        CRect rcExpected; // empty: only the kind and where the click was are checked
    };
    const Case cases[] = {
        { "rectangle", 44524, CODController::kRectReady, { At(320, 200), At(330, 210), At(370, 260) },
            [](CODComponent* p) { return dynamic_cast<CODRectComponent*>(p) != nullptr; }, CRect(320, 200, 370, 260) },
        { "ellipse", 44516, CODController::kEllipseReady, { At(370, 260), At(360, 250), At(320, 200) },
            [](CODComponent* p) { return dynamic_cast<CODEllipseComponent*>(p) != nullptr; }, CRect(320, 200, 370, 260) },
        { "line", 44518, CODController::kLineReady, { At(320, 200), At(330, 210), At(370, 200) },
            [](CODComponent* p) { return dynamic_cast<CODLineComponent*>(p) != nullptr; }, CRect(320, 200, 370, 200) },
        { "text", 44526, CODController::kSelectReady, { At(340, 230) },
            [](CODComponent* p) { return dynamic_cast<CODTextComponent*>(p) != nullptr; }, CRect() },
        { "port", 44523, CODController::kSelectReady, { At(340, 230) },
            [](CODComponent* p) { return dynamic_cast<CODCirclePort*>(p) != nullptr; }, CRect() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int nChildren = m_window.m_model.GetChildCount();
        Command(c.nId);
        // The text and the port are placed by a click, so trying a click first would already make
        // one.
        if (c.path.size() > 1) {
            Click(c.path.front());
            EXPECT_EQ(m_pController->GetState(), c.nReady) << "a click without a drag draws nothing";
            EXPECT_EQ(m_window.m_model.GetChildCount(), nChildren);
        }
        Drag(c.path);
        ASSERT_EQ(m_window.m_model.GetChildCount(), nChildren + 1);
        CODComponent* pMade = m_window.m_model.GetChild(nChildren);
        EXPECT_TRUE(c.isKind(pMade));
        // IsRectNull is true only when all four sides are 0. The line's rectangle has no height
        // but is not null, so its sides are still compared; a test for emptiness would skip it.
        if (!c.rcExpected.IsRectNull()) {
            const CRect rc = pMade->GetBounds();
            EXPECT_NEAR(rc.left, c.rcExpected.left, 2);
            EXPECT_NEAR(rc.top, c.rcExpected.top, 2);
            EXPECT_NEAR(rc.right, c.rcExpected.right, 2);
            EXPECT_NEAR(rc.bottom, c.rcExpected.bottom, 2);
        } else
            EXPECT_TRUE(pMade->GetBounds().PtInRect(CPoint(340, 230)) || pMade->GetBounds().TopLeft() == CPoint(340, 230));
        // A finished shape goes back to selecting, unlike the click without a drag above, which
        // left the tool armed.
        EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
        EXPECT_EQ(Selection(), (std::vector<CODComponent*> { pMade })) << "the new component is selected";
        ExpectNoTrace();
        Command(kUndo);
        EXPECT_EQ(m_window.m_model.GetChildCount(), nChildren);
    }
}

TEST_F(Controller, TheZoomToolZoomsAboutAClickAndToADraggedRectangleAndThePanToolDragsTheDrawing)
{
    Command(44553);
    Click(At(100, 100));
    EXPECT_GT(m_pViewport->GetMagnification().cx, 100) << "a click zooms in";
    EXPECT_EQ(m_pController->GetState(), CODController::kZoomReady);
    SendMouse(m_window.Widget(), QEvent::MouseButtonPress, QPoint(100, 100), Qt::RightButton, Qt::RightButton);
    SendMouse(m_window.Widget(), QEvent::MouseButtonRelease, QPoint(100, 100), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(m_pViewport->GetMagnification().cx, 100) << "a right click zooms out again";
    const int nBefore = m_pViewport->GetMagnification().cx;
    // The rectangle is 60 high but only 3 wide, and being narrow one way is enough to be taken as
    // a click, which zooms in.
    Drag({ QPoint(100, 100), QPoint(102, 130), QPoint(103, 160) }); // narrower than 5 units: a click
    EXPECT_GT(m_pViewport->GetMagnification().cx, nBefore);
    EXPECT_EQ(m_pController->GetState(), CODController::kZoomReady);
    ExpectNoTrace();

    // The magnification is set back to 100, so that the factor reached depends on the dragged
    // rectangle alone.
    m_pViewport->SetMagnification(100, 100);
    // 100 by 75 pixels being a quarter of the view each way, filling the view with it needs about
    // 400 percent. The limit of 390 leaves room for rounding.
    Drag({ QPoint(20, 20), QPoint(60, 60), QPoint(120, 95) }); // a quarter of the view each way
    EXPECT_GE(m_pViewport->GetMagnification().cx, 390) << "zoomed to the rectangle";

    m_pViewport->SetMagnification(100, 100);
    // Scrolls away from the origin first, so that the view has room to move.
    m_pViewport->ScrollTo(200, 200);
    const CRect rcBefore = m_pViewport->GetLogBounds();
    Command(44545);
    // The pointer goes 50 left and 30 up. For the drawing to follow it, the visible part has to
    // shift the opposite way, by (50, 30), and at 100 percent pixels and logical units are the
    // same.
    Drag({ QPoint(200, 200), QPoint(190, 195), QPoint(150, 170) });
    EXPECT_EQ(m_pViewport->GetLogBounds(), rcBefore + CPoint(50, 30)) << "the drawing followed the pointer";
    EXPECT_EQ(m_pController->GetState(), CODController::kPanReady);
}

} // namespace
