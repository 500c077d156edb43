// Vertex editing, the link tool and reconnecting a link's end, driven by real mouse input in a view
// window: each change is one undoable step and every outline and rubber line erases itself.
#include "diagram/base/IODVertices.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "tests/diagram/components/graph/GraphTestSupport.h"
#include "tests/diagram/edit/ControllerTestSupport.h"

#include <QEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks what mouse gestures at fixed logical points make of a small drawing that SetUp builds
// anew for each test: three boxes with ports and a polyline. A vertex or link-end gesture starts
// from a component selected by an earlier click, while the link tool starts from a command. The
// tests follow the controller's state from press to release, then read the shape back through
// VerticesOf or LinkPoints and count the connections at the ports. Cases in a table share one
// drawing, so a round that changes a shape ends with an undo, and the next round relies on finding
// the original points.
constexpr UINT kLinkTool = 44538;

// Reads the vertices through the IODVertices interface, so one helper serves lines and links
// alike. A component that does not offer the interface gives an empty list, which differs from
// each expected list in these tests and so shows up as a failure.
std::vector<CPoint> VerticesOf(CODComponent* pComp)
{
    void* pv = nullptr;
    std::vector<CPoint> points;
    if (!pComp->QueryGuid(IID_IODVertices, &pv))
        return points;
    auto* pVertices = static_cast<IODVertices*>(pv);
    for (int i = 0; i < pVertices->GetVertexCount(); ++i)
        points.push_back(pVertices->GetVertex(i));
    return points;
}

// A controller whose Edit Vertices can be switched on, in a viewport that makes it.
class CEditVerticesController : public CODController {
public:
    using CODController::CODController;
    // Sets the inherited flag directly, so a test can turn vertex editing on at the moment it
    // needs it, without going through a command.
    void EditVertices() { m_bEditVertices = TRUE; }
};

class CEditVerticesViewport : public CODViewport {
public:
    BOOL CreateController() override
    {
        // The cast to CEditVerticesController in the rectangle test is valid only because this
        // viewport installs that class.
        SetController(new CEditVerticesController(this), TRUE);
        return TRUE;
    }
};

class VertexAndLink : public ControllerInput {
protected:
    void SetUp() override
    {
        // A fatal failure inside OpenViewport returns from that function only, so SetUp has to ask
        // for it and stop before it uses a window that did not open.
        OpenViewport(std::make_unique<CEditVerticesViewport>());
        if (HasFatalFailure())
            return;
        // Three boxes, each with a port on its right side; a polyline below them.
        for (int i = 0; i < 3; ++i) {
            // The boxes stand 120 apart: their left sides are at 40, 160 and 280, and their ports
            // at (90, 60), (210, 60) and (330, 60). The tests write these port positions out as
            // plain numbers, so a change here has to be carried through to them.
            m_pBoxes[i] = MakeBox(CRect(40 + 120 * i, 40, 90 + 120 * i, 80));
            m_pPorts[i] = AddPortAt(m_pBoxes[i], CPoint(90 + 120 * i, 60));
            m_window.m_model.AppendChild(m_pBoxes[i]);
        }
        // A right angle with its corner at (200, 150). The straight way between its two ends
        // passes through (150, 200), which one of the insertion cases clicks on.
        const POINT v[] = { { 100, 150 }, { 200, 150 }, { 200, 250 } };
        m_pLine = new CODLineComponent;
        m_pLine->Create(v, 3);
        m_window.m_model.AppendChild(m_pLine);
        Repaint();
    }
    using ControllerInput::At;
    // This overload would hide the base's At(x, y), which it calls itself; the using declaration
    // above keeps both visible.
    QPoint At(const CPoint& pt) const { return At(pt.x, pt.y); }
    int Children() const { return m_window.m_model.GetChildCount(); }
    // Relies on a newly drawn link being the last child. The result is null when the last child is
    // something else, so callers assert on it before they use it.
    CODLinkComponent* LastLink() const
    {
        return dynamic_cast<CODLinkComponent*>(m_window.m_model.GetChild(Children() - 1));
    }

    CODSymbolComponent* m_pBoxes[3] = {};
    CODCirclePort* m_pPorts[3] = {};
    CODLineComponent* m_pLine = nullptr;
};

TEST_F(VertexAndLink, CtrlClicksDeleteAVertexOrInsertOneAtTheFootOfThePerpendicular)
{
    // The bend at (210, 120) gives the link a middle vertex to delete and two slanting segments,
    // so the foot of a perpendicular differs from the clicked point in both coordinates.
    auto* pLink = new CODLinkComponent;
    const POINT corners[] = { { 90, 60 }, { 210, 120 }, { 330, 60 } };
    pLink->Create(corners, 3, m_pPorts[0], m_pPorts[2]);
    m_window.m_model.AppendChild(pLink);
    Repaint();
    struct Case {
        const char* name;
        CODComponent* pComp;
        CPoint select, at;
        std::vector<CPoint> expected;
    };
    // The select point lies on the first segment, away from any vertex, and the at point takes the
    // Ctrl click. For the link's second segment, (271, 92) is (61, -28) from the corner (210,
    // 120); projected on the direction (120, -60) that is 9000 / 18000, half the way, so the new
    // vertex is (270, 90). The chord case reads its expected list before any click, which makes it
    // equal to the original.
    const Case cases[] = {
        { "a middle vertex", m_pLine, CPoint(150, 150), CPoint(200, 150), { { 100, 150 }, { 200, 250 } } },
        { "the first segment", m_pLine, CPoint(150, 150), CPoint(150, 153),
            { { 100, 150 }, { 150, 150 }, { 200, 150 }, { 200, 250 } } },
        { "the second segment", m_pLine, CPoint(150, 150), CPoint(197, 210),
            { { 100, 150 }, { 200, 150 }, { 200, 210 }, { 200, 250 } } },
        // Between the two ends of an open line there is no segment to insert on.
        { "the chord between the ends", m_pLine, CPoint(150, 150), CPoint(150, 200), VerticesOf(m_pLine) },
        { "a link's middle vertex", pLink, CPoint(150, 90), CPoint(210, 120), { { 90, 60 }, { 330, 60 } } },
        { "a link's second segment", pLink, CPoint(150, 90), CPoint(271, 92),
            { { 90, 60 }, { 210, 120 }, { 270, 90 }, { 330, 60 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CPoint> original = VerticesOf(c.pComp);
        Click(At(c.select));
        ASSERT_EQ(Selection(), (std::vector<CODComponent*> { c.pComp }));
        Click(At(c.at), Qt::ControlModifier);
        EXPECT_EQ(VerticesOf(c.pComp), c.expected);
        EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
        // A click that changes nothing logs no step, so there is nothing of this round to undo.
        if (c.expected == original)
            continue;
        Command(kUndo);
        EXPECT_EQ(VerticesOf(c.pComp), original);
        Command(kRedo);
        EXPECT_EQ(VerticesOf(c.pComp), c.expected);
        // The redo put the change back in; this undo gives the next case the vertices its expected
        // list starts from.
        Command(kUndo);
    }
    // Deleting and inserting middle vertices, with the undos and redos between, must leave both
    // ends joined to their ports.
    EXPECT_EQ(pLink->GetTailConnectedPort(), m_pPorts[0]);
    EXPECT_EQ(pLink->GetHeadConnectedPort(), m_pPorts[2]);
    // A line of two vertices keeps both: Ctrl on an end starts a move instead.
    const POINT two[] = { { 300, 150 }, { 400, 150 } };
    auto* pShort = new CODLineComponent;
    pShort->Create(two, 2);
    m_window.m_model.AppendChild(pShort);
    Click(At(350, 150));
    // With a deletion ruled out, the press falls through to the ordinary vertex drag, and the
    // release without a move leaves both points where they were.
    Press(At(300, 150), Qt::ControlModifier);
    EXPECT_EQ(m_pController->GetState(), CODController::kVertexPending);
    Release(At(300, 150), Qt::ControlModifier);
    EXPECT_EQ(VerticesOf(pShort).size(), 2u);
}

TEST_F(VertexAndLink, DraggingAVertexMovesItThroughAnOutlineAsOneUndoableStep)
{
    struct Case {
        const char* name;
        int modifiers;
        CPoint to;
        CPoint expected;
    };
    // The vertex starts at (200, 150). With Shift, the offset to (230, 140) is (30, -10); across
    // is the larger part, so the way up is dropped and the vertex lands on (230, 150).
    const Case cases[] = {
        { "free", 0, CPoint(230, 120), CPoint(230, 120) },
        { "with Shift along the larger offset", Qt::ShiftModifier, CPoint(230, 140), CPoint(230, 150) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(At(150, 150));
        Repaint();
        // Taken with the line already selected, so that its selection marks are in both pictures
        // and do not count as the outline.
        const QImage before = m_window.Image();
        const std::vector<CPoint> original = VerticesOf(m_pLine);
        Press(At(200, 150), c.modifiers);
        EXPECT_EQ(m_pController->GetState(), CODController::kVertexPending);
        // The press alone leaves the state pending; it takes movement with the button down to turn
        // it into a drag.
        MoveTo(At(210, 145), c.modifiers);
        MoveTo(At(c.to), c.modifiers);
        EXPECT_EQ(m_pController->GetState(), CODController::kVertexMoving);
        EXPECT_EQ(VerticesOf(m_pLine), original) << "nothing changes before the button comes up";
        m_window.Paint();
        EXPECT_FALSE(before == m_window.Image()) << "the outline shows";
        Release(At(c.to), c.modifiers);
        std::vector<CPoint> moved = original;
        // Index 1 is the pressed corner; the comparison of the whole list also shows that the two
        // ends stay put.
        moved[1] = c.expected;
        EXPECT_EQ(VerticesOf(m_pLine), moved);
        EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
        ExpectNoTrace();
        Command(kUndo);
        EXPECT_EQ(VerticesOf(m_pLine), original);
        Command(kRedo);
        EXPECT_EQ(VerticesOf(m_pLine), moved);
        // Besides restoring the line, the last round's undo leaves a step on the redo stack. The
        // check after the loop needs it: logging a new command would discard it.
        Command(kUndo);
    }
    // A press on a vertex without a move logs nothing (the redo stack stays).
    Click(At(200, 150));
    EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
    EXPECT_TRUE(m_window.m_model.CanRedo());
}

TEST_F(VertexAndLink, ABoxCornerDraggedOntoTheOppositeSideKeepsTheOffsetItHadAcross)
{
    auto* pRect = new CODRectComponent;
    pRect->Create(250, 200, 300, 240);
    m_window.m_model.AppendChild(pRect);
    Repaint();
    Click(At(275, 220));
    // Switched on after the click, so that the rectangle is selected in the ordinary way and only
    // the drag that follows works on its corner.
    static_cast<CEditVerticesController*>(m_pController)->EditVertices();
    // The corner's way down is taken; its way across would leave the box without width.
    Drag({ At(250, 200), At(260, 205), At(300, 190) });
    // The move to (260, 205) sets the left side to 260. At (300, 190) the left side would meet the
    // right side at 300, so 260 stays, while the top still goes to 190.
    EXPECT_EQ(pRect->GetBounds(), CRect(260, 190, 300, 240));
    ExpectNoTrace();
    Command(kUndo);
    EXPECT_EQ(pRect->GetBounds(), CRect(250, 200, 300, 240));
}

TEST_F(VertexAndLink, TheLinkToolJoinsTwoPortsAndOneUndoTakesTheLinkAndItsConnectionsAway)
{
    Command(kLinkTool);
    EXPECT_EQ(m_pController->GetState(), CODController::kLinkFirstPort);
    EXPECT_EQ(m_pController->GetCurrentCursor(), ProgramCursor(CODController::kCursorDraw));
    Repaint();
    const int nChildren = Children();
    Click(At(90, 60));
    EXPECT_EQ(m_pController->GetState(), CODController::kLinkCollecting);
    // The tool collects corners by separate clicks, so the pointer travels between them with no
    // button down.
    MoveTo(At(150, 120), 0, Qt::NoButton);
    EXPECT_EQ(m_pController->GetCurrentCursor(), ProgramCursor(CODController::kCursorDraw));
    Click(At(150, 120));
    // With Shift the last corner moves so that the last leg runs straight into the port.
    MoveTo(At(328, 62), Qt::ShiftModifier, Qt::NoButton);
    EXPECT_EQ(m_pController->GetCurrentCursor(), ProgramCursor(CODController::kCursorOnPort)) << "near the third port";
    // The pointer is 2 off the port in each direction, yet the link ends exactly on (330, 60).
    // Shift then lifts the corner clicked at (150, 120) to the port's height, which gives (150,
    // 60) and a level last leg.
    Click(At(328, 62), Qt::ShiftModifier);
    ASSERT_EQ(Children(), nChildren + 1) << "a press on a port ends the link";
    CODLinkComponent* pLink = LastLink();
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(pLink->GetTailConnectedPort(), m_pPorts[0]);
    EXPECT_EQ(pLink->GetHeadConnectedPort(), m_pPorts[2]);
    EXPECT_EQ(LinkPoints(pLink), (std::vector<CPoint> { { 90, 60 }, { 150, 60 }, { 330, 60 } }));
    EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
    EXPECT_TRUE(Selection().empty()) << "a link drawn leaves the selection alone";
    ExpectNoTrace();

    Command(kUndo);
    EXPECT_EQ(Children(), nChildren);
    EXPECT_EQ(ConnectionCount(m_pBoxes[0]), 0);
    EXPECT_EQ(ConnectionCount(m_pBoxes[2]), 0);
    Command(kRedo);
    // Redo has to bring back the same object and not an equal one, since the test compares the
    // pointer.
    EXPECT_EQ(LastLink(), pLink);
    EXPECT_EQ(ConnectionCount(m_pBoxes[0]), 1);
    EXPECT_EQ(ConnectionCount(m_pBoxes[2]), 1);
}

TEST_F(VertexAndLink, ALinkEndedOffAnyPortHasAFreeHeadAndOneStartedOffAnyPortNeverStarts)
{
    const int nChildren = Children();
    Command(kLinkTool);
    Click(At(300, 200)); // on no port
    EXPECT_EQ(m_pController->GetState(), CODController::kLinkFirstPort);
    // A press that starts no link must not keep the mouse either, or later input elsewhere would
    // go to this controller.
    EXPECT_EQ(GetCapturedController(), nullptr);
    Click(At(210, 60));
    MoveTo(At(260, 100), 0, Qt::NoButton);
    // With Shift the new corner keeps to the larger offset from the last one.
    Click(At(260, 100), Qt::ShiftModifier);
    MoveTo(At(300, 110), 0, Qt::NoButton);
    Click(At(300, 110));
    // Off the ports a single click only adds a corner; the double click at the same place ends the
    // link there.
    DoubleClick(At(300, 110));
    ASSERT_EQ(Children(), nChildren + 1);
    CODLinkComponent* pLink = LastLink();
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(pLink->GetTailConnectedPort(), m_pPorts[1]);
    EXPECT_EQ(pLink->GetHeadConnectedPort(), nullptr) << "the head is free";
    EXPECT_EQ(LinkPoints(pLink).back(), CPoint(300, 110));
    // The click at (260, 100) is (50, 40) from the port at (210, 60), so with Shift only the way
    // across counts.
    EXPECT_EQ(LinkPoints(pLink)[1], CPoint(260, 60));
    ExpectNoTrace();

    // Given up: by a right click while collecting, or by another tool.
    for (UINT nNext : { 0u, 44525u }) {
        SCOPED_TRACE(nNext);
        Command(kLinkTool);
        Click(At(90, 60));
        MoveTo(At(150, 200), 0, Qt::NoButton);
        // Zero stands for no command: that round gives the link up by the right click, the other
        // by choosing a tool.
        if (nNext)
            Command(nNext);
        else
            RightClick(At(150, 200));
        EXPECT_EQ(m_pController->GetState(), CODController::kSelectReady);
        EXPECT_EQ(Children(), nChildren + 1);
        EXPECT_EQ(ConnectionCount(m_pBoxes[0]), 0) << "the port lets go of the link given up";
        EXPECT_EQ(GetCapturedController(), nullptr);
        ExpectNoTrace();
    }
}

TEST_F(VertexAndLink, DraggingALinksFirstEndReconnectsItOrLeavesItFreeAndUndoRestoresTheOldConnection)
{
    CODLinkComponent* pLink = AddLink(m_window.m_model, m_pPorts[0], m_pPorts[1]);
    Repaint();
    const std::vector<CPoint> original = LinkPoints(pLink);
    struct Case {
        const char* name;
        CPoint to;
        CODPortComponent* pExpected;
        CPoint expectedEnd;
    };
    // The first drop is 3 off the third port each way and has to snap to its centre at (330, 60);
    // the second is on no port, so the end stays exactly where it is let go.
    const Case cases[] = {
        { "onto another port", CPoint(327, 63), m_pPorts[2], CPoint(330, 60) },
        { "off every port", CPoint(150, 200), nullptr, CPoint(150, 200) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // (150, 60) lies on the link between the first two boxes. Further right the link runs
        // across the second box, where a click could meet the box instead.
        Click(At(150, 60));
        ASSERT_EQ(Selection(), (std::vector<CODComponent*> { pLink }));
        // A click on the end without a drag changes nothing.
        Click(At(90, 60));
        EXPECT_EQ(pLink->GetTailConnectedPort(), m_pPorts[0]);
        EXPECT_EQ(ConnectionCount(pLink), 2);
        Repaint();
        Press(At(90, 60));
        EXPECT_EQ(m_pController->GetState(), CODController::kLinkEndPending);
        MoveTo(At(120, 100));
        MoveTo(At(c.to));
        EXPECT_EQ(m_pController->GetState(), CODController::kLinkEndDragging);
        EXPECT_EQ(m_pController->GetCurrentCursor(),
            ProgramCursor(c.pExpected ? CODController::kCursorOnPort : CODController::kCursorVertex));
        Release(At(c.to));
        EXPECT_EQ(pLink->GetTailConnectedPort(), c.pExpected);
        EXPECT_EQ(LinkPoints(pLink).front(), c.expectedEnd);
        EXPECT_EQ(pLink->GetHeadConnectedPort(), m_pPorts[1]);
        EXPECT_EQ(ConnectionCount(m_pBoxes[0]), 0) << "the old port is left";
        ExpectNoTrace();

        Command(kUndo);
        EXPECT_EQ(pLink->GetTailConnectedPort(), m_pPorts[0]);
        EXPECT_EQ(LinkPoints(pLink), original);
        EXPECT_EQ(ConnectionCount(m_pBoxes[2]), 0);
        // Two connections mean both ends are joined again, with no extra one left over from the
        // port tried in between.
        EXPECT_EQ(ConnectionCount(pLink), 2);
        Command(kRedo);
        EXPECT_EQ(pLink->GetTailConnectedPort(), c.pExpected);
        Command(kUndo);
    }
    // Another tool chosen in the middle of the drag gives the end its connection back.
    Press(At(90, 60));
    MoveTo(At(120, 100));
    ASSERT_EQ(m_pController->GetState(), CODController::kLinkEndDragging);
    Command(44525);
    // The button comes up after the tool change has already ended the drag, so this release must
    // not move or reconnect the end.
    Release(At(120, 100));
    EXPECT_EQ(pLink->GetTailConnectedPort(), m_pPorts[0]);
    EXPECT_EQ(ConnectionCount(pLink), 2);
    EXPECT_EQ(LinkPoints(pLink), original);
    ExpectNoTrace();
}

} // namespace
