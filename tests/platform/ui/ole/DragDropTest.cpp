// Drag and drop: a drop target is asked as the class library asks it, with the data readable and the
// effect kept within what the source allows; a press becomes a drag only when the mouse moves away
// with the button held; a drag from one window to another within the program moves the data.
#include "platform/base/CFile.h"
#include "platform/ui/ole/COleDataSource.h"
#include "platform/ui/ole/COleDropSource.h"
#include "platform/ui/ole/COleDropTarget.h"
#include "tests/platform/ui/WindowTestSupport.h"

#include <QDropEvent>
#include <QMimeData>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Call {
    std::string what;
    DWORD keys;
    CPoint point;
    DROPEFFECT effect;
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& c)
{
    return out << c.what << " keys " << c.keys << " at " << c.point.x << "," << c.point.y << " effect " << c.effect;
}

// Answers with preset effects and records what it was asked and the private data it could read.
class CRecordingTarget : public COleDropTarget {
public:
    std::vector<Call> m_calls;
    DROPEFFECT m_answer = DROPEFFECT_COPY;
    DROPEFFECT m_scroll = DROPEFFECT_NONE;
    BOOL m_accept = TRUE;
    UINT m_format = RegisterClipboardFormat("Zuverozoz Izuvu");
    std::string m_read;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keys, CPoint point) override
    {
        Read(data);
        m_calls.push_back({ "enter", keys, point, m_answer });
        return m_answer;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD keys, CPoint point) override
    {
        m_calls.push_back({ "over", keys, point, m_answer });
        return m_answer;
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        Read(data);
        m_calls.push_back({ "drop", 0, point, effect });
        return m_accept;
    }
    void OnDragLeave(CWnd*) override { m_calls.push_back({ "leave", 0, CPoint(), 0 }); }
    DROPEFFECT OnDragScroll(CWnd*, DWORD, CPoint) override { return m_scroll; }

private:
    void Read(COleDataObject* data)
    {
        std::unique_ptr<CFile> file(data->GetFileData(CLIPFORMAT(m_format)));
        m_read.assign(file ? size_t(file->GetLength()) : 0, '\0');
        if (file)
            file->Read(m_read.data(), UINT(m_read.size()));
    }
};

HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

class DragDrop : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.CreateTopLevel());
        ASSERT_TRUE(m_target.Register(&m_window));
        m_source.CacheGlobalData(CLIPFORMAT(m_target.m_format), Block("components"));
        m_data.reset(m_source.MakeMimeData());
    }
    // A Qt drag event at a point of the window, Ctrl held, copy and move allowed unless told.
    template<typename Event>
    bool Send(QPoint at, Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction)
    {
        Event e(at, allowed, m_data.get(), Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(WidgetOf(m_window), &e);
        m_lastAction = e.dropAction();
        return e.isAccepted();
    }
    CRecordingWnd m_window;
    CRecordingTarget m_target;
    COleDataSource m_source;
    std::unique_ptr<QMimeData> m_data;
    Qt::DropAction m_lastAction = Qt::IgnoreAction;
};

TEST_F(DragDrop, TargetIsAskedWithDataKeysAndClientPoints)
{
    EXPECT_TRUE(Send<QDragEnterEvent>(QPoint(10, 20)));
    EXPECT_EQ(m_target.m_read, "components");
    EXPECT_EQ(m_lastAction, Qt::CopyAction);
    EXPECT_TRUE(Send<QDragMoveEvent>(QPoint(30, 40)));
    m_target.m_answer = DROPEFFECT_MOVE;
    EXPECT_TRUE(Send<QDropEvent>(QPoint(35, 45)));
    EXPECT_EQ(m_lastAction, Qt::MoveAction);
    DWORD keys = MK_LBUTTON | MK_CONTROL;
    EXPECT_EQ(m_target.m_calls, (std::vector<Call> { { "enter", keys, CPoint(10, 20), DROPEFFECT_COPY },
                                    { "over", keys, CPoint(30, 40), DROPEFFECT_COPY },
                                    { "over", keys, CPoint(35, 45), DROPEFFECT_MOVE },
                                    { "drop", 0, CPoint(35, 45), DROPEFFECT_MOVE } }));
}

TEST_F(DragDrop, EffectsStayWithinWhatTheSourceAllows)
{
    struct Row {
        const char* name;
        DROPEFFECT answer;
        Qt::DropActions allowed;
        bool accepted;
        Qt::DropAction action;
    };
    const Row rows[] = {
        { "copy allowed", DROPEFFECT_COPY, Qt::CopyAction | Qt::MoveAction, true, Qt::CopyAction },
        { "move becomes copy", DROPEFFECT_MOVE, Qt::CopyAction, true, Qt::CopyAction },
        { "copy becomes move", DROPEFFECT_COPY, Qt::MoveAction, true, Qt::MoveAction },
        { "link not allowed", DROPEFFECT_LINK, Qt::CopyAction | Qt::MoveAction, false, Qt::IgnoreAction },
        { "none", DROPEFFECT_NONE, Qt::CopyAction, false, Qt::IgnoreAction },
    };
    Send<QDragEnterEvent>(QPoint(5, 5));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_target.m_answer = row.answer;
        EXPECT_EQ(Send<QDragMoveEvent>(QPoint(6, 6), row.allowed), row.accepted);
        if (row.accepted) {
            EXPECT_EQ(m_lastAction, row.action);
        }
    }
}

TEST_F(DragDrop, ScrollingTargetIsNotAskedForTheMoveAndARefusedDropLeaves)
{
    Send<QDragEnterEvent>(QPoint(5, 5));
    m_target.m_calls.clear();
    m_target.m_scroll = DROPEFFECT_SCROLL | DROPEFFECT_MOVE;
    EXPECT_TRUE(Send<QDragMoveEvent>(QPoint(1, 1)));
    EXPECT_TRUE(m_target.m_calls.empty());
    m_target.m_scroll = DROPEFFECT_NONE;
    m_target.m_answer = DROPEFFECT_NONE;
    EXPECT_FALSE(Send<QDropEvent>(QPoint(2, 2)));
    ASSERT_EQ(m_target.m_calls.size(), 2u);
    EXPECT_EQ(m_target.m_calls[1].what, "leave"); // nothing to drop: the target cleans up
    m_target.m_answer = DROPEFFECT_COPY;
    m_target.m_accept = FALSE;
    EXPECT_FALSE(Send<QDropEvent>(QPoint(2, 2))); // the target's own refusal
}

TEST(DragSource, APressWithoutMovementIsNoDrag)
{
    CRecordingWnd window;
    ASSERT_TRUE(window.CreateTopLevel());
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, Block("x"));
    // No button down (the button state is the last input's, whichever test sent it).
    QWidget* widget = WidgetOf(window);
    SendMouse(widget, QEvent::MouseButtonRelease, QPoint(50, 50), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(source.DoDragDrop(), DROPEFFECT_NONE);
    // Pressed, then released within the start rectangle.
    SendMouse(widget, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    QTimer::singleShot(0, [widget] {
        QMouseEvent move(QEvent::MouseMove, QPointF(51, 51), QPointF(widget->mapToGlobal(QPoint(51, 51))),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        SendMouse(widget, QEvent::MouseButtonRelease, QPoint(51, 51), Qt::LeftButton, Qt::NoButton);
    });
    CRect start(widget->mapToGlobal(QPoint(46, 46)).x(), widget->mapToGlobal(QPoint(46, 46)).y(),
        widget->mapToGlobal(QPoint(55, 55)).x(), widget->mapToGlobal(QPoint(55, 55)).y());
    COleDropSource dropSource;
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &start, &dropSource), DROPEFFECT_NONE);
    EXPECT_FALSE(dropSource.m_bDragStarted);
}

// A drag from one window to the other, as far as the headless platform carries real drags.
TEST(DragSource, DragToAnotherWindowMovesTheData)
{
    CRecordingWnd from;
    CRecordingWnd to;
    ASSERT_TRUE(from.CreateEx(0, "KelTestWindow", "from", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    ASSERT_TRUE(to.CreateEx(0, "KelTestWindow", "to", WS_OVERLAPPED | WS_VISIBLE, CRect(300, 0, 500, 200), nullptr, 0));
    CRecordingTarget target;
    target.m_answer = DROPEFFECT_MOVE;
    ASSERT_TRUE(target.Register(&to));
    COleDataSource source;
    source.CacheGlobalData(CLIPFORMAT(target.m_format), Block("components"));

    QWidget* fromWidget = WidgetOf(from);
    QWidget* toWidget = WidgetOf(to);
    SendMouse(fromWidget, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    auto moveTo = [](QWidget* w, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    };
    // Each step is timed from the one before: timers all due at once (a loaded machine) would give the
    // release to the wait for the drag's start, and the drag would wait for it for ever.
    QTimer::singleShot(0, [&] {
        moveTo(fromWidget, QPoint(80, 80));
        QTimer::singleShot(20, [&] {
            moveTo(toWidget, QPoint(40, 60));
            QTimer::singleShot(20, [&] {
                moveTo(toWidget, QPoint(50, 70));
                QTimer::singleShot(20, [&] {
                    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 70),
                        QPointF(toWidget->mapToGlobal(QPoint(50, 70))), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(toWidget, &release);
                });
            });
        });
    });
    DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    ASSERT_FALSE(target.m_calls.empty());
    EXPECT_EQ(target.m_calls.back().what, "drop");
    EXPECT_EQ(target.m_read, "components");
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    // The drag ate the release, but the button is up now, for this program and for the next drag.
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

} // namespace
