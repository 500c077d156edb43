#pragma once
// The rule every common dialog (file, print, page setup) follows, as message boxes do: in a run that
// nobody watches (CMessageBoxSink's unattended mode, or no widget application) no dialog opens, a note
// goes to standard error and the dialog answers Cancel at once. Tests may install a hook that answers
// instead, filling in the dialog as a person would.
#include "platform/base/CString.h"

#include <functional>

class CCmdTarget;

class CCommonDialogSink {
public:
    // The hook gets the dialog object (a CFileDialog, CPrintDialog or CPageSetupDialog) and answers
    // IDOK or IDCANCEL. Returns the hook it replaces; an empty hook removes it.
    using Hook = std::function<int(CCmdTarget& dialog)>;
    static Hook SetHook(Hook hook);

    // The hook's answer (TRUE in *pAnswered) or, when nobody can answer, IDCANCEL after the note.
    // FALSE in *pAnswered means the dialog may be shown to a person.
    static int Answer(CCmdTarget& dialog, LPCTSTR lpszWhat, BOOL* pAnswered);
};
