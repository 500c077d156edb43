// The edit control: its text comes back as it was given or typed (CR LF breaks, UTF-8, no soft
// breaks), positions count bytes, changes reach the parent, and objects attached to it see its keys
// before it does. The rich-text edit is the same control over a widget that keeps the formatting of rich
// text pasted into it.
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CEdit.h"
#include "tests/platform/ui/WindowTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Each edit created here has this id, by which the parent picks out the edit's notifications.
constexpr UINT kEditId = 1125;

// The parent of the edit: records notifications and answers its colours.
class CEditParent : public CWnd {
public:
    std::vector<UINT> m_changes; // notification codes from the edit
    std::vector<UINT> m_notifyCodes;
    std::vector<UINT> m_colourMessages;
    // A member, so the brush still exists when the edit paints with the handle returned to it.
    CBrush m_fill { RGB(255, 255, 0) };
    std::function<void()> m_onNotify;

    BOOL CreateTopLevel()
    {
        return CreateEx(0, "KelTestWindow", "parent", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0);
    }

protected:
    // Command notifications are recorded and then passed on to the base, while WM_NOTIFY and the
    // two colour messages are answered here and go no further.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The low word of wParam is the control's id and the high word the notification code.
        if (message == WM_COMMAND && LOWORD(wParam) == kEditId)
            m_changes.push_back(HIWORD(wParam));
        if (message == WM_NOTIFY) {
            m_notifyCodes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
            // Runs after the code has been read from the header, because the callback may delete
            // the edit. Nothing of the edit is used after it.
            if (m_onNotify)
                m_onNotify();
            return 0;
        }
        if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
            m_colourMessages.push_back(message);
            // wParam carries a pointer to a CDC here, not a device context handle.
            reinterpret_cast<CDC*>(wParam)->SetTextColor(RGB(0, 0, 128));
            return LRESULT(HBRUSH(m_fill));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Ends the editing on Enter unless it is multi-line, as the in-place text editor does.
class CEnterEdit : public CEdit {
public:
    bool m_multiline = false;
    // TRUE swallows the key before the edit sees it. That happens only for Enter pressed in this
    // very window while m_multiline is off; every other message gets the base's treatment.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd || pMsg->wParam != VK_RETURN || m_multiline)
            return CEdit::PreTranslateMessage(pMsg);
        NMHDR header { m_hWnd, UINT_PTR(GetDlgCtrlID()), 100 };
        // The owner handles this before the call returns, so the header can live on the stack. The
        // owner may also delete this object meanwhile, so no member may be touched afterwards.
        GetOwner()->SendNotifyMessage(WM_NOTIFY, WPARAM(GetDlgCtrlID()), LPARAM(&header));
        return TRUE;
    }
};

class EditControl : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.CreateTopLevel()); }
    // Only the width varies, so that a test can make its text wrap.
    void Create(CEdit& edit, DWORD style, int width = 200)
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 10 + width, 110), &m_parent, kEditId));
    }
    static CString Text(const CEdit& edit)
    {
        CString s;
        edit.GetWindowText(s);
        return s;
    }
    CEditParent m_parent;
};

TEST_F(EditControl, TextComesBackAsItWasSet)
{
    CEdit edit;
    Create(edit, ES_MULTILINE | ES_AUTOVSCROLL);
    // A hex escape takes in every hex digit that follows, so without the split the b of "break"
    // would join the number. The text itself guards against reading the widget with Qt's
    // toPlainText, which turns no-break spaces into ordinary ones.
    const char* noBreak = "no\xC2\xA0"
                          "break"; // split where the escape ends
    const char* texts[] = { "", "plain", "two\r\nlines", "blank\r\n\r\nline", "ends\r\n",
        "S\xC3\xB8ren \xE2\x80\x93 \xC3\xBC", noBreak };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        edit.SetWindowText(text);
        EXPECT_STREQ(Text(edit), text);
        // strlen counts bytes, so a letter such as \xC3\xBC counts as 2 and a line break as 2.
        EXPECT_EQ(edit.GetWindowTextLength(), int(strlen(text)));
    }
    edit.SetWindowText("lone\nfeed");
    EXPECT_STREQ(Text(edit), "lone\r\nfeed") << "a lone LF is a line break too";
}

TEST_F(EditControl, SoftWrappedTextComesBackWithoutSoftBreaks)
{
    CEdit edit;
    Create(edit, ES_MULTILINE | ES_AUTOVSCROLL, 60);
    // In Win32 this call asks for CR CR LF at each place where a line wraps. Here the text must
    // come back without them all the same.
    edit.FmtLines(TRUE);
    const char* text = "the quick brown fox jumps over the lazy dog\r\nsecond paragraph that also wraps";
    edit.SetWindowText(text);
    QCoreApplication::processEvents();
    // The text has two paragraphs, so more than three lines can only come from wrapping.
    EXPECT_GT(edit.GetLineCount(), 3) << "the text wraps in a narrow edit";
    EXPECT_STREQ(Text(edit), text);
}

TEST_F(EditControl, TypedTextReachesTheTextAndEachChangeTheParent)
{
    CEdit edit;
    Create(edit, ES_MULTILINE | ES_AUTOVSCROLL);
    QWidget* w = WidgetOf(edit);
    TypeText(w, "hi");
    SendKey(w, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    TypeText(w, "x");
    SendKey(w, QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
    TypeText(w, "yz");
    EXPECT_STREQ(Text(edit), "hi\r\nyz");
    // One notification for each key: two for "hi", then Enter, x and Backspace, and two for "yz",
    // which makes 7.
    EXPECT_EQ(m_parent.m_changes, std::vector<UINT>(7, EN_CHANGE));
}

TEST_F(EditControl, SetWindowTextNotifiesOnlyInASingleLineEdit)
{
    CEdit multi;
    Create(multi, ES_MULTILINE);
    // As in Win32, setting the text of a multi-line edit sends no EN_CHANGE.
    multi.SetWindowText("a");
    EXPECT_TRUE(m_parent.m_changes.empty());
    CEdit single;
    // Without ES_MULTILINE this is a single-line edit. It shares its id with the other one, but
    // the list was empty until now, so the one entry below is its own.
    ASSERT_TRUE(single.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &m_parent, kEditId));
    single.SetWindowText("b");
    EXPECT_EQ(m_parent.m_changes, std::vector<UINT> { EN_CHANGE });
    SendKey(WidgetOf(single), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_STREQ(Text(single), "b") << "Enter adds no line to a single-line edit";
}

TEST_F(EditControl, EnterGoesToTheOwnerBeforeTheEditSeesIt)
{
    CEnterEdit edit;
    Create(edit, ES_MULTILINE | ES_AUTOVSCROLL);
    edit.SetWindowText("done");
    SendKey(WidgetOf(edit), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(m_parent.m_notifyCodes, std::vector<UINT> { 100 });
    EXPECT_STREQ(Text(edit), "done") << "no line break was added";

    // Now Enter is left to the edit, and the count of notifications stays at 1.
    edit.m_multiline = true;
    SendKey(WidgetOf(edit), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(m_parent.m_notifyCodes.size(), 1u);
}

TEST_F(EditControl, TheOwnerMayDestroyTheEditWhileItHandlesEnter)
{
    auto* edit = new CEnterEdit;
    Create(*edit, ES_MULTILINE);
    // Kept aside, because after the key the edit is gone and its members cannot be read.
    HWND h = edit->m_hWnd;
    // The delete runs inside the widget's own key event, so the widget has to outlive the CEdit
    // for a while. That is why the test ends with a turn of the event loop.
    m_parent.m_onNotify = [&] { delete edit; };
    SendKey(WidgetOf(*edit), QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(::IsWindow(h));
    QCoreApplication::processEvents(); // the widget goes now
}

TEST_F(EditControl, SelectionPositionsCountBytesWithCrLf)
{
    CEdit edit;
    Create(edit, ES_MULTILINE);
    edit.SetWindowText("\xC3\xA4\r\nbc"); // 2 + 2 + 2 bytes
    edit.SetSel(0, -1);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6);
    // The two-byte letter takes bytes 0 and 1, CR LF takes 2 and 3, b is 4 and c is 5. Selecting 4
    // to 5 therefore replaces just the b.
    edit.SetSel(4, 5);
    edit.ReplaceSel("X");
    EXPECT_STREQ(Text(edit), "\xC3\xA4\r\nXc");
    edit.SetSel(0, 0xFFFF);
    edit.GetSel(start, end);
    EXPECT_EQ(end, 6) << "past the end selects to the end";
}

TEST_F(EditControl, TypingStopsAtTheLimitInBytes)
{
    CEdit edit;
    Create(edit, ES_MULTILINE);
    // "ab" and one two-byte letter fill the 4 bytes exactly. A second such letter would make 6 and
    // "c" would make 5, so both are refused, and a refusal is reported as EN_MAXTEXT.
    edit.LimitText(4);
    QWidget* w = WidgetOf(edit);
    TypeText(w, "ab");
    SendKey(w, QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xC3\xB6")); // 2 bytes: fits
    SendKey(w, QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xC3\xB6")); // does not
    TypeText(w, "c");
    EXPECT_STREQ(Text(edit), "ab\xC3\xB6");
    EXPECT_EQ(m_parent.m_changes.back(), UINT(EN_MAXTEXT));
}

TEST_F(EditControl, TheParentChoosesTheColours)
{
    CEdit edit;
    Create(edit, ES_MULTILINE);
    // Grabbing the widget makes it paint, and by then the parent must have been asked for the
    // colours.
    WidgetOf(edit)->grab();
    ASSERT_FALSE(m_parent.m_colourMessages.empty());
    EXPECT_EQ(m_parent.m_colourMessages.back(), UINT(WM_CTLCOLOREDIT));
    auto* text = static_cast<QPlainTextEdit*>(WidgetOf(edit));
    EXPECT_EQ(text->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(text->palette().color(QPalette::Text), QColor(0, 0, 128));
    // A read-only edit asks for its colours as a static control does.
    edit.SetReadOnly(TRUE);
    WidgetOf(edit)->grab();
    EXPECT_EQ(m_parent.m_colourMessages.back(), UINT(WM_CTLCOLORSTATIC));
}

TEST_F(EditControl, MarginsAndStyles)
{
    CEdit edit;
    Create(edit, ES_MULTILINE | ES_CENTER);
    edit.SetMargins(3, 9);
    // The left margin is in the low word and the right one in the high word: 3 and 9 give
    // 0x00090003.
    EXPECT_EQ(edit.GetMargins(), DWORD(MAKELONG(3, 9)));
    // Removes the first style and adds the second. The existing widget must follow, not just the
    // stored style bits.
    EXPECT_TRUE(edit.ModifyStyle(ES_CENTER, ES_RIGHT));
    auto* text = static_cast<QPlainTextEdit*>(WidgetOf(edit));
    EXPECT_EQ(text->document()->defaultTextOption().alignment(), Qt::AlignRight);
    EXPECT_EQ(edit.GetStyle() & (ES_CENTER | ES_RIGHT), DWORD(ES_RIGHT));
}

TEST_F(EditControl, TheRichEditKeepsPastedFormattingWhereThePlainEditKeepsTheText)
{
    struct Case {
        const char* name;
        LPCTSTR windowClass;
        bool bold;
    } cases[] = { { "rich edit", "RichEdit20A", true }, { "edit", "EDIT", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEdit edit;
        // CEdit's own Create takes no window class, so the base's is named explicitly to choose
        // between the two kinds of edit.
        ASSERT_TRUE(edit.CWnd::Create(c.windowClass, "Tove", WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 210, 110),
            &m_parent, kEditId));
        EXPECT_EQ(Text(edit), "Tove");
        auto* pMime = new QMimeData;
        pMime->setHtml("<b>Anna</b>");
        // Both forms are on the clipboard: the rich edit takes the HTML and the plain one the
        // text. The clipboard then owns the QMimeData.
        pMime->setText("Anna");
        QGuiApplication::clipboard()->setMimeData(pMime);
        edit.SetSel(0, -1);
        edit.Paste();
        EXPECT_EQ(Text(edit), "Anna");
        auto* pText = qobject_cast<QTextEdit*>(WidgetOf(edit));
        EXPECT_EQ(pText != nullptr, c.bold) << "a rich-text widget for the rich edit only";
        if (pText) {
            QTextCursor cursor(pText->document());
            // charFormat describes the character before the cursor, so position 2 looks at the
            // first n, well inside the bold name.
            cursor.setPosition(2);
            EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
        }
        edit.DestroyWindow();
    }
}

} // namespace
