#pragma once
// The page setup dialog over QPageSetupDialog: paper, orientation and margins of the printer named by
// the DEVNAMES and DEVMODE blocks of m_psd, with sizes in the unit its flags give (thousandths of an
// inch or hundredths of a millimetre). On OK the choice is written back into the blocks (in place)
// and into ptPaperSize and rtMargin. The dialog never frees the blocks: they belong to whoever put
// them there. In a run nobody watches it follows CModalLoop (Cancel at once, or the hook's choice).
#include "platform/base/CRect.h"
#include "platform/base/CSize.h"
#include "platform/base/CString.h"
#include "platform/gdi/PrinterTypes.h"
#include "platform/ui/CMessageBoxSink.h" // the answers IDOK and IDCANCEL
#include "platform/ui/dialogs/CCommonDialog.h"

#define PSD_DEFAULTMINMARGINS 0x00000000
#define PSD_INWININIINTLMEASURE 0x00000000

class CPageSetupDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPageSetupDialog)

public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INWININIINTLMEASURE, CWnd* pParentWnd = nullptr);
    ~CPageSetupDialog() override = default;
    CPageSetupDialog(const CPageSetupDialog&) = delete;
    CPageSetupDialog& operator=(const CPageSetupDialog&) = delete;

    PAGESETUPDLG m_psd {};

    INT_PTR DoModal() override;

    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    CString GetDeviceName() const;

private:
    bool RunPageSetupDialog(QWidget* parent);
};
