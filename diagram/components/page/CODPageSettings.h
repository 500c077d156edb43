#pragma once
// The printer, paper and margins of one diagram: a page-setup structure with its two printer blocks
// (DEVNAMES and DEVMODE), which the settings own. The blocks are kept as bytes and stored unchanged, so
// a chart written elsewhere keeps its printer's private settings.
#include "platform/base/CObject.h"
#include "platform/base/CSize.h"
#include "platform/gdi/PrinterTypes.h"

class CAppPrinter;

class CODPageSettings : public CObject {
    DECLARE_SERIAL(CODPageSettings)

public:
    // The application printer's settings, or none (paper 0 x 0) when there is no printer.
    CODPageSettings();
    CODPageSettings(const CODPageSettings& other);
    CODPageSettings& operator=(const CODPageSettings& other);
    ~CODPageSettings() override;

    void ResetToDefaults();
    // Both hand over copies of the blocks: the caller frees what it gets and keeps what it gives.
    void GetPageSetup(PAGESETUPDLG& psd) const;
    void SetPageSetup(const PAGESETUPDLG& psd);
    // The stored blocks themselves: borrowed, valid until the settings change.
    void GetPrinterHandles(PAGESETUPDLG& psd) const;
    HGLOBAL GetDevNames() const; // copies
    HGLOBAL GetDevMode() const;
    void SetDevNames(HGLOBAL hDevNames); // keep copies
    void SetDevMode(HGLOBAL hDevMode);

    // Switches to the named printer (an installed one only), keeping the paper and orientation.
    void SetPrinter(HGLOBAL hDevNames);
    // Takes copies of the application's current printer; FALSE when it has none.
    BOOL GetApplicationPrinter(CAppPrinter* pApp);
    // Makes copies of the stored blocks the application's current printer.
    void SelectPrinter(CAppPrinter* pApp) const;
    // A device context for the stored printer (the caller deletes it), or null.
    HDC CreatePrinterDC() const;
    BOOL IsPrinterAvailable() const;
    // TRUE when the stored printer is usable as it is; otherwise the settings changed to a usable one.
    BOOL ValidatePrinter();
    // Gives the print job's dialog data copies of the blocks, which the print job then owns, and a device
    // context made from them when it has none.
    void SetupPrintInfo(PRINTDLG& pd) const;

    // PSD_INHUNDREDTHSOFMILLIMETERS or PSD_INTHOUSANDTHSOFINCHES (0 when neither is set).
    DWORD GetUnits() const;
    // Converts paper size and margins to the unit; answers the previous one.
    DWORD ConvertUnits(DWORD dwUnit);
    // The page unit for a unit of measure: hundredths of a millimetre for the metric ones.
    static DWORD GetUnitFlag(WORD nMeasureUnit);

    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    void GetPaperSize(int& cx, int& cy) const;
    void GetMargins(RECT& rc) const { rc = m_psd.rtMargin; }
    void GetMinMargins(RECT& rc) const { rc = m_psd.rtMinMargin; }
    void SetMargins(const RECT& rc) { m_psd.rtMargin = rc; }
    DWORD GetFlags() const { return m_psd.Flags; }

    void SetPaperCode(int nCode);
    void SetOrientation(int nOrientation);

    void Serialize(CArchive& ar) override;

private:
    void FreeBlocks();
    void ReadDevModeRecord(CArchive& ar, DWORD dwSchema);

    PAGESETUPDLG m_psd;
};

// The paper of a DEVMODE: its explicit length and width (tenths of a millimetre) when it has both, else
// the size of its paper code (Letter for an unknown code) turned by its orientation. FALSE when there is
// no block or no paper (dwUnit may have been written all the same).
BOOL GetDevModePaperSize(HGLOBAL hDevMode, DWORD& dwUnit, SIZE& size);
// A new block with a copy of the bytes, or null (for null, or when memory fails).
HGLOBAL CopyGlobalBlock(HGLOBAL hMem);
// The size of the named printer's DEVMODE, or 0 when it is not installed.
int GetDevModeSize(HGLOBAL hDevNames);
// The unprintable border of the application's printer in the unit (device pixels for another flag);
// all zero without a printer.
void GetPrinterMinMargins(CAppPrinter* pApp, RECT& rc, DWORD dwUnit);
// A length between the two page units, rounded to nearest so that switching units back and forth does
// not wear a size down.
int ConvertPageValue(int nValue, DWORD dwFrom, DWORD dwTo);
