// Drags of components through real mouse input: within a view a move (and with Ctrl a copy) that stays
// with the controller; out of the window a drag that a second view takes as a move between documents.
// The drop target asked as the platform asks it: copy with Ctrl, one axis with Shift, snapping, the
// model's edges, text from another program, and data it refuses; and the drag source's cursors.
#include "diagram/edit/CODDropTarget.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/CODDropSource.h"
#include "diagram/edit/ODControllerResources.h"
#include "platform/gdi/GdiGuiApp.h"
#include "platform/ui/ole/COleDataSource.h"
#include "platform/ui/ole/CSharedFile.h"
#include "tests/diagram/edit/ExchangeTestSupport.h"
#include "tests/support/MessageCapture.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <memory>

namespace {

// Exercises components dragged between two views, first as whole mouse gestures and then as single
// drag events. The tests on Dragging press in the first view, leave its window and let queued
// mouse steps finish the drop in a target view, which may be the same one. Those on DropTarget
// skip the source: they pack components into mime data and send enter, move and drop events
// straight to the second view. In both, a drop's offset is the drop point less the point where the
// drag started. Undo is checked by comparing a model's bytes before and after.
class Dragging : public Exchange {
protected:
    // Drags from the first view's logical point out of its window and onto the target view's points,
    // the keys held all along.
    void DragOut(CPoint from, const std::vector<CPoint>& over, int modifiers = 0)
    {
        DragOut(from, m_to, over, modifiers);
    }
    // The list of points must not be empty, because the release is placed at the last of them.
    void DragOut(CPoint from, ExchangeView& to, const std::vector<CPoint>& over, int modifiers = 0)
    {
        m_from.Press(m_from.At(from.x, from.y), modifiers);
        // A small move inside the view turns the press into a drag of the component before the
        // pointer leaves the window.
        m_from.MoveTo(m_from.At(from.x + 5, from.y + 5), modifiers);
        QWidget* target = to.window.Widget();
        std::vector<MouseStep> steps;
        for (const CPoint& pt : over)
            steps.push_back({ target, QEvent::MouseMove, to.At(pt.x, pt.y), Qt::NoButton, Qt::LeftButton, modifiers });
        // The release names the left button as the one that changed and none as still held,
        // whereas the moves name no changed button and the left one as held.
        steps.push_back(
            { target, QEvent::MouseButtonRelease, steps.back().at, Qt::LeftButton, Qt::NoButton, modifiers });
        // The steps are queued before the pointer leaves, because the drag begins inside the
        // MoveTo below and needs them to reach the target and end.
        SendMouseLater(steps);
        m_from.MoveTo(QPoint(-30, 40), modifiers); // out of the window: the drag begins
    }
};

TEST_F(Dragging, WithinTheViewADragMovesAndWithCtrlCopies)
{
    const CRect a = m_pA->GetBounds();
    // Only the last point counts: from (75, 60) to (75, 160) is an offset of (0, 100), and the
    // detour through (80, 70) leaves nothing behind.
    m_from.Drag({ m_from.At(75, 60), m_from.At(80, 70), m_from.At(75, 160) });
    EXPECT_EQ(m_pA->GetBounds(), a + CPoint(0, 100));
    m_from.Command(kUndo);
    EXPECT_EQ(m_pA->GetBounds(), a);

    // Taken after the undo, so these bytes hold the drawing with A back in its first place.
    const Bytes moved = m_from.ModelBytes();
    m_from.Drag({ m_from.At(75, 60), m_from.At(80, 70), m_from.At(75, 160) }, Qt::ControlModifier);
    EXPECT_EQ(m_pA->GetBounds(), a) << "the original stays";
    // After a copy the selection is the new component alone, which is how the test gets hold of
    // it.
    ASSERT_EQ(m_from.Selection().size(), 1u);
    auto* pCopy = dynamic_cast<CODSymbolComponent*>(m_from.Selection()[0]);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, m_pA);
    EXPECT_EQ(pCopy->GetBounds(), a + CPoint(0, 100));
    EXPECT_EQ(ConnectionCount(pCopy), 0) << "the copy is not joined to the link the original has";
    EXPECT_EQ(ConnectionCount(m_pA), 1);
    m_from.Command(kUndo);
    EXPECT_EQ(m_from.ModelBytes(), moved) << "the copy was one undoable step";
}

TEST_F(Dragging, ADragOutOfTheWindowMovesTheComponentsToAnotherDocument)
{
    const Bytes source = m_from.ModelBytes();
    const Bytes target = m_to.ModelBytes();
    DragOut(CPoint(175, 60), { CPoint(300, 200), CPoint(310, 220) }); // B
    // An index of -1 means that B is no longer a child of this model.
    EXPECT_EQ(m_from.Model().GetChildIndex(m_pB), -1) << "moved away";
    const std::vector<CODSymbolComponent*> boxes = SymbolsOf(m_to.Model(), false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ConnectionCount(boxes[0]), 0) << "the links it had stayed behind";
    // One child in all shows that no link came along with the box.
    EXPECT_EQ(m_to.Model().GetChildCount(), 1);
    m_to.Command(kUndo);
    EXPECT_EQ(m_to.ModelBytes(), target);
    // The move is an insertion in one document and a delete in the other, and each is undone in
    // its own view.
    m_from.Command(kUndo);
    EXPECT_EQ(m_from.ModelBytes(), source) << "the move's delete is one undoable step here";

    // With Ctrl the drag copies: the original stays.
    DragOut(CPoint(175, 60), { CPoint(300, 200), CPoint(310, 220) }, Qt::ControlModifier);
    // Equal bytes show that the copy neither changed the source nor took anything out of it. The
    // target holds one box again because the earlier drop was undone there.
    EXPECT_EQ(m_from.ModelBytes(), source);
    EXPECT_EQ(SymbolsOf(m_to.Model(), false).size(), 1u);
}

// Out of the window and back in: the drop moves the model's own components (their links follow), and
// with Ctrl inserts copies joined to nothing left behind.
TEST_F(Dragging, ADragBackIntoItsOwnViewMovesTheComponentsThemselves)
{
    const CRect b = m_pB->GetBounds();
    // The first view is source and target at once. The drop at (185, 160) is (10, 100) from the
    // point where B was grabbed, and B's bounds must shift by just that.
    DragOut(CPoint(175, 60), m_from, { CPoint(180, 150), CPoint(185, 160) }); // B, grabbed at (175, 60)
    EXPECT_EQ(m_from.Model().GetChildCount(), 5) << "nothing inserted, nothing deleted";
    EXPECT_EQ(m_pB->GetBounds(), b + CPoint(10, 100));
    EXPECT_EQ(ConnectionCount(m_pB), 2) << "still joined to both links";
    m_from.Command(kUndo);
    EXPECT_EQ(m_pB->GetBounds(), b) << "the move was one undoable step";
    const Bytes before = m_from.ModelBytes();

    DragOut(CPoint(175, 60), m_from, { CPoint(180, 150), CPoint(185, 160) }, Qt::ControlModifier);
    EXPECT_EQ(m_pB->GetBounds(), b);
    ASSERT_EQ(m_from.Model().GetChildCount(), 6);
    // The sixth child is the copy: the drawing had five, and the new component is added at the
    // end.
    auto* pCopy = dynamic_cast<CODSymbolComponent*>(m_from.Model().GetChild(5));
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetBounds(), b + CPoint(10, 100));
    EXPECT_EQ(ConnectionCount(pCopy), 0);
    m_from.Command(kUndo);
    EXPECT_EQ(m_from.ModelBytes(), before);
}

// Shift keeps a drag on one axis; the delete at its source must stay undoable, pictures included.
TEST_F(Dragging, AMoveAwayWithShiftHeldKeepsAPictureUndoable)
{
    CODImageComponent* pImage = AddPicture();
    const Bytes source = m_from.ModelBytes();
    DragOut(CPoint(330, 230), { CPoint(300, 200), CPoint(310, 202) }, Qt::ShiftModifier);
    // Without this the byte comparison below could pass on a picture that never left. The pointer
    // is only compared here, not followed.
    ASSERT_EQ(m_from.Model().GetChildIndex(pImage), -1);
    ASSERT_EQ(m_to.Model().GetChildCount(), 1);
    m_from.Command(kUndo);
    EXPECT_EQ(m_from.ModelBytes(), source);
}

// The drop target of the second view asked by Qt's drag events, as the platform asks it.
class DropTarget : public Exchange {
protected:
    // The private data of a drag of the components that started at the logical point.
    void OfferComponents(std::initializer_list<CODComponent*> comps, CPoint ptStart)
    {
        // Writes what a drag from the first view would carry: the start point, x before y, and
        // then the components. The target reads them in the same order and needs the start point
        // to work out offsets.
        CSharedFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << ptStart.x << ptStart.y;
            m_from.controller->WriteComponents(ar, CSetOf(comps));
            // The archive buffers its writes, so it has to be closed before Detach takes the
            // file's memory, or the end of the data would be lacking.
            ar.Close();
        }
        COleDataSource source;
        // Detach gives up the memory block, which passes from the file to the data source.
        source.CacheGlobalData(CLIPFORMAT(m_from.controller->GetClipboardFormat()), file.Detach());
        m_data.reset(source.MakeMimeData());
    }
    // Sends one drag event of the given type and keeps the action the target chose in m_action, so
    // a test can tell a move from a copy. The point is logical and is turned into a widget
    // position at the current scroll.
    template <typename Event> bool Send(CPoint pt, int modifiers = 0)
    {
        Event e(m_to.At(pt.x, pt.y), Qt::CopyAction | Qt::MoveAction, m_data.get(), Qt::LeftButton,
            Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendEvent(m_to.window.Widget(), &e);
        m_action = e.dropAction();
        // Both parts are needed: an event can be accepted and still carry the ignore action, which
        // counts as a refusal here.
        return e.isAccepted() && m_action != Qt::IgnoreAction;
    }
    CODDropTarget* Target() { return m_to.controller->GetDropTarget(); }

    std::unique_ptr<QMimeData> m_data;
    Qt::DropAction m_action = Qt::IgnoreAction;
};

TEST_F(DropTarget, CtrlCopiesShiftKeepsOneAxisAndTheDropIsOneUndoableStep)
{
    ASSERT_NE(Target(), nullptr);
    // All offsets in this test are measured from (75, 70), not from the event before.
    OfferComponents({ m_pA }, CPoint(75, 70));
    EXPECT_TRUE(Send<QDragEnterEvent>(CPoint(75, 70), Qt::ControlModifier));
    EXPECT_EQ(m_action, Qt::CopyAction);
    EXPECT_TRUE(Send<QDragMoveEvent>(CPoint(76, 70)));
    // The action is worked out afresh from the keys of each event, so the Ctrl held on entering
    // does not linger.
    EXPECT_EQ(m_action, Qt::MoveAction) << "Ctrl let go: a move again";
    // With Shift the larger part of the offset wins: (105, 80) is (30, 10) away and gives (30, 0).
    // At (95, 90) both parts are 20, and the vertical one is kept. At (-200, 70) the way across is
    // -275, which is cut to -50, where the box meets the edge.
    struct Case {
        const char* name;
        CPoint at;
        CSize offset;
    } const cases[] = {
        { "wider than high", CPoint(105, 80), CSize(30, 0) },
        { "higher than wide", CPoint(85, 100), CSize(0, 30) },
        { "a tie keeps the vertical move", CPoint(95, 90), CSize(0, 20) },
        { "held against the model's left edge", CPoint(-200, 70), CSize(-50, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Send<QDragMoveEvent>(c.at, Qt::ShiftModifier));
        EXPECT_EQ(Target()->GetOffset(), c.offset);
    }
    const Bytes before = m_to.ModelBytes();
    // Dropped without Shift, so the axis lock of the moves before it must be gone: (115, 170) less
    // (75, 70) is the full (40, 100).
    EXPECT_TRUE(Send<QDropEvent>(CPoint(115, 170)));
    ASSERT_EQ(m_to.Model().GetChildCount(), 1);
    EXPECT_EQ(m_to.Model().GetChild(0)->GetBounds(), m_pA->GetBounds() + CPoint(40, 100));
    EXPECT_EQ(Target()->GetCarriedComponents().GetCount(), 0) << "the drag's components were let go";
    m_to.Command(kUndo);
    EXPECT_EQ(m_to.ModelBytes(), before);
}

TEST_F(DropTarget, SnappingPutsTheCornerOnTheGridAndAWiderBoxIsRefused)
{
    m_to.viewport->m_bSnapToGrid = TRUE;
    // Two components are offered so that the corner to be snapped belongs to the box around both,
    // not to either one by itself.
    OfferComponents({ m_pA, m_pB }, CPoint(75, 70));
    Send<QDragEnterEvent>(CPoint(75, 70));
    EXPECT_TRUE(Send<QDropEvent>(CPoint(133, 151)));
    // The dropped components are the target's selection, so the box around the selection is the
    // box that was dropped.
    const CRect box = [this] {
        CRect rc;
        CODModel::GetComponentsBox(&m_to.controller->GetSelection(), rc);
        return rc;
    }();
    // A point already on the grid snaps to itself, so equality here proves the corner lies on it
    // whatever the grid's spacing.
    EXPECT_EQ(m_to.viewport->SnapToGrid(box.left, box.top), box.TopLeft());

    // The canvas is now narrower than the box around the two components, so no offset could fit
    // them in; both the entry and the move after it are refused.
    m_to.Model().SetCanvasSize(CSize(100, 500));
    EXPECT_FALSE(Send<QDragEnterEvent>(CPoint(75, 70)));
    EXPECT_FALSE(Send<QDragMoveEvent>(CPoint(80, 70)));
}

// Held near the bottom edge, the view scrolls by the controller's timer and the outline stays under the
// pointer: the drop lands where the pointer points after the scrolling.
TEST_F(DropTarget, NearTheEdgeTheViewScrollsAndTheOutlineStaysUnderThePointer)
{
    OfferComponents({ m_pA }, CPoint(75, 70));
    // Given in widget pixels, because the pointer stays still while the view scrolls. A logical
    // point, as Send takes it, would stand for another pixel after the scrolling.
    const QPoint nearBottom(150, m_to.window.Widget()->height() - 5);
    auto send = [this](auto event) {
        QCoreApplication::sendEvent(m_to.window.Widget(), &event);
        return event.isAccepted() && event.dropAction() != Qt::IgnoreAction;
    };
    const auto actions = Qt::CopyAction | Qt::MoveAction;
    ASSERT_TRUE(send(QDragEnterEvent(nearBottom, actions, m_data.get(), Qt::LeftButton, Qt::NoModifier)));
    const int nTop = m_to.viewport->GetLogBounds().top;
    // No further drag event is sent: the view has to move by itself while the event loop runs, at
    // least 30 logical units down.
    EXPECT_TRUE(RunEventLoopUntil([&] { return m_to.viewport->GetLogBounds().top >= nTop + 30; }));
    EXPECT_TRUE(send(QDropEvent(nearBottom, actions, m_data.get(), Qt::LeftButton, Qt::NoModifier)));
    ASSERT_EQ(m_to.Model().GetChildCount(), 1);
    CPoint under(nearBottom.x(), nearBottom.y());
    // Converted after the drop, when the scrolling is over, so that the same pixel gives the
    // logical point it shows now and not the one it showed on entering.
    m_to.viewport->DPtoLPPoints(&under, 1);
    EXPECT_EQ(m_to.Model().GetChild(0)->GetBounds().TopLeft(), m_pA->GetBounds().TopLeft() + (under - CPoint(75, 70)));
    const CRect visible = m_to.viewport->GetLogBounds();
    // The condition is never true, so the loop runs for its whole wait; a timer still going would
    // shift the visible area in that time.
    RunEventLoopUntil([] { return false; }, 150);
    EXPECT_EQ(m_to.viewport->GetLogBounds(), visible) << "the scrolling stops with the drop";
}

TEST_F(DropTarget, TextFromAnotherProgramHangsCentredOnThePointer)
{
    // Fresh data that holds plain text only, with no private format for the target to prefer.
    m_data = std::make_unique<QMimeData>();
    m_data->setText(QStringLiteral("Uppsala"));
    EXPECT_TRUE(Send<QDragEnterEvent>(CPoint(300, 200)));
    EXPECT_TRUE(Send<QDropEvent>(CPoint(300, 200)));
    ASSERT_EQ(m_to.Model().GetChildCount(), 1);
    auto* pText = dynamic_cast<CODTextComponent*>(m_to.Model().GetChild(0));
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetText(), "Uppsala");
    const CPoint centre = pText->GetBounds().CenterPoint();
    // One unit of slack, since the centre of a text with an odd width or height cannot fall
    // exactly on a whole number.
    EXPECT_NEAR(centre.x, 300, 1);
    EXPECT_NEAR(centre.y, 200, 1);
}

TEST_F(DropTarget, DataThatCannotBeReadIsRefusedWithAMessageOnceTheDragEventsAreDone)
{
    OfferComponents({ m_pA, m_pB }, CPoint(75, 70));
    const QString type = m_data->formats().constFirst();
    const QByteArray good = m_data->data(type);
    // Keeps the format's name but cuts its bytes in half, so the target recognises the data and
    // then fails while reading it.
    m_data->setData(type, good.left(good.size() / 2));
    const Bytes before = m_to.ModelBytes();
    MessageCapture messages;
    EXPECT_FALSE(Send<QDragEnterEvent>(CPoint(75, 70)));
    EXPECT_FALSE(Send<QDragMoveEvent>(CPoint(80, 70)));
    QDragLeaveEvent leave;
    // sendEvent delivers at once without running the event loop, so anything put off until later
    // has not happened when the next line checks.
    QCoreApplication::sendEvent(m_to.window.Widget(), &leave);
    EXPECT_TRUE(messages.Calls().empty()) << "not in the middle of the drag";
    RunEventLoopUntil([&messages] { return !messages.Calls().empty(); });
    // Exactly one message, although both the entry and the move were refused.
    EXPECT_EQ(messages.Calls().size(), 1u);
    EXPECT_EQ(m_to.ModelBytes(), before);
}

TEST(CODDropSource, ShowsTheMoveAndCopyCursorsForExactlyThoseEffects)
{
    // The effect must match as a whole: a move with the scroll flag added is no longer equal to
    // DROPEFFECT_MOVE and gets the platform's cursor.
    struct Case {
        const char* name;
        DROPEFFECT effect;
        SCODE result;
        UINT nCursor; // 0: the platform's own
    } const cases[] = {
        { "move", DROPEFFECT_MOVE, S_OK, CODController::kCursorMoving },
        { "copy", DROPEFFECT_COPY, S_OK, CODController::kCursorCopying },
        { "move while scrolling", DROPEFFECT_MOVE | DROPEFFECT_SCROLL, DRAGDROP_S_USEDEFAULTCURSORS, 0 },
        { "none", DROPEFFECT_NONE, DRAGDROP_S_USEDEFAULTCURSORS, 0 },
        { "link", DROPEFFECT_LINK, DRAGDROP_S_USEDEFAULTCURSORS, 0 },
    };
    GdiEnsureGuiApplication(); // cursors are pixmaps
    ODRegisterControllerResources();
    CODDropSource source;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetCursor(nullptr);
        // The cursor was cleared just before, so a cursor left by the previous case cannot pass
        // for this one's.
        EXPECT_EQ(source.GiveFeedback(c.effect), c.result);
        if (c.nCursor) {
            // If the cursor could not be loaded, both sides might be null and still compare equal;
            // the second check rules that out.
            EXPECT_EQ(::GetCursor(), ProgramCursor(c.nCursor));
            EXPECT_NE(::GetCursor(), nullptr);
        }
    }
}

} // namespace
