#pragma once
// The system's printers, as the spooler functions, printer device contexts and the application's
// printer selection reach them. A printer is reached by name only when the system has it installed:
// a name read from a stored chart never opens a device path or connects anywhere.
#include "platform/gdi/CDC.h"
#include "platform/gdi/PrinterTypes.h"
#include <QPageLayout>
#include <QStringList>
#include <memory>

class QPrinter;

// The printers on offer; Qt's print support (CUPS) by default. Tests install a fixed catalog.
class CPrinterCatalog {
public:
    virtual ~CPrinterCatalog() = default;
    virtual QStringList GetPrinterNames() const;
    // Empty when there is no default printer.
    virtual QString GetDefaultPrinterName() const;
    // The paper and orientation a printer starts with.
    virtual QPageLayout GetDefaultLayout(const QString& name) const;

    BOOL IsInstalled(LPCSTR lpszName) const;
};

// The catalog in use (never null). Setting null puts Qt's back; the caller keeps ownership.
CPrinterCatalog* AfxGetPrinterCatalog();
void AfxSetPrinterCatalog(CPrinterCatalog* pCatalog);

// The size of a paper code in thousandths of an inch (unit 4) or hundredths of a millimetre (unit 8),
// portrait; FALSE for a code the table does not list.
BOOL GetPaperCodeSize(int nCode, DWORD& dwUnit, SIZE& size);
// Copies a DEVMODE block's public part into dm, zero-filling what a short block lacks; FALSE for null.
BOOL ReadDevMode(HGLOBAL hDevMode, DEVMODEA& dm);
// A DEVMODE naming the printer with the layout's paper (as a code when the table has one, else as
// length and width) and orientation.
void FillDevMode(DEVMODEA& dm, const QString& name, const QPageLayout& layout);
// Gives the Qt printer the DEVMODE's paper (code, or explicit length and width) and orientation.
void ApplyDevModeToPrinter(QPrinter& printer, const DEVMODEA& dm);
// The DEVNAMES strings (empty for a damaged block: offsets outside it or strings without an end).
struct CDevNamesText {
    CString driver, device, output;
};
BOOL ReadDevNames(HGLOBAL hDevNames, CDevNamesText& names);
// A new DEVNAMES block naming the printer.
HGLOBAL MakeDevNames(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput);

// Spooler functions. OpenPrinterA fails for a printer that is not installed.
BOOL OpenPrinterA(LPCSTR lpszPrinterName, HANDLE* phPrinter, void* pDefault);
BOOL ClosePrinter(HANDLE hPrinter);
// Mode 0: the size of the printer's DEVMODE. DM_OUT_BUFFER: the printer's defaults into pOut, with the
// paper and orientation of pIn laid over them when DM_IN_BUFFER is set; IDOK, or -1 for a bad handle.
LONG DocumentPropertiesA(HANDLE hWnd, HANDLE hPrinter, LPCSTR lpszDevice, DEVMODEA* pOut, const DEVMODEA* pIn,
    DWORD fMode);

// A device context that owns the Qt printer it draws on.
class CPrinterDC : public CDC {
public:
    explicit CPrinterDC(std::unique_ptr<QPrinter> printer);
    ~CPrinterDC() override;
    QPrinter* GetPrinter() const { return m_printer.get(); }

private:
    std::unique_ptr<QPrinter> m_printer;
};

// A printer device context (the caller deletes it) for an installed printer, with the DEVMODE's paper and
// orientation; null for any other name.
HDC CreateDCA(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const DEVMODEA* pInitData);

// The application's current printer, as the class library's application object keeps it.
class CAppPrinter {
public:
    CAppPrinter() = default;
    CAppPrinter(const CAppPrinter&) = delete;
    CAppPrinter& operator=(const CAppPrinter&) = delete;
    ~CAppPrinter();

    // The current printer's handles (the application's own; the caller must not free them), taking the
    // system's default printer when none is selected yet. FALSE when there is no printer at all.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pPD);
    // Makes the blocks the current printer (taking ownership), freeing the old ones when asked.
    void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);
    // A device context for the current printer, or null.
    HDC CreatePrinterDC();

private:
    void UpdateFromDefaultPrinter();

    HGLOBAL m_hDevNames = nullptr;
    HGLOBAL m_hDevMode = nullptr;
};

// The program's one application printer.
CAppPrinter* AfxGetAppPrinter();

// With no printer installed, printing and its preview still go somewhere: to Qt's own output (a PDF
// file or the preview's pages), which starts with the locale's paper. That paper and its unprintable
// border, in thousandths of an inch (PSD_INTHOUSANDTHSOFINCHES) or hundredths of a millimetre
// (PSD_INHUNDREDTHSOFMILLIMETERS); FALSE for another unit.
BOOL GetOutputPageWithoutPrinter(DWORD dwUnit, SIZE& paper, RECT& minMargins);
