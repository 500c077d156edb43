/*
 * Splits the room of a dialog's edit between the edit and a push button made beside it. Initialize
 * attaches to the edit first, then narrows it and creates the button. A click is reflected back to
 * CBrowseButton, which calls Browse on its edit; PromptFileName starts the dialog from the edit's
 * text, and the chosen path returns through SetWindowText.
 */
#include "platform/ui/controls/CFileBrowseEdit.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/user/WindowHandle.h"

#include <QFileDialog>
#include <QFileInfo>

IMPLEMENT_DYNAMIC(CFileBrowseEdit, CEdit)

class CFileBrowseEdit::CBrowseButton : public CButton {
    DECLARE_MESSAGE_MAP()

public:
    explicit CBrowseButton(CFileBrowseEdit& edit)
        : m_edit(edit)
    {
    }

protected:
    void OnClicked() { m_edit.Browse(); }

private:
    CFileBrowseEdit& m_edit;
};

BEGIN_MESSAGE_MAP(CFileBrowseEdit::CBrowseButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

namespace {

// "Frames (*.emf)|*.emf|All (*.*)|*.*||" as Qt's ";;"-separated filters.
QString QtFilter(const CString& filter)
{
    QStringList parts = QString::fromUtf8(filter.GetString()).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        // Qt separates patterns by spaces: "Frames|*.emf;*.wmf||" becomes "Frames (*.emf *.wmf)",
        // and the empty name after it ends the loop.
        filters << parts[i] + QLatin1String(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))
                + QLatin1Char(')');
    }
    return filters.join(QLatin1String(";;"));
}

} // namespace

CFileBrowseEdit::CFileBrowseEdit() = default;

// Defined here, where CBrowseButton is complete, because unique_ptr must be able to delete it.
CFileBrowseEdit::~CFileBrowseEdit() = default;

BOOL CFileBrowseEdit::Initialize(UINT nID, CWnd* pParent)
{
    if (!pParent || m_hWnd || !SubclassDlgItem(nID, pParent))
        return FALSE;
    CRect r;
    GetWindowRect(&r);
    pParent->ScreenToClient(&r);
    // An edit of 200 by 20 gives the button min(24, 100) = 24 and keeps 176; one only 30 wide
    // gives up min(24, 15) = 15, so the button takes at most half.
    int width = std::min(r.Height() + 4, r.Width() / 2);
    MoveWindow(r.left, r.top, r.Width() - width, r.Height());
    m_button = std::make_unique<CBrowseButton>(*this);
    // Copies the edit's visible and disabled bits so that both start alike; WindowProc passes on
    // later enabling and disabling.
    DWORD style = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | (GetStyle() & (WS_VISIBLE | WS_DISABLED));
    if (!m_button->Create("...", style, CRect(r.right - width, r.top, r.right, r.bottom), pParent, 0)) {
        m_button.reset();
        return FALSE;
    }
    m_button->SetFont(GetFont(), FALSE);
    return TRUE;
}

CWnd* CFileBrowseEdit::GetBrowseButton() const { return m_button && m_button->m_hWnd ? m_button.get() : nullptr; }

LRESULT CFileBrowseEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENABLE && GetBrowseButton())
        m_button->EnableWindow(BOOL(wParam));
    return CEdit::WindowProc(message, wParam, lParam);
}

void CFileBrowseEdit::Browse()
{
    CString path;
    // The handle is tested after the prompt, since the window may go away while the dialog runs
    // its event loop.
    if (PromptFileName(path) && m_hWnd)
        SetWindowText(path.GetString());
}

BOOL CFileBrowseEdit::PromptFileName(CString& path)
{
    if (CMessageBoxSink::IsUnattended())
        return FALSE;
    CString current;
    GetWindowText(current);
    QString start = QString::fromUtf8((current.IsEmpty() ? m_initialName : current).GetString());
    if (start.contains(QLatin1Char('*')))
        start = QFileInfo(start).path(); // a pattern names no file to start from
    QWidget* parent = m_hWnd && m_hWnd->widget ? m_hWnd->widget->window() : nullptr;
    QFileDialog dialog(parent, QString(), start, QtFilter(m_filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    QString extension = QString::fromUtf8(m_extension.GetString());
    extension.remove(QLatin1Char('*')).remove(QLatin1Char('.'));
    dialog.setDefaultSuffix(extension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return FALSE;
    path = dialog.selectedFiles().front().toUtf8().toStdString();
    return TRUE;
}
