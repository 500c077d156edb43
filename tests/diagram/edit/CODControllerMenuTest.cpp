// The diagram window's menu commands sent through the window's command routing: which are enabled in
// which situation, what each does to the model and the view, and that each change is one undoable step.
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/edit/commands/MvcTransactionModel.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/diagram/edit/ControllerTestSupport.h"

#include <string>

namespace {

enum : UINT {
    kAlignBottom = 44500,
    kAlignCenter = 44501,
    kAlignLeft = 44502,
    kAlignMiddle = 44503,
    kAlignRight = 44504,
    kAlignTop = 44505,
    kAngleSnap = 44506,
    kSendToBack = 44507,
    kSendBackward = 44508,
    kEditVertices = 44528,
    kFlipHorizontal = 44529,
    kFlipVertical = 44530,
    kBringForward = 44531,
    kBringToFront = 44533,
    kGrid = 44534,
    kGridProperties = 44535,
    kGroup = 44536,
    kNudgeDown = 44540,
    kNudgeLeft = 44541,
    kNudgeRight = 44542,
    kNudgeUp = 44543,
    kPageBounds = 44544,
    kRotateLeft = 44547,
    kRotateRight = 44548,
    kSnap = 44549,
    kUngroup = 44550,
    kComponents = 44552,
    kZoom100 = 44554,
    kZoom200 = 44555,
    kZoom50 = 44556,
    kZoom75 = 44557,
    kZoomCustom = 44558,
    kZoomToFit = 44560,
    kZoomNormal = 44561,
    kZoomToSelection = 44563,
    kMeasurements = 44564,
    kExport = 44565,
    kSpaceAcross = 44566,
    kSpaceDown = 44567,
    kSameWidth = 44568,
    kSameHeight = 44569,
    kSameSize = 44570,
    kPageSetup = 57605,
    kDelete = 57632,
};

// The rectangle as text, for the failure messages.
std::string Text(const CRect& rc)
{
    return testing::PrintToString(std::vector<LONG> { rc.left, rc.top, rc.right, rc.bottom });
}

// All three flags go off together, so the component is refused for moving, turning and flipping
// alike once the model is out of design mode.
void Lock(CODComponent* pComp)
{
    CODEditProperties edit(OD_PROP_EDIT);
    edit.SetCanMove(FALSE);
    edit.SetCanRotate(FALSE);
    edit.SetCanScale(FALSE);
    pComp->SetProperty(&edit);
}

// A test selects, sends a command, compares bounds or undo steps, and mostly undoes the command
// again, so that the next case starts from the same layout.
class ControllerMenu : public Controller {
protected:
    // What the menu shows for the command, asked through the view's routing.
    CCommandState Shown(UINT nId)
    {
        CCommandState state;
        state.m_nID = nId;
        // With this code the routing reaches the command's update handler and not the command
        // itself, so asking does not run it.
        m_window.View()->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state;
    }
    // The command as a menu sends it: refused by the window when its rule fails.
    void Send(UINT nId) { m_window.View()->SendMessage(WM_COMMAND, nId); }
    // A command that changes the model adds one and Undo takes it off again, so 0 or an unchanged
    // count shows that no step was recorded.
    int UndoSteps() { return m_window.m_model.GetTransactionModel()->GetUndoStack().GetElementCount(); }
    // The order of the list is the order of selection. It matters for aligning, spacing and
    // sizing, where the last one selected is the one the others follow.
    void Select(std::initializer_list<CODComponent*> comps)
    {
        m_pController->ClearSelection();
        for (CODComponent* pComp : comps)
            m_pController->AddToSelection(pComp);
    }
};

TEST_F(ControllerMenu, EachCommandIsEnabledByItsRuleInEachSituation)
{
    // One character a situation: '+' enabled, '-' disabled.
    struct Situation {
        const char* name;
        std::function<void()> set;
    };
    // Nothing is reset between situations. A and B stay selected from the third one on, the fifth
    // lifts the read-only state before it ends design mode, and the sixth only adds the locks.
    const Situation situations[] = {
        { "nothing selected", [&] { Select({}); } },
        { "one selected", [&] { Select({ m_pA }); } },
        { "two selected",
            [&] {
                Select({ m_pA, m_pB });
            } },
        { "a read-only model", [&] { m_window.m_model.SetEditReadOnly(TRUE); } },
        { "out of design mode",
            [&] {
                m_window.m_model.SetEditReadOnly(FALSE);
                m_window.m_model.SetDesignMode(FALSE);
            } },
        { "out of design mode, both locked",
            [&] {
                Lock(m_pA);
                Lock(m_pB);
            } },
    };
    struct Row {
        UINT nId;
        const char* expected;
    };
    // Column by column, "-++++-" for Rotate Left means: refused without a selection, offered for
    // one and for two components, also in a read-only model and out of design mode while A and B
    // are unlocked, and refused once both are locked. "-++---" for Bring to Front ends at the
    // read-only model.
    const Row rows[] = {
        // In design mode the move, arrange and rotate families need only the selection.
        { kRotateLeft, "-++++-" },
        { kRotateRight, "-++++-" },
        { kFlipHorizontal, "-++++-" },
        { kFlipVertical, "-++++-" },
        { kNudgeUp, "-++++-" },
        { kNudgeDown, "-++++-" },
        { kNudgeLeft, "-++++-" },
        { kNudgeRight, "-++++-" },
        { kAlignTop, "--+++-" },
        { kAlignMiddle, "--+++-" },
        { kAlignBottom, "--+++-" },
        { kAlignLeft, "--+++-" },
        { kAlignCenter, "--+++-" },
        { kAlignRight, "--+++-" },
        { kSpaceAcross, "--+++-" },
        { kSpaceDown, "--+++-" },
        { kSameWidth, "--+++-" },
        { kSameHeight, "--+++-" },
        { kSameSize, "--+++-" },
        { kBringToFront, "-++---" },
        { kSendToBack, "-++---" },
        { kBringForward, "-++---" },
        { kSendBackward, "-++---" },
        { kDelete, "-++---" },
        { kZoomToSelection, "-++---" },
        { kGroup, "--+---" },
        { kUngroup, "------" },
        { kEditVertices, "-+----" },
        { kZoom50, "++++--" },
        { kZoom75, "++++--" },
        { kZoom100, "++++--" },
        { kZoom200, "++++--" },
        { kZoomCustom, "++++--" },
        { kZoomToFit, "++++--" },
        { kZoomNormal, "------" },
        { kGrid, "++++--" },
        { kPageBounds, "++++--" },
        { kSnap, "+++---" },
        { kAngleSnap, "+++---" },
        { kGridProperties, "++++++" },
        { kComponents, "++++++" },
        { kMeasurements, "++++++" },
        { kPageSetup, "++++++" },
        { kExport, "++++++" },
    };
    // One string a command, grown by one character in each situation. The situations have to be
    // the outer loop because they build on each other and cannot be set up again for every
    // command.
    std::string seen[std::size(rows)];
    for (const Situation& situation : situations) {
        situation.set(); // each situation builds on the one before
        for (size_t i = 0; i < std::size(rows); ++i)
            seen[i] += Shown(rows[i].nId).m_bEnabled ? '+' : '-';
    }
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(seen[i], rows[i].expected) << "command " << rows[i].nId;
}

// In design mode every selected component takes part, whatever its own flags; outside it, the moving
// commands leave the locked components where they are, and run no command when none may move.
TEST_F(ControllerMenu, InDesignModeEverySelectedComponentMovesAndTurnsOutsideItOnlyThoseAllowed)
{
    Lock(m_pB);
    Select({ m_pA, m_pB, m_pC });
    const CRect a = m_pA->GetBounds(), b = m_pB->GetBounds(), c = m_pC->GetBounds();
    // Design mode comes first, and the undo at the end of each round puts the components back, so
    // both rounds start from a, b and c.
    for (BOOL bDesign : { TRUE, FALSE }) {
        SCOPED_TRACE(bDesign ? "design mode" : "out of design mode");
        m_window.m_model.SetDesignMode(bDesign);
        Send(kAlignTop); // aligns on C, the last selected
        EXPECT_EQ(m_pA->GetBounds(), a + CPoint(0, c.top - a.top));
        EXPECT_EQ(m_pB->GetBounds(), bDesign ? b + CPoint(0, c.top - b.top) : b) << "B is locked";
        // Out of design mode A and C may still move, so the command runs and leaves a step
        // although B stays behind.
        EXPECT_EQ(UndoSteps(), 1);
        Command(kUndo);
    }

    // B alone, locked: turned, flipped and nudged in design mode only.
    Select({ m_pB });
    // A quarter turn swaps width and height about the centre. A box (50, 50, 100, 90) has its
    // centre at (75, 70) and becomes 40 wide and 50 high, from (55, 45) to (95, 95). A flip leaves
    // the bounds of a rectangle as they are, so there only the undo step shows that it ran.
    struct Row {
        UINT nId;
        CRect expected; // in design mode
    } const rows[] = {
        { kRotateRight,
            CRect(CPoint(b.CenterPoint().x - b.Height() / 2, b.CenterPoint().y - b.Width() / 2),
                CSize(b.Height(), b.Width())) },
        { kFlipHorizontal, b },
        { kNudgeDown, b + CPoint(0, 1) },
    };
    for (const Row& row : rows) {
        for (BOOL bDesign : { TRUE, FALSE }) {
            SCOPED_TRACE(testing::Message() << row.nId << (bDesign ? " in design mode" : " out of design mode"));
            m_window.m_model.SetDesignMode(bDesign);
            EXPECT_EQ(Shown(row.nId).m_bEnabled, bDesign);
            // Sent even when it is disabled, so that the refusal itself is tested and not only
            // what the menu shows.
            Send(row.nId);
            EXPECT_EQ(UndoSteps(), bDesign ? 1 : 0) << "no command, not even an empty one";
            EXPECT_EQ(m_pB->GetBounds(), bDesign ? row.expected : b) << Text(m_pB->GetBounds());
            // Out of design mode no step was recorded, so there is nothing to undo.
            if (bDesign)
                Command(kUndo);
        }
    }
    m_window.m_model.SetDesignMode(TRUE);
    EXPECT_TRUE(Shown(kFreeRotate).m_bEnabled);
    // B is still selected and design mode is on, so only the read-only state can stop the
    // reordering.
    m_window.m_model.SetEditReadOnly(TRUE);
    Send(kBringToFront);
    EXPECT_EQ(UndoSteps(), 0) << "a read-only model is not reordered";
}

TEST_F(ControllerMenu, NudgeMovesOneUnitOrFiveWithShiftUpOnTheScreenWhicheverWayTheAxisPoints)
{
    struct Case {
        UINT nId;
        bool bShift;
        int nYDirection;
        CPoint offset; // logical
    };
    // Up and down are meant as seen on the screen. With y pointing up, Nudge Up adds to y, hence
    // (0, 1), and Nudge Down with Shift takes 5 off, hence (0, -5).
    const Case cases[] = {
        { kNudgeUp, false, 1, { 0, -1 } },
        { kNudgeDown, false, 1, { 0, 1 } },
        { kNudgeLeft, false, 1, { -1, 0 } },
        { kNudgeRight, false, 1, { 1, 0 } },
        { kNudgeRight, true, 1, { 5, 0 } },
        { kNudgeUp, true, 1, { 0, -5 } },
        { kNudgeUp, false, -1, { 0, 1 } },
        { kNudgeDown, true, -1, { 0, -5 } },
    };
    Select({ m_pA, m_pB });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nId << (c.bShift ? " with Shift" : "") << " y " << c.nYDirection);
        m_pViewport->SetYAxisDirection(c.nYDirection);
        // Shift is set either way: the key state is the last input's, whichever test sent it.
        if (c.bShift)
            SendKey(m_window.Widget(), QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        else
            SendKey(m_window.Widget(), QEvent::KeyRelease, Qt::Key_Shift);
        const CRect a = m_pA->GetBounds(), b = m_pB->GetBounds();
        // Compared as a difference, so the check does not depend on what the history already
        // holds.
        const int nSteps = UndoSteps();
        Send(c.nId);
        // Let go before the undo, so that neither the undo nor a later case runs with Shift held.
        if (c.bShift)
            SendKey(m_window.Widget(), QEvent::KeyRelease, Qt::Key_Shift);
        EXPECT_EQ(m_pA->GetBounds(), a + c.offset);
        EXPECT_EQ(m_pB->GetBounds(), b + c.offset);
        EXPECT_EQ(UndoSteps(), nSteps + 1);
        Command(kUndo);
        EXPECT_EQ(m_pA->GetBounds(), a);
    }
}

TEST_F(ControllerMenu, AlignSpaceAndSameSizeFollowTheLastSelectedAsOneUndoableStep)
{
    // A (50, 50, 100, 90), D (150, 50, 180, 110), C (250, 150, 300, 190); C is selected last.
    CODRectComponent* pD = AddRect(CRect(150, 50, 180, 110));
    struct Case {
        UINT nId;
        int nYDirection;
        CRect a, d; // afterwards
    };
    // D is 30 wide and 60 high, and C spans 250 to 300 across and 150 to 190 down. Align Bottom
    // puts D's lower edge on 190, so it starts at 130. Align Middle centres it on 170, from 140 to
    // 200; Align Center centres it on 275, from 260 to 290. The size commands keep the top left
    // corner and take over C's 50 by 40. Space Down finds 60 units between A's bottom at 90 and
    // C's top at 150; D fills them exactly, which leaves two gaps of 0.
    const Case cases[] = {
        { kAlignTop, 1, { 50, 150, 100, 190 }, { 150, 150, 180, 210 } },
        { kAlignBottom, 1, { 50, 150, 100, 190 }, { 150, 130, 180, 190 } },
        { kAlignMiddle, 1, { 50, 150, 100, 190 }, { 150, 140, 180, 200 } },
        { kAlignLeft, 1, { 250, 50, 300, 90 }, { 250, 50, 280, 110 } },
        { kAlignRight, 1, { 250, 50, 300, 90 }, { 270, 50, 300, 110 } },
        { kAlignCenter, 1, { 250, 50, 300, 90 }, { 260, 50, 290, 110 } },
        // With the y axis pointing up the screen's top is the model's bottom.
        { kAlignTop, -1, { 50, 150, 100, 190 }, { 150, 130, 180, 190 } },
        { kAlignBottom, -1, { 50, 150, 100, 190 }, { 150, 150, 180, 210 } },
        { kSameWidth, 1, { 50, 50, 100, 90 }, { 150, 50, 200, 110 } },
        { kSameHeight, 1, { 50, 50, 100, 90 }, { 150, 50, 180, 90 } },
        { kSameSize, 1, { 50, 50, 100, 90 }, { 150, 50, 200, 90 } },
        // Gaps of 50 and 70 become two of 60; the first and the last stay.
        { kSpaceAcross, 1, { 50, 50, 100, 90 }, { 160, 50, 190, 110 } },
        { kSpaceDown, 1, { 50, 50, 100, 90 }, { 150, 90, 180, 150 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nId << " y " << c.nYDirection);
        m_pViewport->SetYAxisDirection(c.nYDirection);
        // Selected again for each case with C at the end, since C is the component the others are
        // aligned on and sized by.
        Select({ m_pA, pD, m_pC });
        const CRect a = m_pA->GetBounds(), d = pD->GetBounds(), rcC = m_pC->GetBounds();
        Send(c.nId);
        EXPECT_EQ(Text(m_pA->GetBounds()), Text(c.a));
        EXPECT_EQ(Text(pD->GetBounds()), Text(c.d));
        // The component the others follow must itself stay where it is.
        EXPECT_EQ(Text(m_pC->GetBounds()), Text(rcC));
        Command(kUndo);
        EXPECT_EQ(Text(m_pA->GetBounds()), Text(a));
        EXPECT_EQ(Text(pD->GetBounds()), Text(d));
    }
}

TEST_F(ControllerMenu, RotateAndFlipTurnTheSelectionOnTheScreen)
{
    // A level line of length 60 with its centre at (130, 100). Its first vertex tells a right turn
    // from a left one and a flip from no flip, which the bounds of a rectangle could not.
    const POINT points[2] = { { 100, 100 }, { 160, 100 } };
    auto* pLine = new CODLineComponent;
    pLine->Create(points, 2);
    m_window.m_model.AppendChild(pLine);
    struct Case {
        UINT nId;
        int nYDirection;
        CPoint first; // the first vertex afterwards, about the centre (130, 100)
    };
    // The left end lies 30 from the centre. Turned right with y pointing down it goes to the top
    // of the screen, y = 100 - 30 = 70; with y pointing up the same turn on the screen gives 130.
    // Flip Vertical mirrors top and bottom, which leaves a level line in place.
    const Case cases[] = {
        // Right is clockwise on the screen: the left end goes up when y points down.
        { kRotateRight, 1, { 130, 70 } },
        { kRotateLeft, 1, { 130, 130 } },
        { kRotateRight, -1, { 130, 130 } },
        { kFlipHorizontal, 1, { 160, 100 } },
        { kFlipVertical, 1, { 100, 100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nId << " y " << c.nYDirection);
        m_pViewport->SetYAxisDirection(c.nYDirection);
        Select({ pLine });
        Send(c.nId);
        const CPoint first = pLine->GetVertex(0);
        // The turn may round by one unit, but the undo below has to restore the vertex exactly.
        EXPECT_NEAR(first.x, c.first.x, 1);
        EXPECT_NEAR(first.y, c.first.y, 1);
        Command(kUndo);
        EXPECT_EQ(pLine->GetVertex(0), CPoint(100, 100));
    }
}

// Quarter turns that add up to whole turns bring a component back where it was, also one whose width
// and height differ by an odd number, whose edges lie on half units after each quarter turn.
TEST_F(ControllerMenu, QuarterTurnsThatMakeWholeTurnsBringAComponentBackWhereItWas)
{
    // 101 by 50 about the centre (150.5, 125): after one quarter turn the left edge would lie at
    // 125.5 and the top at 74.5. Rounding these the same way at every turn would make the
    // rectangle wander. The symbol of 71 by 40 has the same trouble.
    CODComponent* pRect = AddRect(CRect(100, 100, 201, 150));
    CODSymbolComponent* pSymbol = MakeBox(CRect(300, 200, 371, 240));
    m_window.m_model.AppendChild(pSymbol);
    // Nine right and five left leave four right, which is one whole turn, so all three cases must
    // end where they began.
    struct Case {
        const char* name;
        int nRight, nLeft; // quarter turns, all right ones first
    } const cases[] = {
        { "four right", 4, 0 },
        { "four left", 0, 4 },
        { "nine right, five left", 9, 5 },
    };
    // The cast gives both entries one type, which the braced list needs for the loop.
    for (CODComponent* pComp : { pRect, static_cast<CODComponent*>(pSymbol) }) {
        const CRect before = pComp->GetBounds();
        // The turns are not undone, so each case starts where the last one ended, and a drift of a
        // single unit in an early case would fail the later ones as well.
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " of " << Text(before));
            Select({ pComp });
            for (int i = 0; i < c.nRight + c.nLeft; ++i)
                Send(i < c.nRight ? kRotateRight : kRotateLeft);
            EXPECT_EQ(pComp->GetBounds(), before) << Text(pComp->GetBounds());
        }
    }
}

TEST_F(ControllerMenu, OrderGroupAndUngroupRestructureTheModelAndTheSelectionFollows)
{
    // The model has three children with A first, so the front is index 2 and the back is index 0.
    // The two single steps then move A to 1 and back to 0, which restores the order for the
    // grouping.
    Select({ m_pA });
    Send(kBringToFront);
    EXPECT_EQ(m_window.m_model.GetChildIndex(m_pA), 2);
    Send(kSendToBack);
    EXPECT_EQ(m_window.m_model.GetChildIndex(m_pA), 0);
    Send(kBringForward);
    EXPECT_EQ(m_window.m_model.GetChildIndex(m_pA), 1);
    Send(kSendBackward);
    EXPECT_EQ(m_window.m_model.GetChildIndex(m_pA), 0);

    Select({ m_pA, m_pB });
    Send(kGroup);
    ASSERT_EQ(Selection().size(), 1u);
    CODComponent* pGroup = Selection()[0];
    EXPECT_EQ(pGroup->GetChildCount(), 2);
    // The group takes the place of A and B, so the model is left with the group and C.
    EXPECT_EQ(m_window.m_model.GetChildCount(), 2);
    EXPECT_TRUE(Shown(kUngroup).m_bEnabled) << "a selected group";
    Send(kUngroup);
    EXPECT_EQ(Selection(), (std::vector<CODComponent*> { m_pA, m_pB })) << "the former members";
    EXPECT_EQ(m_window.m_model.GetChildCount(), 3);
    // The first undo takes back the ungrouping, which gives two children again, and the second
    // takes back the grouping, which gives three.
    Command(kUndo);
    EXPECT_EQ(m_window.m_model.GetChildCount(), 2);
    Command(kUndo);
    EXPECT_EQ(m_window.m_model.GetChildCount(), 3);

    // Ungroup is offered while a selected component is a group with members, whether the selection or
    // the model changed last: the group kept selected is filled by redo, then emptied in the model.
    Command(kRedo);
    Select({ pGroup });
    EXPECT_TRUE(Shown(kUngroup).m_bEnabled) << "a selected group";
    // Done on the model directly and not through a command, so the controller does not move the
    // selection on to the members. The observers are then told by hand, and the rule must be
    // worked out anew although the selection is still the same group.
    m_window.m_model.UngroupComponents(pGroup, nullptr);
    m_window.m_model.UpdateAllObservers(nullptr, nullptr);
    ASSERT_EQ(Selection(), (std::vector<CODComponent*> { pGroup }));
    EXPECT_FALSE(Shown(kUngroup).m_bEnabled) << "an empty group";
}

TEST_F(ControllerMenu, ZoomCommandsSetTheMagnificationAndTickTheOneShown)
{
    struct Case {
        UINT nId;
        int nPercent;
    };
    // 100 percent comes last, so each step changes the magnification, and the loop ends with the
    // one value at which Zoom Normal is disabled.
    const Case cases[] = { { kZoom50, 50 }, { kZoom75, 75 }, { kZoom200, 200 }, { kZoom100, 100 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nId);
        Send(c.nId);
        EXPECT_EQ(m_pViewport->GetMagnification(), CSize(c.nPercent, c.nPercent));
        // Looks at all four commands each time, so a tick left on the previous magnification is
        // caught as well.
        for (const Case& other : cases)
            EXPECT_EQ(Shown(other.nId).m_nChecked, other.nId == c.nId ? 1 : 0);
        EXPECT_EQ(Shown(kZoomNormal).m_bEnabled, c.nPercent != 100) << "Zoom Normal only away from 100 percent";
    }
    // Moves away from 100 percent first, since Zoom Normal is refused there.
    Send(kZoom75);
    Send(kZoomNormal);
    EXPECT_EQ(m_pViewport->GetMagnification(), CSize(100, 100));

    Select({ m_pC });
    Send(kZoomToSelection);
    // The view stood at 100 percent just before, so a larger value shows that it zoomed in on C.
    EXPECT_GT(m_pViewport->GetMagnification().cx, 100);
    EXPECT_TRUE(m_pViewport->GetLogBounds().PtInRect(m_pC->GetBounds().CenterPoint()));
    Send(kZoomToFit);
    const CRect shown = m_pViewport->GetLogBounds();
    // A component is shown in full when both its corners lie inside the visible area. PtInRect
    // leaves out the right and bottom edges, so a component that ends exactly on one of them would
    // fail.
    for (CODComponent* pComp : { m_pA, m_pB, m_pC })
        EXPECT_TRUE(shown.PtInRect(pComp->GetBounds().TopLeft()) && shown.PtInRect(pComp->GetBounds().BottomRight()));
}

TEST_F(ControllerMenu, ViewSwitchesToggleAndTickAndEditVerticesOffersAClosedShapesVertices)
{
    // Two sends must lead back to the first state, whichever it was, so the test does not depend
    // on which switches start on.
    for (UINT nId : { kGrid, kSnap, kAngleSnap, kPageBounds }) {
        SCOPED_TRACE(nId);
        const int nBefore = Shown(nId).m_nChecked;
        Send(nId);
        EXPECT_EQ(Shown(nId).m_nChecked, 1 - nBefore);
        Send(nId);
        EXPECT_EQ(Shown(nId).m_nChecked, nBefore);
    }
    // Sets the viewport's own flag behind the command's back, to show that the command toggles
    // that flag and keeps no copy of the state.
    m_pViewport->m_bGridVisible = FALSE;
    Send(kGrid);
    EXPECT_TRUE(m_pViewport->m_bGridVisible);

    // The click selects A. Without vertex editing a rectangle does not offer its corners, which is
    // why the same question is asked before and after the command.
    Click(At(75, 70));
    EXPECT_FALSE(m_pController->CanEditVertices(m_pA));
    Send(kEditVertices);
    EXPECT_EQ(Shown(kEditVertices).m_nChecked, 1);
    EXPECT_TRUE(m_pController->CanEditVertices(m_pA)) << "the rectangle now offers its corners";
    // This click selects B instead of A, so the mode must not carry over to the new selection.
    Click(At(175, 70));
    EXPECT_FALSE(m_pController->GetEditVertices()) << "another selection ends it";
}

} // namespace
