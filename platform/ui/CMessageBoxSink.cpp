/*
 * Gives message boxes one way through the program: the AfxMessageBox and MessageBox functions end
 * in CMessageBoxSink::Show, which picks who answers. An installed hook comes first; next, an
 * unattended run or a process without a QApplication writes one line to stderr and takes the
 * default answer; otherwise a Qt dialog is shown. The hook and the unattended flag are
 * process-wide, and nothing here locks them.
 */
#include "platform/ui/CMessageBoxSink.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/WinUser.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <vector>

namespace {

bool g_unattended = false;

// Built on first use, so a hook can be installed during static initialization.
CMessageBoxSink::Hook& CurrentHook()
{
    static CMessageBoxSink::Hook hook;
    return hook;
}

// The buttons of each MB_TYPEMASK value, left to right.
std::vector<int> Buttons(UINT type)
{
    // The order matters beyond layout: DefaultAnswer uses the MB_DEFBUTTON number as an index into
    // this list.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return { IDOK, IDCANCEL };
    case MB_ABORTRETRYIGNORE:
        return { IDABORT, IDRETRY, IDIGNORE };
    case MB_YESNOCANCEL:
        return { IDYES, IDNO, IDCANCEL };
    case MB_YESNO:
        return { IDYES, IDNO };
    case MB_RETRYCANCEL:
        return { IDRETRY, IDCANCEL };
    case MB_CANCELTRYCONTINUE:
        return { IDCANCEL, IDTRYAGAIN, IDCONTINUE };
    default:
        return { IDOK };
    }
}

QAbstractButton* AddButton(QMessageBox& box, int id)
{
    switch (id) {
    case IDOK:
        return box.addButton(QMessageBox::Ok);
    case IDCANCEL:
        return box.addButton(QMessageBox::Cancel);
    case IDABORT:
        return box.addButton(QMessageBox::Abort);
    case IDRETRY:
        return box.addButton(QMessageBox::Retry);
    case IDIGNORE:
        return box.addButton(QMessageBox::Ignore);
    case IDYES:
        return box.addButton(QMessageBox::Yes);
    case IDNO:
        return box.addButton(QMessageBox::No);
    case IDTRYAGAIN:
        return box.addButton(QObject::tr("&Try Again"), QMessageBox::AcceptRole);
    // Of the ids Buttons hands out, only IDCONTINUE gets here. It and IDTRYAGAIN are added by text
    // because QMessageBox has no standard button for them.
    default:
        return box.addButton(QObject::tr("&Continue"), QMessageBox::AcceptRole);
    }
}

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int ShowDialog(const MessageBoxCall& call)
{
    // The active window becomes the parent; with none active the box is a top-level window.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromUtf8(call.caption.GetString()));
    box.setText(QString::fromUtf8(call.text.GetString()));
    box.setIcon(IconOf(call.type));
    std::vector<int> ids = Buttons(call.type);
    // Runs parallel to ids, so the index of the clicked button gives its answer.
    std::vector<QAbstractButton*> buttons;
    for (int id : ids) {
        buttons.push_back(AddButton(box, id));
        auto* push = qobject_cast<QPushButton*>(buttons.back());
        if (id == call.defaultAnswer && push)
            box.setDefaultButton(push);
        // Escape maps to Cancel, or to the sole button of a one-button box. Yes/No and
        // Abort/Retry/Ignore name no escape button here.
        if (id == IDCANCEL || ids.size() == 1)
            box.setEscapeButton(buttons.back());
    }
    box.exec();
    // The clicked button is compared directly because the value exec returns does not identify
    // buttons added by text.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return ids[i];
    return call.defaultAnswer;
}

} // namespace

void CMessageBoxSink::SetUnattended(bool unattended) { g_unattended = unattended; }

bool CMessageBoxSink::IsUnattended() { return g_unattended; }

CMessageBoxSink::Hook CMessageBoxSink::SetHook(Hook hook)
{
    // The old hook is handed back so that a caller can put it back when done.
    Hook previous = std::move(CurrentHook());
    CurrentHook() = std::move(hook);
    return previous;
}

int CMessageBoxSink::DefaultAnswer(UINT type)
{
    std::vector<int> ids = Buttons(type);
    // The default button number sits in bits 8 to 11: MB_YESNO with MB_DEFBUTTON2 (0x100) gives
    // index 1, IDNO. An index beyond the buttons, such as MB_DEFBUTTON4 on the same box, falls
    // back to the first.
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < ids.size() ? ids[index] : ids.front();
}

// Joins the trimmed lines, with a space after punctuation and "; " otherwise: "Failed:\r\nDisk
// full\r\nRetry" becomes "Failed: Disk full; Retry".
CString CMessageBoxSink::OneLine(LPCTSTR text)
{
    CString joined;
    CString rest = text ? text : "";
    while (!rest.IsEmpty()) {
        const int end = rest.FindOneOf("\r\n");
        CString line = end < 0 ? rest : rest.Left(end);
        rest = end < 0 ? CString() : rest.Mid(end + 1);
        line.Trim();
        // Each CR LF yields an empty piece between its two characters, which is dropped here
        // together with blank lines.
        if (line.IsEmpty())
            continue;
        if (!joined.IsEmpty())
            joined += CString(".:;,!?").Find(joined[joined.GetLength() - 1]) >= 0 ? " " : "; ";
        joined += line;
    }
    return joined;
}

int CMessageBoxSink::Show(HWND /*owner*/, LPCTSTR text, LPCTSTR caption, UINT type)
{
    MessageBoxCall call { CString(text), CString(caption), type, DefaultAnswer(type) };
    // A window holding the mouse (a please-wait panel) would take the clicks meant for the box.
    ReleaseCapture();
    if (CurrentHook()) {
        // A hook that returns 0 accepts the default answer, as 0 is no button's id.
        int answer = CurrentHook()(call);
        return answer ? answer : call.defaultAnswer;
    }
    // Widgets need a QApplication, so a process with only a QCoreApplication, or none, takes the
    // stderr path too.
    if (g_unattended || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const CString line = OneLine(call.text);
        if (call.caption.IsEmpty())
            std::fprintf(stderr, "%s\n", line.GetString());
        else
            std::fprintf(stderr, "%s: %s\n", call.caption.GetString(), line.GetString());
        return call.defaultAnswer;
    }
    return ShowDialog(call);
}

void CMessageBoxSink::ShowNotes(const std::vector<CString>& notes, LPCTSTR heading)
{
    if (notes.empty())
        return;
    // Without a dialog each note is reported by itself, so that it gets its own line on stderr
    // instead of being joined by OneLine; the heading is left out.
    if (g_unattended || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (const CString& note : notes)
            AfxMessageBox(note, MB_OK | MB_ICONWARNING);
        return;
    }
    CString text = heading ? heading : "";
    // The line break goes in only once there is text, so a missing heading leaves no blank first
    // line.
    for (const CString& note : notes)
        text += (text.IsEmpty() ? "" : "\n") + note;
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT /*helpId*/)
{
    // Held in a local because constData points into it and must stay valid through the call to
    // Show.
    QByteArray name = QCoreApplication::applicationName().toUtf8();
    return CMessageBoxSink::Show(nullptr, text, name.constData(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(stringId);
    // A helpId of -1 stands for the string's own id.
    return AfxMessageBox(text.GetString(), type, helpId == UINT(-1) ? stringId : helpId);
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    // A null caption becomes "Error", as in the Windows function; an empty one is kept.
    return CMessageBoxSink::Show(owner, text, caption ? caption : "Error", type);
}
