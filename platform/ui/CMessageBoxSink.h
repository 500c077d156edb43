#pragma once
// The one place every message box of the program goes through. Interactively it is a QMessageBox; in a
// run whose windows are hidden (the command-file driver sets that), in tests, and wherever no widget
// application exists, the text goes to standard error and the default button answers at once, so an
// unattended run never waits for a person. Tests may install a hook that sees every message.
#include "platform/base/CString.h"
#include <functional>
#include <vector>

struct HWND__;
typedef HWND__* HWND;

// Buttons (MB_TYPEMASK), icons (MB_ICONMASK) and the default button (MB_DEFMASK) of a message box.
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_CANCELTRYCONTINUE 0x00000006u
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFBUTTON4 0x00000300u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_HELP 0x00004000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONMASK 0x000000F0u
#define MB_DEFMASK 0x00000F00u

// Answers.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDTRYAGAIN 10
#define IDCONTINUE 11

struct MessageBoxCall {
    CString text;
    CString caption;
    UINT type;
    int defaultAnswer;
};

class CMessageBoxSink {
public:
    // Shows the message and returns the answer (an ID* value). A window holding the mouse lets it go
    // first, so that the box can be answered with it.
    static int Show(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);

    // On: no window opens; the message goes to standard error and the default button answers.
    static void SetUnattended(bool unattended);
    static bool IsUnattended();

    // A hook sees every message instead of the screen and standard error. It returns the answer, or 0
    // for the default one. Returns the hook it replaces; an empty hook removes it.
    using Hook = std::function<int(const MessageBoxCall&)>;
    static Hook SetHook(Hook hook);

    // Notes of what was not read as written, each a line of its own: in a run without windows one
    // message each, so that standard error holds one line for each; in a window one message box of them
    // all under the heading. Nothing for no notes.
    static void ShowNotes(const std::vector<CString>& notes, LPCTSTR heading);

    // The text as one line of standard error: its lines trimmed and joined, by a space after a line that
    // ends a sentence or a clause and by "; " otherwise, so that a log holds one line per message.
    static CString OneLine(LPCTSTR text);

    // The button a person pressing Enter would choose: the one MB_DEFBUTTONn names among the buttons
    // of the type, the first when there are fewer.
    static int DefaultAnswer(UINT type);
};

// The class library's message box, captioned with the application's name.
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The same with the text of a string-table entry.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = UINT(-1));
// Win32's message box; a null caption reads "Error", as on Windows.
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
