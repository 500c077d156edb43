/*
 * Makes Qt's text widgets behave as Win32 edit controls. CEditClass passes a window's messages to
 * the widget, whose Procedure turns them into operations on the Qt document. Win32 counts UTF-8
 * bytes with CR LF for a line break while Qt counts UTF-16 units with one separator, so offsets
 * and lengths are converted at the border. Typed characters and pasted plain text go through
 * InsertLimited, which keeps to m_limit. Changes of the document come back through its
 * contentsChanged signal, which tells the parent with EN_CHANGE.
 */
#include "platform/ui/user/EditControl.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiObjectData.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/user/InputTranslation.h"
#include "platform/ui/user/WindowHandle.h"
#include "platform/ui/user/WindowManager.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>
#include <type_traits>

namespace {

bool IsBreak(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

// Bytes of the character at i in the edit's text: UTF-8, a line break being CR LF.
int Win32Bytes(QChar c)
{
    if (IsBreak(c))
        return 2;
    if (c.isSurrogate())
        return 2; // a pair makes four
    ushort u = c.unicode();
    return u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
}

// Turns a document position into a byte offset. In "a", a line break, "é", position 2 is byte 3 (1
// + 2) and position 3 is byte 5.
int Win32Index(const QString& raw, int position)
{
    int bytes = 0;
    for (int i = 0; i < position && i < raw.size(); ++i)
        bytes += Win32Bytes(raw[i]);
    return bytes;
}

// The reverse of Win32Index. An index between the CR and LF of a break falls back to the break's
// start: in "a", break, "b", index 2 gives position 1 and index 3 gives position 2. An index past
// the end gives the end.
int QtPosition(const QString& raw, int index)
{
    int bytes = 0;
    int i = 0;
    for (; i < raw.size(); ++i) {
        int next = bytes + Win32Bytes(raw[i]);
        if (next > index)
            break;
        bytes = next;
    }
    return i;
}

// Windows' text to the document's: CR LF (or a lone LF) is a line break, a lone CR nothing.
QString FromWin32(LPCSTR text)
{
    QString s = QString::fromUtf8(text ? text : "");
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.remove(QLatin1Char('\r'));
    return s;
}

CString ToWin32(const QString& raw)
{
    QString s;
    s.reserve(raw.size());
    for (QChar c : raw) {
        if (IsBreak(c))
            s += QLatin1String("\r\n");
        else
            s += c;
    }
    return CString(s.toUtf8().toStdString());
}

// Null when the window has no widget or one that is not an edit. The handle itself is followed
// without a test, so it must be a live window.
CEditProcedure* EditOf(HWND hwnd) { return dynamic_cast<CEditProcedure*>(hwnd->widget.data()); }

} // namespace

QWidget* CEditClass::CreateWidget(HWND hwnd, QWidget* parent) const { return new CEditWidget(hwnd, parent); }

QWidget* CRichEditClass::CreateWidget(HWND hwnd, QWidget* parent) const { return new CRichEditWidget(hwnd, parent); }

LRESULT CEditClass::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const
{
    CEditProcedure* edit = EditOf(hwnd);
    return edit ? edit->Procedure(hwnd, message, wParam, lParam) : CWindowClass::Procedure(hwnd, message, wParam, lParam);
}

void CEditClass::StyleChanged(HWND hwnd) const
{
    if (CEditProcedure* edit = EditOf(hwnd))
        edit->ApplyStyle(hwnd->style);
}

template <class TBase>
CEditWidgetT<TBase>::CEditWidgetT(HWND hwnd, QWidget* parent)
    : TBase(parent)
{
    // Qt's default document margin would otherwise add to the margins EM_SETMARGINS sets.
    this->document()->setDocumentMargin(0);
    ApplyStyle(hwnd->style);
    m_settingText = true;
    this->setPlainText(FromWin32(hwnd->text.GetString()));
    m_settingText = false;
    // Taken after the first text is set and before the signal is connected, so creating the
    // control sends no EN_CHANGE.
    m_lastText = this->document()->toRawText();
    QObject::connect(this->document(), &QTextDocument::contentsChanged, this, [this] {
        QString now = this->document()->toRawText();
        // The signal also comes for changes of format alone, which leave the text as it was and
        // must not be reported.
        if (now == m_lastText)
            return;
        // Stored before the parent is told, because its handler may change the text again and that
        // nested change must be compared with this one.
        m_lastText = now;
        // Win32 reports a text set by code only for single-line edits.
        if (!(m_settingText && IsMultiline()))
            Notify(EN_CHANGE);
    });
}

// Reads the window's style afresh at each call, so it follows later style changes. Without a
// window the answer is false.
template <class TBase>
bool CEditWidgetT<TBase>::IsMultiline() const
{
    HWND hwnd = WindowFromWidget(this);
    return hwnd && (hwnd->style & ES_MULTILINE);
}

template <class TBase>
void CEditWidgetT<TBase>::ApplyStyle(DWORD style)
{
    bool multiline = style & ES_MULTILINE;
    // Lines wrap at the widget's width just for a multi-line edit without ES_AUTOHSCROLL. With it
    // the text runs on and the view scrolls sideways.
    this->setLineWrapMode(multiline && !(style & ES_AUTOHSCROLL) ? TBase::WidgetWidth : TBase::NoWrap);
    this->setVerticalScrollBarPolicy(multiline && (style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    this->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QTextOption option = this->document()->defaultTextOption();
    option.setAlignment((style & ES_RIGHT) ? Qt::AlignRight : (style & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft);
    this->document()->setDefaultTextOption(option);
    this->setReadOnly(style & ES_READONLY);
    this->setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
}

template <class TBase>
bool CEditWidgetT<TBase>::event(QEvent* e)
{
    // The window layer sees the event first, and Qt's own handling runs when it does not take it.
    if (HandleWindowEvent(this, e, true))
        return true;
    return TBase::event(e);
}

template <class TBase>
void CEditWidgetT<TBase>::paintEvent(QPaintEvent* e)
{
    RefreshColours();
    TBase::paintEvent(e);
}

template <class TBase>
LRESULT CEditWidgetT<TBase>::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        SetText(reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case WM_GETTEXT: {
        CString text = Text();
        return CopyTextOut(text.GetString(), size_t(text.GetLength()), wParam, lParam);
    }
    case WM_GETTEXTLENGTH:
        return ByteLength();
    case WM_SETFONT:
        hwnd->font = reinterpret_cast<HFONT>(wParam);
        SetFontHandle(hwnd->font, BOOL(LOWORD(lParam)));
        return 0;
    // Key releases share this path, and KeyDown tells them apart by the message.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        KeyDown(message, wParam);
        return 0;
    case WM_CHAR:
        Char(wParam);
        return 0;
    case EM_GETSEL:
        return GetSelection(wParam, lParam);
    case EM_SETSEL:
        SetSelection(int(wParam), int(lParam));
        return 0;
    case EM_REPLACESEL:
        // The text replaces the selection directly in the document, without passing InsertLimited,
        // so m_limit does not hold it back.
        this->textCursor().insertText(FromWin32(reinterpret_cast<LPCSTR>(lParam)));
        return 0;
    case EM_SCROLLCARET:
        this->ensureCursorVisible();
        return TRUE;
    case EM_LIMITTEXT:
        // A limit of 0 asks for the largest one, 0x7FFFFFFE.
        m_limit = wParam ? UINT(wParam) : 0x7FFFFFFEu;
        return 0;
    case EM_GETLIMITTEXT:
        return m_limit;
    case EM_FMTLINES:
        // Soft breaks are never written into the text given back, so there is nothing to switch.
        m_fmtLines = wParam != 0;
        return m_fmtLines;
    case EM_SETMARGINS:
        SetMargins(wParam, lParam);
        return 0;
    case EM_GETMARGINS:
        return MAKELONG(m_leftMargin, m_rightMargin);
    // Counts lines as laid out, not paragraphs: one paragraph wrapped over three rows counts 3. A
    // block without a layout yet counts as one line.
    case EM_GETLINECOUNT: {
        int lines = 0;
        for (QTextBlock b = this->document()->begin(); b.isValid(); b = b.next())
            lines += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
        return lines;
    }
    case EM_SETREADONLY:
        // The style is kept in step with the widget, because ApplyStyle sets the read-only state
        // from it and would otherwise undo this at the next style change.
        hwnd->style = wParam ? (hwnd->style | ES_READONLY) : (hwnd->style & ~DWORD(ES_READONLY));
        this->setReadOnly(wParam);
        return TRUE;
    case EM_GETMODIFY:
        return this->document()->isModified();
    case EM_SETMODIFY:
        this->document()->setModified(wParam);
        return 0;
    case EM_CANUNDO:
        return this->document()->isUndoAvailable();
    case EM_UNDO:
    case WM_UNDO:
        this->undo();
        return TRUE;
    case WM_CUT: this->cut(); return 0;
    case WM_COPY: this->copy(); return 0;
    case WM_PASTE: this->paste(); return 0;
    case WM_CLEAR: this->textCursor().removeSelectedText(); return 0;
    case WM_SETCURSOR:
        return TRUE; // the control shows its own I-beam
    case WM_GETDLGCODE: {
        // In a dialog, Enter presses the default button unless a multi-line edit wants it.
        auto* key = reinterpret_cast<const MSG*>(lParam);
        bool wantsReturn = (hwnd->style & ES_MULTILINE) && (hwnd->style & ES_WANTRETURN) && key
            && key->message == WM_KEYDOWN && key->wParam == VK_RETURN;
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (wantsReturn ? DLGC_WANTALLKEYS : 0);
    }
    // The widget paints itself in paintEvent, so these messages have nothing to do.
    case WM_PAINT:
    case WM_ERASEBKGND:
        return 0;
    default:
        return CWindowClass::Find("").Procedure(hwnd, message, wParam, lParam);
    }
}

template <class TBase>
CString CEditWidgetT<TBase>::Text() const { return ToWin32(this->document()->toRawText()); }

template <class TBase>
int CEditWidgetT<TBase>::ByteLength() const { return Win32Index(this->document()->toRawText(), int(this->document()->toRawText().size())); }

template <class TBase>
void CEditWidgetT<TBase>::SetText(LPCSTR text)
{
    // setPlainText raises contentsChanged before it returns, so the flag is up exactly while the
    // handler must know that code set the text.
    m_settingText = true;
    this->setPlainText(FromWin32(text));
    m_settingText = false;
}

// The built-in handling of a key: Qt's editing for it, without its characters, which WM_CHAR brings.
template <class TBase>
void CEditWidgetT<TBase>::KeyDown(UINT message, WPARAM vk)
{
    bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    const QKeyEvent* current = CurrentKeyEvent();
    // The Qt event being handled is used if it is the same key going the same way, since it
    // carries exact modifiers and native codes. Otherwise the message was made by code, and the
    // key is rebuilt from the virtual key and the current state of Shift and Ctrl.
    bool fromQt = current && VirtualKey(*current) == vk && (current->type() == QEvent::KeyRelease) == up;
    int key = fromQt ? current->key() : QtKeyFromVirtualKey(UINT(vk));
    Qt::KeyboardModifiers modifiers = fromQt ? current->modifiers() : Qt::NoModifier;
    if (!fromQt) {
        modifiers.setFlag(Qt::ShiftModifier, GetKeyState(VK_SHIFT) < 0);
        modifiers.setFlag(Qt::ControlModifier, GetKeyState(VK_CONTROL) < 0);
    }
    if (!key || key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return; // a tab comes as WM_CHAR
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter is inserted here on the press, not by Qt, so that the break counts against the
        // limit. Releases, single-line edits and read-only edits drop it.
        if (!up && IsMultiline() && !this->isReadOnly())
            InsertLimited(QStringLiteral("\n"));
        return;
    }
    QKeyEvent forwarded(up ? QEvent::KeyRelease : QEvent::KeyPress, key, modifiers,
        fromQt ? current->nativeScanCode() : 0, fromQt ? current->nativeVirtualKey() : 0,
        fromQt ? current->nativeModifiers() : 0, QString(), fromQt && current->isAutoRepeat());
    // The handlers are called directly, because sending the event would bring it through event()
    // to the window layer again.
    if (up)
        this->keyReleaseEvent(&forwarded);
    else
        this->keyPressEvent(&forwarded);
}

template <class TBase>
void CEditWidgetT<TBase>::Char(WPARAM ch)
{
    if (this->isReadOnly())
        return;
    // The value is taken as a whole code point, so a character outside the basic plane becomes a
    // surrogate pair in the text.
    char32_t c = char32_t(ch);
    if (c == U'\t') {
        if (IsMultiline())
            InsertLimited(QStringLiteral("\t"));
        return;
    }
    if (c < 0x20 || c == 0x7F)
        return; // Enter, Backspace, Escape and control characters were keys
    HWND hwnd = WindowFromWidget(this);
    QString text = QString::fromUcs4(&c, 1);
    if (hwnd && (hwnd->style & ES_NUMBER) && !text.at(0).isDigit()) {
        MessageBeep(0);
        return;
    }
    // The case is changed before the limit is applied, since it can turn one character into two:
    // "ß" becomes "SS".
    if (hwnd && (hwnd->style & ES_UPPERCASE))
        text = text.toUpper();
    if (hwnd && (hwnd->style & ES_LOWERCASE))
        text = text.toLower();
    InsertLimited(text);
    this->ensureCursorVisible();
}

// Inserts as much of the text as the limit leaves room for, in place of the selection. False means
// nothing went in and the selection is unchanged, which is also the answer for an empty text.
template <class TBase>
bool CEditWidgetT<TBase>::InsertLimited(const QString& text)
{
    QTextCursor cursor = this->textCursor();
    QString selected = cursor.selectedText(); // breaks come as U+2029, counted as CR LF
    // The selection is about to go, so its bytes count as free: with a limit of 10, a text of 9
    // bytes and 3 of them selected, the room is 10 - (9 - 3) = 4.
    long long room = (long long)m_limit - (ByteLength() - Win32Index(selected, int(selected.size())));
    int fits = 0;
    long long used = 0;
    while (fits < text.size()) {
        // A surrogate pair is taken or left as a whole, so the cut does not split a character.
        int n = text[fits].isHighSurrogate() && fits + 1 < text.size() ? 2 : 1;
        // A line feed will be read back as CR LF and so costs 2 bytes: of "ab", line feed, "cd", a
        // room of 4 takes "ab" and the break.
        int bytes = text[fits] == QLatin1Char('\n') ? 2 : Win32Index(text.mid(fits, n), n);
        if (used + bytes > room)
            break;
        used += bytes;
        fits += n;
    }
    // The parent hears of the cut before the part that fits is inserted.
    if (fits < text.size())
        Notify(EN_MAXTEXT);
    if (fits == 0)
        return false;
    cursor.insertText(text.left(fits));
    // textCursor gives a copy, so the moved cursor has to be set back for the caret to follow the
    // new text.
    this->setTextCursor(cursor);
    return true;
}

// Pasting comes through here. Rich text that would go over the limit is not cut but falls through
// to the plain path, where InsertLimited shortens it.
template <class TBase>
void CEditWidgetT<TBase>::insertFromMimeData(const QMimeData* source)
{
    if (!source || this->isReadOnly())
        return;
    // The rich-text edit keeps the formatting of what it is given as rich text, within its limit.
    if constexpr (std::is_same_v<TBase, QTextEdit>) {
        QString plain = FromWin32(source->text().toUtf8().constData());
        // Win32Index counts a separator as 2 bytes but a line feed as 1, so breaks are changed
        // before the length is measured.
        plain.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
        if (source->hasHtml() && IsMultiline() && ByteLength() + Win32Index(plain, int(plain.size())) <= (long long)m_limit) {
            TBase::insertFromMimeData(source);
            return;
        }
    }
    QString text = FromWin32(source->text().toUtf8().constData());
    // A single-line edit takes the text up to its first line break: "one", CR LF, "two" pastes as
    // "one".
    if (!IsMultiline())
        text = text.left(text.indexOf(QLatin1Char('\n')) < 0 ? text.size() : text.indexOf(QLatin1Char('\n')));
    InsertLimited(text);
}

template <class TBase>
LRESULT CEditWidgetT<TBase>::GetSelection(WPARAM startOut, LPARAM endOut) const
{
    QString raw = this->document()->toRawText();
    QTextCursor cursor = this->textCursor();
    DWORD start = DWORD(Win32Index(raw, cursor.selectionStart()));
    DWORD end = DWORD(Win32Index(raw, cursor.selectionEnd()));
    if (auto* out = reinterpret_cast<DWORD*>(startOut))
        *out = start;
    if (auto* out = reinterpret_cast<DWORD*>(endOut))
        *out = end;
    // Each half of the result has 16 bits, so offsets beyond 65535 are capped there. The full
    // values go out through the two pointers, either of which may be null.
    return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
}

template <class TBase>
void CEditWidgetT<TBase>::SetSelection(int start, int end)
{
    QTextCursor cursor = this->textCursor();
    // A start of -1 drops the selection and leaves the caret in place. A negative end means the
    // end of the text, so 0 and -1 select everything.
    if (start == -1) {
        cursor.clearSelection();
        this->setTextCursor(cursor);
        return;
    }
    QString raw = this->document()->toRawText();
    int length = ByteLength();
    if (end < 0)
        end = length;
    // The limits are in bytes, as start and end are, so clamping comes before the conversion to
    // document positions.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    // The first call sets the anchor and the second moves the caret, so the caret stands at end
    // even when end lies before start.
    cursor.setPosition(QtPosition(raw, start));
    cursor.setPosition(QtPosition(raw, end), QTextCursor::KeepAnchor);
    this->setTextCursor(cursor);
}

template <class TBase>
void CEditWidgetT<TBase>::SetMargins(WPARAM which, LPARAM margins)
{
    // EC_USEFONTINFO is worked out from the font in use now. A later font change does not adjust
    // the margin.
    auto margin = [this](WORD value) {
        return value == EC_USEFONTINFO ? this->fontMetrics().averageCharWidth() / 2 : int(value);
    };
    // A side whose flag is missing keeps its margin, yet both are passed on, since the viewport
    // takes them together.
    if (which & EC_LEFTMARGIN)
        m_leftMargin = margin(LOWORD(margins));
    if (which & EC_RIGHTMARGIN)
        m_rightMargin = margin(HIWORD(margins));
    this->setViewportMargins(m_leftMargin, 0, m_rightMargin, 0);
}

template <class TBase>
void CEditWidgetT<TBase>::SetFontHandle(HFONT font, BOOL redraw)
{
    // Without a font handle the widget goes back to the application's default font.
    this->setFont(font ? GdiQtFont(font->m_logFont) : QFont());
    if (redraw)
        this->update();
}

// The parent chooses the colours with WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read-only), as the
// control would ask before painting.
template <class TBase>
void CEditWidgetT<TBase>::RefreshColours()
{
    HWND hwnd = WindowFromWidget(this);
    HWND parent = hwnd ? GetParent(hwnd) : nullptr;
    if (!parent)
        return;
    // The parent needs a device context to put its colours into, and a picture of one pixel is
    // enough to carry one. The text colour is read back from it afterwards, while the background
    // comes from the brush the parent answers.
    QImage pixel(1, 1, QImage::Format_RGB32);
    CDC dc;
    dc.CreateForImage(&pixel);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    UINT message = this->isReadOnly() ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(parent, message, WPARAM(&dc), LPARAM(hwnd)));
    // A parent that answers no brush leaves the background at the system's window colour.
    COLORREF back = brush ? brush->m_color : GetSysColor(COLOR_WINDOW);
    COLORREF text = dc.GetTextColor();
    QPalette p = this->palette();
    p.setColor(QPalette::Base, QColor(GetRValue(back), GetGValue(back), GetBValue(back)));
    p.setColor(QPalette::Text, QColor(GetRValue(text), GetGValue(text), GetBValue(text)));
    // Setting a palette asks for a repaint, and this runs from paintEvent, so an unchanged palette
    // is left alone to keep painting from repeating without end.
    if (p != this->palette())
        this->setPalette(p);
}

// Sends WM_COMMAND with the control's id in the low word and the code in the high word. An edit
// without a parent tells nobody.
template <class TBase>
void CEditWidgetT<TBase>::Notify(UINT code)
{
    HWND hwnd = WindowFromWidget(this);
    HWND parent = hwnd ? GetParent(hwnd) : nullptr;
    if (parent)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(hwnd->id, code), LPARAM(hwnd));
}

// The member bodies are in this source file, so the two widget types in use are instantiated here
// for other sources to link against. Another base class would need its own line.
template class CEditWidgetT<QPlainTextEdit>;
template class CEditWidgetT<QTextEdit>;
