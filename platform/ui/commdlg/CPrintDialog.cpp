/*
 * Moves a print dialog's settings between m_pd and a QPrinter that the object keeps, so that a job
 * can print to it afterwards. RunPrintDialog loads the blocks into the printer, shows QPrintDialog
 * and, on OK, stores range, copies and blocks again; Cancel leaves m_pd as it was. The name
 * getters read the blocks anew on each call, so they follow later changes.
 */
#include "platform/ui/commdlg/CPrintDialog.h"
#include "platform/gdi/GdiGuiApp.h"
#include "platform/gdi/Printers.h"
#include "platform/ui/CMessageBoxSink.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/commdlg/PrinterHandles.h"

#include <QPrintDialog>
#include <QPrinter>

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
    , m_pd(m_pdActual)
    , m_bPrintSetupOnly(bPrintSetupOnly)
{
    // m_pd is bound before m_pdActual is initialised, which a reference allows. The fields can be
    // filled only here, since the member's own initialiser would zero anything set earlier.
    m_pd.lStructSize = sizeof(PRINTDLG);
    m_pd.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.nFromPage = m_pd.nMinPage = 1;
    m_pd.nToPage = m_pd.nMaxPage = 0xFFFF;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog() = default;

QPrinter* CPrintDialog::GetPrinter()
{
    // Made on first demand, after the GUI application that QPrinter needs.
    if (!m_printer) {
        GdiEnsureGuiApplication();
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return m_printer.get();
}

BOOL CPrintDialog::GetDefaults() { return AfxGetAppPrinter()->GetPrinterDeviceDefaults(&m_pd); }

INT_PTR CPrintDialog::DoModal()
{
    return RunCommon([this](QWidget* parent) { return RunPrintDialog(parent); });
}

bool CPrintDialog::RunPrintDialog(QWidget* parent)
{
    QPrinter* printer = GetPrinter();
    ApplyPrinterHandles(*printer, m_pd.hDevNames, m_pd.hDevMode);
    QPrintDialog dialog(printer, parent);
    QAbstractPrintDialog::PrintDialogOptions options;
    if (!m_bPrintSetupOnly) {
        // The flags name what to hide and Qt's options what to show, hence the negations.
        if (!(m_pd.Flags & PD_NOPAGENUMS))
            options |= QAbstractPrintDialog::PrintPageRange;
        if (!(m_pd.Flags & PD_NOSELECTION))
            options |= QAbstractPrintDialog::PrintSelection;
        if (!(m_pd.Flags & (PD_HIDEPRINTTOFILE | PD_DISABLEPRINTTOFILE)))
            options |= QAbstractPrintDialog::PrintToFile;
        options |= QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
        // A last page still at 0xFFFF is passed as the first page. With the constructor's values
        // the limits are 1 to 1, and the next line cuts nToPage from 65535 to 1.
        dialog.setMinMax(m_pd.nMinPage, m_pd.nMaxPage == 0xFFFF ? m_pd.nMinPage : m_pd.nMaxPage);
        dialog.setFromTo(m_pd.nFromPage, std::min<int>(m_pd.nToPage, dialog.maxPage()));
    } else {
        options |= QAbstractPrintDialog::PrintShowPageSize;
    }
    // Comes after setMinMax, which turns on Qt's page range option by itself; set earlier,
    // PD_NOPAGENUMS would have no effect.
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Clears both bits first, so that a choice of all pages leaves neither, which is what PrintAll
    // tests.
    m_pd.Flags &= ~DWORD(PD_PAGENUMS | PD_SELECTION);
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        m_pd.Flags |= PD_PAGENUMS;
        m_pd.nFromPage = WORD(dialog.fromPage());
        m_pd.nToPage = WORD(dialog.toPage());
    } else if (dialog.printRange() == QAbstractPrintDialog::Selection) {
        m_pd.Flags |= PD_SELECTION;
    }
    m_pd.nCopies = WORD(std::max(1, printer->copyCount()));
    StorePrinterHandles(*printer, m_pd.hDevNames, m_pd.hDevMode);
    return true;
}

CString CPrintDialog::GetDeviceName() const
{
    CDevNamesText names;
    ReadDevNames(m_pd.hDevNames, names);
    return names.device;
}

CString CPrintDialog::GetDriverName() const
{
    CDevNamesText names;
    ReadDevNames(m_pd.hDevNames, names);
    return names.driver;
}

CString CPrintDialog::GetPortName() const
{
    CDevNamesText names;
    ReadDevNames(m_pd.hDevNames, names);
    return names.output;
}

int CPrintDialog::GetCopies() const
{
    DEVMODEA dm;
    if ((m_pd.Flags & PD_USEDEVMODECOPIES) && ReadDevMode(m_pd.hDevMode, dm) && dm.dmSize && dm.dmCopies > 0)
        return dm.dmCopies;
    return m_pd.nCopies;
}

HDC CPrintDialog::CreatePrinterDC()
{
    CDevNamesText names;
    if (!ReadDevNames(m_pd.hDevNames, names))
        return nullptr;
    DEVMODEA dm;
    // A DEVMODE whose dmSize is 0 counts as none, and CreateDCA gets null.
    BOOL devMode = ReadDevMode(m_pd.hDevMode, dm) && dm.dmSize;
    m_pd.hDC = CreateDCA(names.driver, names.device, names.output, devMode ? &dm : nullptr);
    return m_pd.hDC;
}
