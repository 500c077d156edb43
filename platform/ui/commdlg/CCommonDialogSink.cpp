/*
 * Decides whether a dialog gets its answer without a person: an installed hook goes first, then
 * the check for an unattended run, and the caller may open the dialog if neither applies.
 */
#include "platform/ui/commdlg/CCommonDialogSink.h"
#include "platform/ui/CMessageBoxSink.h"

#include <QApplication>
#include <cstdio>

namespace {

// Built on first use, so that a hook can be set even while other statics are still being
// initialised.
CCommonDialogSink::Hook& CurrentHook()
{
    static CCommonDialogSink::Hook hook;
    return hook;
}

} // namespace

CCommonDialogSink::Hook CCommonDialogSink::SetHook(Hook hook)
{
    Hook previous = std::move(CurrentHook());
    CurrentHook() = std::move(hook);
    return previous;
}

int CCommonDialogSink::Answer(CCmdTarget& dialog, LPCTSTR lpszWhat, BOOL* pAnswered)
{
    *pAnswered = TRUE;
    if (CurrentHook())
        return CurrentHook()(dialog);
    if (CMessageBoxSink::IsUnattended() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: answered Cancel (no one to ask)\n", lpszWhat ? lpszWhat : "Dialog");
        return IDCANCEL;
    }
    *pAnswered = FALSE;
    return IDCANCEL;
}
