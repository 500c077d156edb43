/*
 * Carries printer, paper and margins between m_psd and a QPrinter that lives only while the dialog
 * runs. Lengths become millimetres on the way in and return to the unit of the flags on the way
 * out. Cancel returns before anything is written, so m_psd then keeps its values.
 */
#include "platform/ui/commdlg/CPageSetupDialog.h"
#include "platform/gdi/Printers.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/commdlg/PrinterHandles.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <cmath>

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

namespace {

// Millimetres per unit of the structure's flags.
double MillimetresPerUnit(DWORD flags) { return (flags & PSD_INHUNDREDTHSOFMILLIMETERS) ? 0.01 : 0.0254; }

// Rounds because the division is rarely exact: 25.4 mm is meant to give 1000 thousandths of an
// inch, and truncation could make it 999.
int ToUnits(double mm, DWORD flags) { return int(std::lround(mm / MillimetresPerUnit(flags))); }

} // namespace

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    m_psd.lStructSize = sizeof(PAGESETUPDLG);
    m_psd.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_psd.Flags = dwFlags;
}

void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const
{
    if (lpRectMargins)
        *lpRectMargins = m_psd.rtMargin;
    if (lpRectMinMargins)
        *lpRectMinMargins = m_psd.rtMinMargin;
}

CString CPageSetupDialog::GetDeviceName() const
{
    CDevNamesText names;
    ReadDevNames(m_psd.hDevNames, names);
    return names.device;
}

INT_PTR CPageSetupDialog::DoModal()
{
    return RunCommon([this](QWidget* parent) { return RunPageSetupDialog(parent); });
}

bool CPageSetupDialog::RunPageSetupDialog(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrinterHandles(printer, m_psd.hDevNames, m_psd.hDevMode);
    // Without PSD_MARGINS rtMargin is not read, and the margins the printer already has are shown.
    // The blocks are applied first, so that these margins go onto the paper they describe.
    if (m_psd.Flags & PSD_MARGINS) {
        double unit = MillimetresPerUnit(m_psd.Flags);
        const RECT& m = m_psd.rtMargin;
        printer.setPageMargins(
            QMarginsF(m.left * unit, m.top * unit, m.right * unit, m.bottom * unit), QPageLayout::Millimeter);
    }
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    StorePrinterHandles(printer, m_psd.hDevNames, m_psd.hDevMode);
    QPageLayout layout = printer.pageLayout();
    // The full rectangle is the whole sheet, margins included, with the orientation applied:
    // landscape A4 gives 297 by 210 mm.
    QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    m_psd.ptPaperSize = POINT { ToUnits(paper.width(), m_psd.Flags), ToUnits(paper.height(), m_psd.Flags) };
    QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    m_psd.rtMargin = RECT { ToUnits(margins.left(), m_psd.Flags), ToUnits(margins.top(), m_psd.Flags),
        ToUnits(margins.right(), m_psd.Flags), ToUnits(margins.bottom(), m_psd.Flags) };
    return true;
}
