/*
 * Runs Qt's colour dialog behind a Win32-style CHOOSECOLOR structure. The constructor fills m_cc,
 * and DoModal hands RunCommon a callback that copies m_cc into Qt, runs the dialog and copies the
 * answer back. Dialogs without colours of their own share one static array of 16, so a change made
 * in one shows up in the next.
 */
#include "platform/ui/dialogs/CColorDialog.h"

#include <QColorDialog>

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

namespace {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

} // namespace

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.rgbResult = clrInit;
    // A non-zero clrInit sets CC_RGBINIT by itself; black needs no flag, since DoModal starts from
    // 0 without it.
    m_cc.Flags = dwFlags | (clrInit ? CC_RGBINIT : 0);
    m_cc.lpCustColors = GetSavedCustomColors();
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    static COLORREF colours[16] = { RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255) };
    return colours;
}

INT_PTR CColorDialog::DoModal()
{
    return RunCommon([this](QWidget* parent) {
        COLORREF* custom = m_cc.lpCustColors ? m_cc.lpCustColors : GetSavedCustomColors();
        int n = std::min(QColorDialog::customCount(), 16);
        for (int i = 0; i < n; ++i)
            QColorDialog::setCustomColor(i, ToQColor(custom[i]));
        QColorDialog dialog(ToQColor((m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : 0), parent);
        bool accepted = dialog.exec() == QDialog::Accepted;
        // Custom colours are copied back after Cancel too; only rgbResult depends on acceptance.
        for (int i = 0; i < n; ++i)
            custom[i] = ToColorRef(QColorDialog::customColor(i));
        if (accepted)
            m_cc.rgbResult = ToColorRef(dialog.selectedColor());
        return accepted;
    });
}
