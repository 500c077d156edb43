#pragma once
// The print dialog over QPrintDialog: the printer (named by the DEVNAMES and DEVMODE blocks of m_pd),
// copies and the page range; with bPrintSetupOnly, only the printer and its paper. On OK the choice is
// written back into the blocks (in place: whoever holds the handles sees it). The dialog never frees
// the blocks nor the DC in m_pd: they belong to whoever put them there. In a run nobody watches it
// follows CModalLoop (Cancel at once, or the hook's choice).
#include "platform/base/CString.h"
#include "platform/gdi/PrinterTypes.h"
#include "platform/ui/CMessageBoxSink.h" // the answers IDOK and IDCANCEL
#include "platform/ui/dialogs/CCommonDialog.h"

#include <memory>

class CWnd;
class QPrinter;

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_RETURNDC 0x00000100
#define PD_RETURNDEFAULT 0x00000400
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)

public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
        CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    PRINTDLG& m_pd;

    INT_PTR DoModal() override;
    // The application printer's blocks (its own: the caller must not free them); FALSE without one.
    BOOL GetDefaults();

    BOOL IsPrintSetupOnly() const { return m_bPrintSetupOnly; }
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    int GetCopies() const;
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    // The DC in m_pd (null when none was made).
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // A new DC (the caller deletes it) for the printer of the blocks, kept in m_pd.hDC too.
    HDC CreatePrinterDC();

    // Our own: the Qt printer that the blocks configure; a print job prints to it.
    QPrinter* GetPrinter();

private:
    bool RunPrintDialog(QWidget* parent);

    PRINTDLG m_pdActual {};
    BOOL m_bPrintSetupOnly;
    std::unique_ptr<QPrinter> m_printer;
};
