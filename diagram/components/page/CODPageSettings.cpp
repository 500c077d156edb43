/*
 * Holds one page-setup structure with its two global memory blocks and moves it between the
 * printer system, callers and the archive. Blocks are copied on their way in and out, except
 * through GetPrinterHandles, so the settings stay sole owner of what FreeBlocks releases. The
 * paper and orientation setters edit a temporary copy and put it back through SetPageSetup. The
 * unit of paper size and margins lives in the Flags bits, so numbers and bits have to change
 * together, as ConvertUnits does.
 */
#include "diagram/components/page/CODPageSettings.h"
#include "diagram/components/page/CODMeasure.h"
#include "diagram/geometry/CODTransform.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/Printers.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CODPageSettings, CObject, VERSIONABLE_SCHEMA | 2)

namespace {

// Written at the head of the record. Below 2 the DEVMODE is one counted run of bytes; from 2 on
// its public and private parts have separate lengths.
constexpr DWORD kSchema = 2;
constexpr DWORD kUnitBits = PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS;
// The DEVMODE fields SetPrinter may carry over from the old printer to the new one.
constexpr DWORD kPaperFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
constexpr WORD kDevModeSize = sizeof(DEVMODEA);

// Frees the copies of a page-setup structure at the end of a scope.
struct SetupCopy {
    PAGESETUPDLG psd {};
    // GetPageSetup fills the handles with copies, so freeing them here leaves the settings' own
    // blocks alone.
    ~SetupCopy()
    {
        GlobalFree(psd.hDevMode);
        GlobalFree(psd.hDevNames);
    }
};

// Edits the DEVMODE block in place; null when there is none.
class DevModeLock {
public:
    explicit DevModeLock(HGLOBAL h) : m_h(h)
    {
        // A block smaller than the structure counts as no DEVMODE, because an edit through the
        // pointer could run past its end.
        if (GlobalSize(h) >= sizeof(DEVMODEA))
            m_p = static_cast<DEVMODEA*>(GlobalLock(h));
    }
    ~DevModeLock()
    {
        if (m_p)
            GlobalUnlock(m_h);
    }
    // A copied lock would unlock the same block twice.
    DevModeLock(const DevModeLock&) = delete;
    DevModeLock& operator=(const DevModeLock&) = delete;
    DEVMODEA* operator->() const { return m_p; }
    DEVMODEA* get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    HGLOBAL m_h;
    DEVMODEA* m_p = nullptr;
};

// A block of the bytes, or null.
HGLOBAL BlockOf(const BYTE* pBytes, size_t nBytes, size_t nBlock)
{
    // GHND zeroes the memory, so bytes beyond those copied in read as zero.
    HGLOBAL h = GlobalAlloc(GHND, nBlock);
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    // Covers a failed allocation as well as a failed lock; GlobalFree answers null on success,
    // which becomes the result.
    if (!p)
        return GlobalFree(h);
    std::memcpy(p, pBytes, std::min(nBytes, nBlock));
    GlobalUnlock(h);
    return h;
}

// Reads n bytes after checking that they are there.
std::unique_ptr<BYTE[]> ReadBytes(CArchive& ar, size_t n)
{
    // The check comes before the allocation, so a wrong count in the archive fails here instead of
    // reserving that much memory first.
    ar.CheckBytesLeft(n);
    std::unique_ptr<BYTE[]> bytes(new BYTE[n]);
    if (ar.Read(bytes.get(), UINT(n)) != n)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return bytes;
}

// The default page-setup structure: margins asked for, no printer yet.
PAGESETUPDLG DefaultSetup()
{
    PAGESETUPDLG psd {};
    psd.lStructSize = sizeof(PAGESETUPDLG);
    psd.Flags = PSD_MARGINS;
    return psd;
}

} // namespace

// ---- Free operations

BOOL GetDevModePaperSize(HGLOBAL hDevMode, DWORD& dwUnit, SIZE& size)
{
    DEVMODEA dm;
    if (!ReadDevMode(hDevMode, dm))
        return FALSE;
    bool bLandscape = dm.dmOrientation == DMORIENT_LANDSCAPE;
    // Both dimensions are needed, and they win over the paper code. DEVMODE counts tenths of a
    // millimetre, hence the factor 10: width 2100 and length 2970 become 21000 x 29700, or 29700 x
    // 21000 in landscape.
    if ((dm.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) == (DM_PAPERLENGTH | DM_PAPERWIDTH)) {
        dwUnit = PSD_INHUNDREDTHSOFMILLIMETERS;
        size = bLandscape ? SIZE { dm.dmPaperLength * 10, dm.dmPaperWidth * 10 }
                          : SIZE { dm.dmPaperWidth * 10, dm.dmPaperLength * 10 };
        return TRUE;
    }
    if (!(dm.dmFields & DM_PAPERSIZE))
        return FALSE;
    SIZE portrait;
    if (!GetPaperCodeSize(dm.dmPaperSize, dwUnit, portrait))
        GetPaperCodeSize(DMPAPER_LETTER, dwUnit, portrait);
    // Here the orientation must be one of the two known values, and another one gives FALSE after
    // dwUnit has been written. The explicit dimensions above treat everything but landscape as
    // portrait.
    if (dm.dmOrientation == DMORIENT_PORTRAIT)
        size = portrait;
    else if (bLandscape)
        size = SIZE { portrait.cy, portrait.cx };
    else
        return FALSE;
    return TRUE;
}

HGLOBAL CopyGlobalBlock(HGLOBAL hMem)
{
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(hMem));
    if (!p)
        return nullptr;
    // GlobalSize can be larger than the size once asked for, so the copy may carry some trailing
    // bytes along.
    HGLOBAL hCopy = BlockOf(p, GlobalSize(hMem), GlobalSize(hMem));
    GlobalUnlock(hMem);
    return hCopy;
}

int GetDevModeSize(HGLOBAL hDevNames)
{
    CDevNamesText names;
    HANDLE hPrinter = nullptr;
    if (!ReadDevNames(hDevNames, names) || !OpenPrinterA(names.device, &hPrinter, nullptr))
        return 0;
    // Without an output buffer and with mode 0, DocumentProperties answers the bytes needed for
    // the DEVMODE including the driver's private part. A negative answer is a failure and becomes
    // 0 below.
    LONG nSize = DocumentPropertiesA(nullptr, hPrinter, names.device, nullptr, nullptr, 0);
    ClosePrinter(hPrinter);
    return std::max<LONG>(nSize, 0);
}

void GetPrinterMinMargins(CAppPrinter* pApp, RECT& rc, DWORD dwUnit)
{
    rc = RECT { 0, 0, 0, 0 };
    std::unique_ptr<CDC> pDC(pApp ? pApp->CreatePrinterDC() : nullptr);
    if (!pDC)
        return;
    rc.left = pDC->GetDeviceCaps(PHYSICALOFFSETX);
    rc.top = pDC->GetDeviceCaps(PHYSICALOFFSETY);
    // The far borders are what remains of the physical sheet: 5100 pixels wide with 4900 printable
    // and an offset of 100 leaves 100 on the right.
    rc.right = pDC->GetDeviceCaps(PHYSICALWIDTH) - pDC->GetDeviceCaps(HORZRES) - rc.left;
    rc.bottom = pDC->GetDeviceCaps(PHYSICALHEIGHT) - pDC->GetDeviceCaps(VERTRES) - rc.top;
    if (dwUnit != PSD_INTHOUSANDTHSOFINCHES && dwUnit != PSD_INHUNDREDTHSOFMILLIMETERS)
        return;
    // Selecting the mode gives the context the extents that toLogical uses as its scale.
    pDC->SetMapMode(dwUnit == PSD_INTHOUSANDTHSOFINCHES ? MM_HIENGLISH : MM_HIMETRIC);
    // As sizes: the extents' signs (y grows upward in these modes) must not turn a margin negative.
    CSize window = pDC->GetWindowExt(), viewport = pDC->GetViewportExt();
    auto toLogical = [](LONG v, int nWindow, int nViewport) {
        // At 600 pixels per inch, 150 pixels come out as 250 thousandths of an inch.
        return nViewport == 0 ? 0 : LONG(std::lround(double(v) * std::abs(nWindow) / std::abs(nViewport)));
    };
    rc.left = toLogical(rc.left, window.cx, viewport.cx);
    rc.right = toLogical(rc.right, window.cx, viewport.cx);
    rc.top = toLogical(rc.top, window.cy, viewport.cy);
    rc.bottom = toLogical(rc.bottom, window.cy, viewport.cy);
}

int ConvertPageValue(int nValue, DWORD dwFrom, DWORD dwTo)
{
    if (dwFrom == dwTo)
        return nValue;
    // Whatever is not the metric flag counts as thousandths of an inch, including 0 for no unit
    // set.
    bool bFromMm = dwFrom == PSD_INHUNDREDTHSOFMILLIMETERS;
    bool bToMm = dwTo == PSD_INHUNDREDTHSOFMILLIMETERS;
    // The page value becomes a real length first: 8500 thousandths are 8.5 inches, converted to
    // about 215.9 mm and returned as 21590 hundredths.
    CODMeasure from(bFromMm ? OD_MILLIMETERS : OD_INCHES, float(nValue) / (bFromMm ? 100.0f : 1000.0f));
    CODMeasure to(bToMm ? OD_MILLIMETERS : OD_INCHES, from);
    return RoundToInt(to.GetValue() * (bToMm ? 100.0f : 1000.0f));
}

// ---- Construction

CODPageSettings::CODPageSettings()
    : m_psd(DefaultSetup())
{
    ResetToDefaults();
}

// The default structure comes first because SetPageSetup frees the current blocks, and the handles
// must be null by then.
CODPageSettings::CODPageSettings(const CODPageSettings& other)
    : CObject()
    , m_psd(DefaultSetup())
{
    SetPageSetup(other.m_psd);
}

CODPageSettings& CODPageSettings::operator=(const CODPageSettings& other)
{
    if (this != &other)
        SetPageSetup(other.m_psd);
    return *this;
}

CODPageSettings::~CODPageSettings() { FreeBlocks(); }

void CODPageSettings::FreeBlocks()
{
    // GlobalFree answers null on success, so the handles are cleared in the same step and a second
    // call finds nothing to free.
    m_psd.hDevMode = GlobalFree(m_psd.hDevMode);
    m_psd.hDevNames = GlobalFree(m_psd.hDevNames);
}

void CODPageSettings::ResetToDefaults()
{
    FreeBlocks();
    m_psd = DefaultSetup();
    // Without a printer both handles stay null, and the paper size below stays 0 x 0.
    GetApplicationPrinter(AfxGetAppPrinter());
    // Without a printer there is no paper to ask; thousandths of an inch as the other defaults.
    DWORD dwUnit = PSD_INTHOUSANDTHSOFINCHES;
    SIZE size { 0, 0 };
    if (GetDevModePaperSize(m_psd.hDevMode, dwUnit, size))
        m_psd.ptPaperSize = POINT { size.cx, size.cy };
    // The unit bits follow the paper just read. The margins are still zero from DefaultSetup, so
    // they need no conversion.
    m_psd.Flags = (m_psd.Flags & ~kUnitBits) | dwUnit | PSD_MINMARGINS | PSD_MARGINS;
}

// ---- Exchanging the structure and the blocks

void CODPageSettings::GetPageSetup(PAGESETUPDLG& psd) const
{
    // The handles are overwritten without being freed, so a caller must release blocks psd already
    // holds. Fields not assigned here, such as lStructSize and the owner window, keep the caller's
    // values.
    psd.hDevNames = CopyGlobalBlock(m_psd.hDevNames);
    psd.hDevMode = CopyGlobalBlock(m_psd.hDevMode);
    psd.Flags = m_psd.Flags;
    psd.ptPaperSize = m_psd.ptPaperSize;
    psd.rtMinMargin = m_psd.rtMinMargin;
    psd.rtMargin = m_psd.rtMargin;
    psd.lCustData = m_psd.lCustData;
}

void CODPageSettings::SetPageSetup(const PAGESETUPDLG& psd)
{
    // Copies first: the given blocks may be the stored ones.
    HGLOBAL hDevNames = CopyGlobalBlock(psd.hDevNames);
    HGLOBAL hDevMode = CopyGlobalBlock(psd.hDevMode);
    FreeBlocks();
    m_psd.hDevNames = hDevNames;
    m_psd.hDevMode = hDevMode;
    m_psd.Flags = psd.Flags;
    m_psd.ptPaperSize = psd.ptPaperSize;
    m_psd.rtMinMargin = psd.rtMinMargin;
    m_psd.rtMargin = psd.rtMargin;
    m_psd.lCustData = psd.lCustData;
}

void CODPageSettings::GetPrinterHandles(PAGESETUPDLG& psd) const
{
    psd.hDevNames = m_psd.hDevNames;
    psd.hDevMode = m_psd.hDevMode;
}

HGLOBAL CODPageSettings::GetDevNames() const { return CopyGlobalBlock(m_psd.hDevNames); }

HGLOBAL CODPageSettings::GetDevMode() const { return CopyGlobalBlock(m_psd.hDevMode); }

void CODPageSettings::SetDevNames(HGLOBAL hDevNames)
{
    // Copying before freeing lets a caller pass in the stored handle itself.
    HGLOBAL hCopy = CopyGlobalBlock(hDevNames);
    GlobalFree(m_psd.hDevNames);
    m_psd.hDevNames = hCopy;
}

void CODPageSettings::SetDevMode(HGLOBAL hDevMode)
{
    HGLOBAL hCopy = CopyGlobalBlock(hDevMode);
    GlobalFree(m_psd.hDevMode);
    m_psd.hDevMode = hCopy;
}

// ---- Printers

void CODPageSettings::SetPrinter(HGLOBAL hDevNames)
{
    if (!hDevNames)
        return;
    SetDevNames(hDevNames);
    CDevNamesText names;
    HANDLE hPrinter = nullptr;
    if (!ReadDevNames(m_psd.hDevNames, names) || !OpenPrinterA(names.device, &hPrinter, nullptr))
        return;
    LONG nSize = DocumentPropertiesA(nullptr, hPrinter, names.device, nullptr, nullptr, 0);
    // The size is raised to at least the public structure, which also covers a negative answer
    // from the driver; DevModeLock would refuse a smaller block.
    HGLOBAL hNew = GlobalAlloc(GHND, size_t(std::max<LONG>(nSize, kDevModeSize)));
    // The lock ends with this if, so the block is unlocked by the time it is stored.
    if (DevModeLock dm { hNew }) {
        // The driver writes its own defaults first, and the carried settings are then laid over
        // them.
        DocumentPropertiesA(nullptr, hPrinter, names.device, dm.get(), nullptr, DM_OUT_BUFFER);
        DEVMODEA old;
        if (ReadDevMode(m_psd.hDevMode, old)) {
            // Only what the old settings carried: a field they never set would ask for a 0 x 0 paper.
            DWORD dwCarried = old.dmFields & kPaperFields;
            if (dwCarried & DM_ORIENTATION)
                dm->dmOrientation = old.dmOrientation;
            if (dwCarried & DM_PAPERSIZE)
                dm->dmPaperSize = old.dmPaperSize;
            if (dwCarried & DM_PAPERLENGTH)
                dm->dmPaperLength = old.dmPaperLength;
            if (dwCarried & DM_PAPERWIDTH)
                dm->dmPaperWidth = old.dmPaperWidth;
            // The new driver's own paper bits go before the carried ones are set. If the old
            // settings held just a paper code, a length and width left marked here would override
            // it.
            if (dwCarried & (DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH))
                dm->dmFields &= ~(DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH);
            dm->dmFields |= dwCarried;
        }
    }
    // The old block is released only now, after its values were read; if the allocation failed, it
    // stays in place.
    if (hNew) {
        GlobalFree(m_psd.hDevMode);
        m_psd.hDevMode = hNew;
    }
    ClosePrinter(hPrinter);
}

BOOL CODPageSettings::GetApplicationPrinter(CAppPrinter* pApp)
{
    PRINTDLG pd {};
    if (!pApp || !pApp->GetPrinterDeviceDefaults(&pd))
        return FALSE;
    // The handles in pd are copied, not taken over, and are not freed here.
    SetDevNames(pd.hDevNames);
    SetDevMode(pd.hDevMode);
    return TRUE;
}

void CODPageSettings::SelectPrinter(CAppPrinter* pApp) const
{
    // Both getters allocate new blocks, so the settings keep their own.
    if (pApp)
        pApp->SelectPrinter(GetDevNames(), GetDevMode());
}

HDC CODPageSettings::CreatePrinterDC() const
{
    CDevNamesText names;
    if (!ReadDevNames(m_psd.hDevNames, names))
        return nullptr;
    DEVMODEA dm;
    BOOL bDevMode = ReadDevMode(m_psd.hDevMode, dm);
    // A null DEVMODE makes GDI use the driver's default settings.
    return CreateDCA(names.driver, names.device, names.output, bDevMode ? &dm : nullptr);
}

BOOL CODPageSettings::IsPrinterAvailable() const
{
    // Being able to create a context is the test; the context is deleted again on return.
    std::unique_ptr<CDC> pDC(CreatePrinterDC());
    return pDC != nullptr;
}

BOOL CODPageSettings::ValidatePrinter()
{
    // With no printer named there is nothing to keep, so everything is reset, margins included.
    // The replacement further down goes through SetPrinter instead, which carries paper and
    // orientation over.
    if (!m_psd.hDevNames) {
        ResetToDefaults();
        return FALSE;
    }
    if (IsPrinterAvailable())
        return TRUE;
    PRINTDLG pd {};
    if (AfxGetAppPrinter()->GetPrinterDeviceDefaults(&pd)) {
        SetPrinter(pd.hDevNames);
        return FALSE;
    }
    return TRUE;
}

void CODPageSettings::SetupPrintInfo(PRINTDLG& pd) const
{
    pd.hDevNames = GetDevNames();
    pd.hDevMode = GetDevMode();
    if (!pd.hDC)
        pd.hDC = CreatePrinterDC();
}

// ---- Units and paper

DWORD CODPageSettings::GetUnits() const
{
    // If both bits are set, the metric one wins.
    return (m_psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS) ? PSD_INHUNDREDTHSOFMILLIMETERS
                                                         : (m_psd.Flags & PSD_INTHOUSANDTHSOFINCHES);
}

DWORD CODPageSettings::ConvertUnits(DWORD dwUnit)
{
    DWORD dwOld = GetUnits();
    // Returning early spares the values a needless rounding.
    if (dwOld == dwUnit)
        return dwOld;
    // Uses the unit captured above, since all ten values must be read in the old unit. Letter
    // paper of 8500 x 11000 thousandths becomes 21590 x 27940 hundredths of a millimetre.
    auto convert = [&](LONG& v) { v = ConvertPageValue(v, dwOld, dwUnit); };
    convert(m_psd.ptPaperSize.x);
    convert(m_psd.ptPaperSize.y);
    for (RECT* rc : { &m_psd.rtMargin, &m_psd.rtMinMargin }) {
        convert(rc->left);
        convert(rc->top);
        convert(rc->right);
        convert(rc->bottom);
    }
    m_psd.Flags = dwUnit | (m_psd.Flags & ~kUnitBits);
    return dwOld;
}

DWORD CODPageSettings::GetUnitFlag(WORD nMeasureUnit)
{
    return CODMeasure::IsMetric(nMeasureUnit) ? PSD_INHUNDREDTHSOFMILLIMETERS : PSD_INTHOUSANDTHSOFINCHES;
}

void CODPageSettings::GetPaperSize(int& cx, int& cy) const
{
    cx = m_psd.ptPaperSize.x;
    cy = m_psd.ptPaperSize.y;
}

void CODPageSettings::SetPaperCode(int nCode)
{
    SetupCopy copy;
    GetPageSetup(copy.psd);
    // Declared after copy, so it is destroyed first and unlocks the block before copy frees it.
    DevModeLock dm(copy.psd.hDevMode);
    if (!dm)
        return;
    // The code now names the paper: explicit dimensions would override it; the other settings stay.
    dm->dmFields = (dm->dmFields & ~(DM_PAPERLENGTH | DM_PAPERWIDTH)) | DM_PAPERSIZE;
    dm->dmPaperSize = short(nCode);
    DWORD dwUnit = GetUnits();
    SIZE size;
    // Reads back the block just edited: with the explicit dimensions unmarked, the size comes from
    // the new code, turned by the stored orientation.
    if (GetDevModePaperSize(copy.psd.hDevMode, dwUnit, size))
        copy.psd.ptPaperSize = POINT { size.cx, size.cy };
    copy.psd.Flags = dwUnit | (copy.psd.Flags & ~kUnitBits) | PSD_MINMARGINS | PSD_MARGINS;
    SetPageSetup(copy.psd);
}

void CODPageSettings::SetOrientation(int nOrientation)
{
    SetupCopy copy;
    GetPageSetup(copy.psd);
    {
        DevModeLock dm(copy.psd.hDevMode);
        // Does nothing when the orientation is already right, because the swap below would turn
        // the paper back. A real change turns 21000 x 29700 into 29700 x 21000.
        if (dm && (nOrientation == DMORIENT_PORTRAIT || nOrientation == DMORIENT_LANDSCAPE)
            && nOrientation != dm->dmOrientation) {
            dm->dmOrientation = short(nOrientation);
            dm->dmFields |= DM_ORIENTATION;
            std::swap(copy.psd.ptPaperSize.x, copy.psd.ptPaperSize.y);
        }
    }
    SetPageSetup(copy.psd);
}

// ---- Archive

void CODPageSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
        int nDevNames = int(GlobalSize(m_psd.hDevNames));
        ar << nDevNames;
        // An absent block is written as count 0 with no bytes, which loading turns back into a
        // null handle.
        if (const BYTE* p = static_cast<const BYTE*>(GlobalLock(m_psd.hDevNames))) {
            ar.Write(p, UINT(nDevNames));
            GlobalUnlock(m_psd.hDevNames);
        }
        // The sizes the block itself gives, bounded by what it holds.
        DEVMODEA dm;
        WORD wPublic = 0, wPrivate = 0;
        size_t nBlock = GlobalSize(m_psd.hDevMode);
        if (ReadDevMode(m_psd.hDevMode, dm) && nBlock > 0) {
            // At least 1, because a public size of 0 tells the loader that there is no DEVMODE. A
            // 400-byte block claiming 156 public and 300 private bytes is stored as 156 and 244.
            wPublic = WORD(std::min<size_t>(std::max<WORD>(dm.dmSize, 1), nBlock));
            wPrivate = WORD(std::min<size_t>(dm.dmDriverExtra, nBlock - wPublic));
        }
        ar << wPublic << wPrivate;
        if (wPublic > 0) {
            const BYTE* p = static_cast<const BYTE*>(GlobalLock(m_psd.hDevMode));
            ar.Write(p, UINT(wPublic) + wPrivate);
            GlobalUnlock(m_psd.hDevMode);
        }
        ar << DWORD(m_psd.Flags) << int(m_psd.ptPaperSize.x) << int(m_psd.ptPaperSize.y);
        // The minimum margins go before the margins; loading relies on this order for its values 2
        // to 5 and 6 to 9.
        for (const RECT* rc : { &m_psd.rtMinMargin, &m_psd.rtMargin })
            ar << int(rc->left) << int(rc->top) << int(rc->right) << int(rc->bottom);
        return;
    }

    // Freed up front because the reads below set a handle only when the archive holds that block;
    // otherwise an old one would survive the load.
    FreeBlocks();
    DWORD dwSchema;
    ar >> dwSchema;
    // A newer record may be laid out differently, so nothing more is read from it.
    if (dwSchema > kSchema)
        AfxThrowArchiveException(CArchiveException::badSchema);
    int nDevNames;
    ar >> nDevNames;
    if (nDevNames > 0) {
        std::unique_ptr<BYTE[]> bytes = ReadBytes(ar, size_t(nDevNames));
        m_psd.hDevNames = BlockOf(bytes.get(), size_t(nDevNames), size_t(nDevNames));
    }
    ReadDevModeRecord(ar, dwSchema);
    DWORD dwFlags;
    // Paper width and height, then two rectangles. All are read into locals first, so an archive
    // that ends early leaves the previous flags, paper and margins unchanged.
    int values[10];
    ar >> dwFlags;
    for (int& v : values)
        ar >> v;
    m_psd.Flags = dwFlags;
    m_psd.ptPaperSize = POINT { values[0], values[1] };
    m_psd.rtMinMargin = RECT { values[2], values[3], values[4], values[5] };
    m_psd.rtMargin = RECT { values[6], values[7], values[8], values[9] };
}

void CODPageSettings::ReadDevModeRecord(CArchive& ar, DWORD dwSchema)
{
    // The kept block is always the 156-byte public part this program knows, then the driver's bytes,
    // with its size fields saying so; a shorter stored part is padded with zeros.
    size_t nPrivate = 0;
    std::unique_ptr<BYTE[]> pub, priv;
    size_t nPublic = 0;
    // The old form does not say where the driver's bytes begin, so the run is split at the size of
    // the public structure: 400 bytes give 156 public and 244 private.
    if (dwSchema < 2) {
        int nBytes;
        ar >> nBytes;
        if (nBytes <= 0)
            return;
        pub = ReadBytes(ar, size_t(nBytes));
        nPublic = std::min<size_t>(size_t(nBytes), kDevModeSize);
        // A driver's part is counted in 16 bits; anything beyond that is not kept.
        nPrivate = std::min<size_t>(size_t(nBytes) - nPublic, 0xFFFF);
        if (nPrivate > 0) {
            priv.reset(new BYTE[nPrivate]);
            std::memcpy(priv.get(), pub.get() + kDevModeSize, nPrivate);
        }
    } else {
        WORD wPublic, wPrivate;
        ar >> wPublic >> wPrivate;
        if (wPublic == 0)
            return;
        // The whole stored part is read even if it is longer than the structure, so that the
        // archive stands at the private bytes next. Of 220 bytes the last 64 are dropped.
        pub = ReadBytes(ar, wPublic);
        nPublic = std::min<size_t>(wPublic, kDevModeSize);
        nPrivate = wPrivate;
        priv = ReadBytes(ar, nPrivate);
    }
    HGLOBAL h = GlobalAlloc(GHND, kDevModeSize + nPrivate);
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    // The record's bytes are already consumed, so when memory fails just the DEVMODE is lost and
    // the rest of the archive still reads correctly.
    if (!p) {
        GlobalFree(h);
        return;
    }
    std::memcpy(p, pub.get(), nPublic);
    if (nPrivate > 0)
        std::memcpy(p + kDevModeSize, priv.get(), nPrivate);
    DEVMODEA* dm = reinterpret_cast<DEVMODEA*>(p);
    // Private data is found at offset dmSize, so the stored size has to be replaced by that of the
    // layout built here.
    dm->dmSize = kDevModeSize;
    dm->dmDriverExtra = WORD(nPrivate);
    GlobalUnlock(h);
    // Nothing leaks by overwriting the handle, since Serialize freed the blocks before calling.
    m_psd.hDevMode = h;
}
