/*
 * Turns a printer's name into a device context by way of two global memory blocks, a DEVNAMES with
 * the strings and a DEVMODE with paper and orientation. The catalog in use decides which names
 * exist; an opened handle carries just the name, from which the defaults are looked up and written
 * into a DEVMODE. CAppPrinter keeps the current pair of blocks, filled from the default printer on
 * first need, and reads them back to create a context that owns its QPrinter. The catalog pointer
 * and the application printer are shared by the whole program without a lock.
 */
#include "platform/gdi/Printers.h"
#include "platform/gdi/GdiGuiApp.h"
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// cx and cy are in thousandths of an inch or hundredths of a millimetre, as dwUnit says. They are
// not sorted by length: codes 4, 35 and 39 are wider than tall.
struct PaperCode {
    int nCode;
    int cx, cy;
    DWORD dwUnit; // PSD_INTHOUSANDTHSOFINCHES or PSD_INHUNDREDTHSOFMILLIMETERS
};

constexpr DWORD kInch = PSD_INTHOUSANDTHSOFINCHES;
constexpr DWORD kMm = PSD_INHUNDREDTHSOFMILLIMETERS;

// Order matters when a size is turned back into a code, because the first match wins: 1, 2 and 18
// share one size, which therefore becomes 1, and 9 wins over 10.
const PaperCode kPaperCodes[] = {
    { 1, 8500, 11000, kInch }, { 2, 8500, 11000, kInch }, { 3, 11000, 17000, kInch }, { 4, 17000, 11000, kInch },
    { 5, 8500, 14000, kInch }, { 6, 5500, 8500, kInch }, { 7, 7250, 10500, kInch }, { 8, 29700, 42000, kMm },
    { 9, 21000, 29700, kMm }, { 10, 21000, 29700, kMm }, { 11, 14800, 21000, kMm }, { 12, 25000, 35400, kMm },
    { 13, 18200, 25700, kMm }, { 14, 8500, 13000, kInch }, { 15, 21500, 27500, kMm }, { 16, 10000, 14000, kInch },
    { 17, 11000, 17000, kInch }, { 18, 8500, 11000, kInch }, { 19, 3875, 8875, kInch }, { 20, 4125, 9500, kInch },
    { 21, 4500, 10375, kInch }, { 22, 4750, 11000, kInch }, { 23, 5000, 11500, kInch },
    { 24, 17000, 22000, kInch }, { 25, 22000, 34000, kInch }, { 26, 34000, 44000, kInch },
    { 27, 11000, 22000, kMm }, { 28, 16200, 22900, kMm }, { 29, 32400, 45800, kMm }, { 30, 22900, 32400, kMm },
    { 31, 11400, 16200, kMm }, { 32, 11400, 22900, kMm }, { 33, 25000, 35300, kMm }, { 34, 17600, 25000, kMm },
    { 35, 17600, 12500, kMm }, { 36, 11000, 23000, kMm }, { 37, 3875, 7500, kInch }, { 38, 3625, 6500, kInch },
    { 39, 14875, 11000, kInch }, { 40, 8500, 12000, kInch }, { 41, 8500, 13000, kInch },
};

// Code 9 gives 21000 / 100 = 210 by 297 mm, and code 1 gives 8500 / 1000 = 8.5 by 11 inches. The
// fuzzy match lets Qt take its own standard size when one lies close enough.
QPageSize PageSizeOf(const PaperCode& paper)
{
    if (paper.dwUnit == kMm)
        return QPageSize(QSizeF(paper.cx / 100.0, paper.cy / 100.0), QPageSize::Millimeter, QString(),
            QPageSize::FuzzyMatch);
    return QPageSize(QSizeF(paper.cx / 1000.0, paper.cy / 1000.0), QPageSize::Inch, QString(),
        QPageSize::FuzzyMatch);
}

// The first paper code of the size, or 0.
int CodeOfPageSize(const QPageSize& size)
{
    if (!size.isValid())
        return 0;
    // The table mixes inches and millimetres, so both sides are compared in millimetres.
    QSizeF mm = size.size(QPageSize::Millimeter);
    for (const PaperCode& paper : kPaperCodes) {
        QSizeF candidate = PageSizeOf(paper).size(QPageSize::Millimeter);
        // Half a millimetre absorbs rounding yet keeps neighbours apart: code 1 is 215.9 by 279.4
        // mm and code 15 is 215 by 275. Width and height are not swapped, so a size given sideways
        // does not match its upright entry.
        if (std::abs(candidate.width() - mm.width()) < 0.5 && std::abs(candidate.height() - mm.height()) < 0.5)
            return paper.nCode;
    }
    return 0;
}

class CQtPrinterCatalog : public CPrinterCatalog { };

CQtPrinterCatalog g_qtCatalog;
// Borrowed, not owned: a catalog installed here must outlive its use or be replaced before it is
// destroyed.
CPrinterCatalog* g_pCatalog = &g_qtCatalog;

// What a printer HANDLE points to. OpenPrinterA creates it and ClosePrinter deletes it.
struct PrinterHandle {
    QString name;
};

// Expects dm to be zeroed already: at most 31 bytes are copied and no terminator is written. A
// longer name is cut here, so the full one has to travel in the DEVNAMES block.
void SetDeviceName(DEVMODEA& dm, const QString& name)
{
    QByteArray bytes = name.toUtf8().left(CCHDEVICENAME - 1);
    std::memcpy(dm.dmDeviceName, bytes.constData(), size_t(bytes.size()));
}

// The printer's defaults: its paper as a code when the table has one, else as length and width.
void FillDefaults(DEVMODEA& dm, const QString& name) { FillDevMode(dm, name, AfxGetPrinterCatalog()->GetDefaultLayout(name)); }

} // namespace

void FillDevMode(DEVMODEA& dm, const QString& name, const QPageLayout& layout)
{
    // Zeroing first ends the device name and leaves dmDriverExtra at 0, which says that no private
    // bytes follow.
    std::memset(&dm, 0, sizeof dm);
    SetDeviceName(dm, name);
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = sizeof(DEVMODEA);
    dm.dmFields = DM_ORIENTATION;
    dm.dmOrientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // dmFields tells a reader which members count, so each paper form sets its own flags. A4 gives
    // code 9 and the flags for orientation and paper size; an invalid size sets no paper flag at
    // all.
    if (int nCode = CodeOfPageSize(layout.pageSize())) {
        dm.dmFields |= DM_PAPERSIZE;
        dm.dmPaperSize = short(nCode);
    } else if (layout.pageSize().isValid()) {
        QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
        dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        // Tenths of a millimetre: 120 by 200 mm is stored as 1200 and 2000. A short holds sides up
        // to 3276.7 mm.
        dm.dmPaperWidth = short(std::lround(mm.width() * 10));
        dm.dmPaperLength = short(std::lround(mm.height() * 10));
    }
    dm.dmCopies = 1;
}

QStringList CPrinterCatalog::GetPrinterNames() const
{
    // Qt's print support needs an application object, and any of these queries may be the first Qt
    // call, so each makes sure of it.
    GdiEnsureGuiApplication();
    return QPrinterInfo::availablePrinterNames();
}

QString CPrinterCatalog::GetDefaultPrinterName() const
{
    GdiEnsureGuiApplication();
    return QPrinterInfo::defaultPrinterName();
}

QPageLayout CPrinterCatalog::GetDefaultLayout(const QString& name) const
{
    GdiEnsureGuiApplication();
    QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // FillDevMode takes just the paper and orientation from this layout, so the zero margins have
    // no effect there.
    return QPageLayout(info.defaultPageSize(), QPageLayout::Portrait, QMarginsF());
}

BOOL CPrinterCatalog::IsInstalled(LPCSTR lpszName) const
{
    // Null and empty names are refused before the list is fetched. The comparison is exact,
    // including case, and goes through the virtual GetPrinterNames, so an installed catalog
    // decides.
    return lpszName && *lpszName && GetPrinterNames().contains(QString::fromUtf8(lpszName));
}

CPrinterCatalog* AfxGetPrinterCatalog() { return g_pCatalog; }

void AfxSetPrinterCatalog(CPrinterCatalog* pCatalog) { g_pCatalog = pCatalog ? pCatalog : &g_qtCatalog; }

// For an unlisted code both outputs keep their old values, so the result must be checked. Code 9
// gives the millimetre unit with 21000 by 29700.
BOOL GetPaperCodeSize(int nCode, DWORD& dwUnit, SIZE& size)
{
    for (const PaperCode& paper : kPaperCodes) {
        if (paper.nCode == nCode) {
            dwUnit = paper.dwUnit;
            size = SIZE { paper.cx, paper.cy };
            return TRUE;
        }
    }
    return FALSE;
}

BOOL ReadDevMode(HGLOBAL hDevMode, DEVMODEA& dm)
{
    std::memset(&dm, 0, sizeof dm);
    const BYTE* pBytes = static_cast<const BYTE*>(GlobalLock(hDevMode));
    if (!pBytes)
        return FALSE;
    // The smaller size bounds the copy: a 100-byte block leaves the last 56 bytes of dm zero, and
    // a block with driver bytes after the public part gives only its first 156.
    std::memcpy(&dm, pBytes, std::min(GlobalSize(hDevMode), sizeof dm));
    GlobalUnlock(hDevMode);
    return TRUE;
}

void ApplyDevModeToPrinter(QPrinter& printer, const DEVMODEA& dm)
{
    const PaperCode* pPaper = nullptr;
    for (const PaperCode& paper : kPaperCodes) {
        if (paper.nCode == dm.dmPaperSize)
            pPaper = &paper;
    }
    // An explicit size wins over a code, but only when both sides are flagged and positive; 1200
    // becomes 120 mm. Otherwise a listed code is used, and failing that the printer keeps its
    // paper.
    if ((dm.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH) && dm.dmPaperWidth > 0
        && dm.dmPaperLength > 0)
        printer.setPageSize(QPageSize(QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0),
            QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    else if ((dm.dmFields & DM_PAPERSIZE) && pPaper)
        printer.setPageSize(PageSizeOf(*pPaper));
    if (dm.dmFields & DM_ORIENTATION)
        printer.setPageOrientation(
            dm.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
}

BOOL ReadDevNames(HGLOBAL hDevNames, CDevNamesText& names)
{
    names = CDevNamesText();
    const char* pBytes = static_cast<const char*>(GlobalLock(hDevNames));
    if (!pBytes)
        return FALSE;
    size_t nSize = GlobalSize(hDevNames);
    // An offset must lie past the header and inside the block, and a zero byte must follow before
    // the block ends. Only then is the string built, as its constructor reads on until a zero.
    auto text = [&](WORD wOffset, CString& out) {
        if (wOffset < sizeof(DEVNAMES) || wOffset >= nSize)
            return false;
        const void* pEnd = std::memchr(pBytes + wOffset, 0, nSize - wOffset);
        if (!pEnd)
            return false;
        out = CString(pBytes + wOffset);
        return true;
    };
    BOOL bOk = FALSE;
    if (nSize >= sizeof(DEVNAMES)) {
        DEVNAMES header;
        std::memcpy(&header, pBytes, sizeof header);
        bOk = text(header.wDriverOffset, names.driver) && text(header.wDeviceOffset, names.device)
            && text(header.wOutputOffset, names.output);
    }
    GlobalUnlock(hDevNames);
    // The checks stop at the first bad string, which may leave earlier ones filled in; clearing
    // them gives the caller all three or none.
    if (!bOk)
        names = CDevNamesText();
    return bOk;
}

HGLOBAL MakeDevNames(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput)
{
    // The three strings must not be null. Each length includes its terminator: "CUPS", "Office"
    // and "" take 5, 7 and 1 bytes, so the offsets are 8, 13 and 20 and the block has 21 bytes.
    size_t nDriver = std::strlen(lpszDriver) + 1, nDevice = std::strlen(lpszDevice) + 1;
    size_t nOutput = std::strlen(lpszOutput) + 1;
    size_t nSize = sizeof(DEVNAMES) + nDriver + nDevice + nOutput;
    // The offsets are 16-bit, so a larger block could not be described.
    if (nSize > 0xFFFF)
        return nullptr;
    HGLOBAL h = GlobalAlloc(GHND, nSize);
    char* p = static_cast<char*>(GlobalLock(h));
    if (!p)
        return GlobalFree(h);
    DEVNAMES header { WORD(sizeof(DEVNAMES)), WORD(sizeof(DEVNAMES) + nDriver),
        WORD(sizeof(DEVNAMES) + nDriver + nDevice), 0 };
    std::memcpy(p, &header, sizeof header);
    std::memcpy(p + header.wDriverOffset, lpszDriver, nDriver);
    std::memcpy(p + header.wDeviceOffset, lpszDevice, nDevice);
    std::memcpy(p + header.wOutputOffset, lpszOutput, nOutput);
    GlobalUnlock(h);
    return h;
}

// On success the caller owns the handle and must pass it to ClosePrinter. A refused name leaves
// the caller's handle null.
BOOL OpenPrinterA(LPCSTR lpszPrinterName, HANDLE* phPrinter, void*)
{
    if (!phPrinter)
        return FALSE;
    *phPrinter = nullptr;
    if (!AfxGetPrinterCatalog()->IsInstalled(lpszPrinterName))
        return FALSE;
    *phPrinter = new PrinterHandle { QString::fromUtf8(lpszPrinterName) };
    return TRUE;
}

BOOL ClosePrinter(HANDLE hPrinter)
{
    // The cast is unchecked, so the handle must come from OpenPrinterA and be closed only once.
    // Null is harmless and just gives FALSE.
    delete static_cast<PrinterHandle*>(hPrinter);
    return hPrinter != nullptr;
}

LONG DocumentPropertiesA(HANDLE, HANDLE hPrinter, LPCSTR, DEVMODEA* pOut, const DEVMODEA* pIn, DWORD fMode)
{
    const PrinterHandle* pPrinter = static_cast<const PrinterHandle*>(hPrinter);
    if (!pPrinter)
        return -1;
    if (fMode == 0)
        return LONG(sizeof(DEVMODEA));
    if (!(fMode & DM_OUT_BUFFER) || !pOut)
        return IDOK;
    // The result is built in a local copy so that pIn and pOut may be the same block; filling pOut
    // directly would wipe the input before it is read.
    DEVMODEA dm;
    FillDefaults(dm, pPrinter->name);
    if ((fMode & DM_IN_BUFFER) && pIn) {
        DWORD dwPaper = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
        if (pIn->dmFields & DM_ORIENTATION)
            dm.dmOrientation = pIn->dmOrientation;
        if (pIn->dmFields & dwPaper) {
            // The three paper flags are replaced as a group, so a default code cannot linger
            // beside an explicit size. Default flags 0x3 with input flags 0xC give 0xD:
            // orientation, length and width.
            dm.dmFields = (dm.dmFields & ~dwPaper) | (pIn->dmFields & dwPaper);
            dm.dmPaperSize = pIn->dmPaperSize;
            dm.dmPaperLength = pIn->dmPaperLength;
            dm.dmPaperWidth = pIn->dmPaperWidth;
        }
    }
    *pOut = dm;
    return IDOK;
}

CPrinterDC::CPrinterDC(std::unique_ptr<QPrinter> printer)
    : m_printer(std::move(printer))
{
    CreateForPrinter(m_printer.get());
}

// The body runs before the members are destroyed, so the context is closed while its QPrinter
// still exists.
CPrinterDC::~CPrinterDC() { DeleteDC(); }

HDC CreateDCA(LPCSTR, LPCSTR lpszDevice, LPCSTR, const DEVMODEA* pInitData)
{
    // The output port of a stored chart (a file path, a network name) is never used.
    if (!AfxGetPrinterCatalog()->IsInstalled(lpszDevice))
        return nullptr;
    GdiEnsureGuiApplication();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QString name = QString::fromUtf8(lpszDevice);
    // The catalog has accepted the name, but an installed catalog may list printers that Qt does
    // not know; those write PDF instead.
    if (QPrinterInfo::availablePrinterNames().contains(name))
        printer->setPrinterName(name);
    else
        printer->setOutputFormat(QPrinter::PdfFormat);
    // Applied after the printer is chosen, so that these settings have the last word on paper and
    // orientation.
    if (pInitData)
        ApplyDevModeToPrinter(*printer, *pInitData);
    auto* pDC = new CPrinterDC(std::move(printer));
    if (!pDC->GetSafeHdc()) {
        delete pDC;
        return nullptr;
    }
    return pDC;
}

CAppPrinter::~CAppPrinter()
{
    GlobalFree(m_hDevNames);
    GlobalFree(m_hDevMode);
}

void CAppPrinter::UpdateFromDefaultPrinter()
{
    QByteArray name = AfxGetPrinterCatalog()->GetDefaultPrinterName().toUtf8();
    HANDLE hPrinter = nullptr;
    // Without a usable default printer the current selection stays as it was.
    if (name.isEmpty() || !OpenPrinterA(name.constData(), &hPrinter, nullptr))
        return;
    HGLOBAL hDevMode = GlobalAlloc(GHND, sizeof(DEVMODEA));
    if (DEVMODEA* pDevMode = static_cast<DEVMODEA*>(GlobalLock(hDevMode))) {
        DocumentPropertiesA(nullptr, hPrinter, name.constData(), pDevMode, nullptr, DM_OUT_BUFFER);
        GlobalUnlock(hDevMode);
    }
    ClosePrinter(hPrinter);
    // Ownership of both blocks passes on here. The driver string is only a label, as CreateDCA
    // ignores it and the output. A null hDevMode is accepted: the context is then created without
    // settings.
    SelectPrinter(MakeDevNames("CUPS", name.constData(), ""), hDevMode);
}

BOOL CAppPrinter::GetPrinterDeviceDefaults(PRINTDLG* pPD)
{
    if (!m_hDevNames)
        UpdateFromDefaultPrinter();
    if (!m_hDevNames)
        return FALSE;
    // The caller gets the handles themselves, not copies, so they go stale once SelectPrinter
    // frees them.
    if (pPD) {
        pPD->hDevNames = m_hDevNames;
        pPD->hDevMode = m_hDevMode;
    }
    return TRUE;
}

void CAppPrinter::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld)
{
    if (bFreeOld) {
        // A caller may hand back the very handles it was given, perhaps with changed contents; the
        // comparison keeps a block that stays in use from being freed. With bFreeOld false, the
        // old blocks are left to the caller.
        if (m_hDevNames != hDevNames)
            GlobalFree(m_hDevNames);
        if (m_hDevMode != hDevMode)
            GlobalFree(m_hDevMode);
    }
    m_hDevNames = hDevNames;
    m_hDevMode = hDevMode;
}

HDC CAppPrinter::CreatePrinterDC()
{
    CDevNamesText names;
    if (!GetPrinterDeviceDefaults(nullptr) || !ReadDevNames(m_hDevNames, names))
        return nullptr;
    DEVMODEA dm;
    // An absent DEVMODE is not an error: null is passed on and the printer keeps its own paper and
    // orientation.
    BOOL bDevMode = ReadDevMode(m_hDevMode, dm);
    return CreateDCA(names.driver, names.device, names.output, bDevMode ? &dm : nullptr);
}

CAppPrinter* AfxGetAppPrinter()
{
    static CAppPrinter printer;
    return &printer;
}

BOOL GetOutputPageWithoutPrinter(DWORD dwUnit, SIZE& paper, RECT& minMargins)
{
    if (dwUnit != PSD_INTHOUSANDTHSOFINCHES && dwUnit != PSD_INHUNDREDTHSOFMILLIMETERS)
        return FALSE;
    // A job's printer is made the same way (CPrintDialog), so its pages match these.
    static const QPageLayout layout = [] {
        // Runs once, on the first call with a known unit, and the layout is kept, so a later
        // change of locale does not alter the answer.
        GdiEnsureGuiApplication();
        return QPrinter(QPrinter::HighResolution).pageLayout();
    }();
    bool bInches = dwUnit == PSD_INTHOUSANDTHSOFINCHES;
    QPageLayout::Unit unit = bInches ? QPageLayout::Inch : QPageLayout::Millimeter;
    double scale = bInches ? 1000.0 : 100.0;
    auto value = [scale](double v) { return LONG(std::lround(v * scale)); };
    QRectF full = layout.fullRect(unit), paint = layout.paintRect(unit);
    paper = SIZE { value(full.width()), value(full.height()) };
    // Right and bottom are distances from the sheet's edge, not coordinates: a 210 mm sheet whose
    // printable area ends at 205 mm gives 5 mm, stored as 500.
    minMargins = RECT { value(paint.left()), value(paint.top()), value(full.width() - paint.right()),
        value(full.height() - paint.bottom()) };
    return TRUE;
}
