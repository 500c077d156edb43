/*
 * Decides whether a common dialog is answered without a user or shown through the subclass's
 * callback, whose true or false becomes IDOK or IDCANCEL.
 */
#include "platform/ui/dialogs/CCommonDialog.h"
#include "platform/gdi/GdiGuiApp.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/dialogs/CModalLoop.h"
#include "platform/ui/user/WindowHandle.h"

#include <QWidget>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }

INT_PTR CCommonDialog::RunCommon(const std::function<bool(QWidget* parent)>& interactive)
{
    if (CModalLoop::AnswersAtOnce())
        return IDCANCEL;
    if (CMessageBoxSink::IsUnattended()) {
        m_modal = std::make_unique<CModalLoop>();
        int result = m_modal->Run(*this, nullptr, IDCANCEL);
        m_modal.reset();
        return result;
    }
    // The callback builds Qt widgets, which need an application object to exist first.
    GdiEnsureGuiApplication();
    HWND owner = ModalOwner();
    // Without an owner widget the callback gets a null parent.
    QWidget* parent = owner && owner->widget ? owner->widget->window() : nullptr;
    return interactive(parent) ? IDOK : IDCANCEL;
}
