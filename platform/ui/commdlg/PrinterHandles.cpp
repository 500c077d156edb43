/*
 * Translates between the DEVNAMES and DEVMODE blocks and a QPrinter. Applying reads both blocks
 * independently, so paper settings take effect even if the named printer is not accepted. Storing
 * builds the new contents aside and then copies them into the existing handles.
 */
#include "platform/ui/commdlg/PrinterHandles.h"
#include "platform/gdi/Printers.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Writes bytes into the block, resizing it in place (or making it when null).
void WriteBlock(HGLOBAL& hBlock, const void* pData, size_t nBytes)
{
    // A block of the right size is written as it is. If resizing fails the old contents stay,
    // since the old block may be too small for the copy.
    if (!hBlock)
        hBlock = GlobalAlloc(GHND, nBytes);
    else if (GlobalSize(hBlock) != nBytes && !GlobalReAlloc(hBlock, nBytes, GMEM_MOVEABLE))
        return;
    if (void* p = GlobalLock(hBlock)) {
        std::memcpy(p, pData, nBytes);
        GlobalUnlock(hBlock);
    }
}

} // namespace

void ApplyPrinterHandles(QPrinter& printer, HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    CDevNamesText names;
    if (ReadDevNames(hDevNames, names) && AfxGetPrinterCatalog()->IsInstalled(names.device)) {
        QString name = QString::fromUtf8(names.device.GetString());
        // The name must be known to Qt as well as to the catalog; otherwise the printer keeps the
        // one it has.
        if (QPrinterInfo::availablePrinterNames().contains(name))
            printer.setPrinterName(name);
    }
    DEVMODEA dm;
    if (ReadDevMode(hDevMode, dm) && dm.dmSize)
        ApplyDevModeToPrinter(printer, dm);
}

void StorePrinterHandles(const QPrinter& printer, HGLOBAL& hDevNames, HGLOBAL& hDevMode)
{
    QString name = printer.printerName();
    DEVMODEA dm;
    FillDevMode(dm, name, printer.pageLayout());
    DEVMODEA old;
    size_t extra = 0;
    if (ReadDevMode(hDevMode, old) && old.dmSize) {
        // Keep what the dialog does not change: copies, resolution, the driver's own bytes.
        DWORD changed = dm.dmFields;
        std::memcpy(dm.dmDeviceName, name.isEmpty() ? old.dmDeviceName : dm.dmDeviceName, CCHDEVICENAME);
        // The four paper and orientation bits come from the new DEVMODE alone, and the old block's
        // other bits, such as DM_COPIES, survive.
        dm.dmFields = (old.dmFields & ~DWORD(DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH)) | changed;
        dm.dmCopies = old.dmCopies;
        dm.dmPrintQuality = old.dmPrintQuality;
        dm.dmYResolution = old.dmYResolution;
        // Limits the driver's claimed bytes to those really present: a block with 10 bytes after
        // the structure that claims 50 keeps 10.
        extra = std::min<size_t>(
            old.dmDriverExtra, GlobalSize(hDevMode) > sizeof dm ? GlobalSize(hDevMode) - sizeof dm : 0);
        dm.dmDriverExtra = WORD(extra);
    }
    // Gathered in a separate buffer because WriteBlock may move or resize the block that the
    // driver's bytes are read from.
    std::vector<BYTE> bytes(sizeof dm + extra);
    std::memcpy(bytes.data(), &dm, sizeof dm);
    if (extra)
        if (const BYTE* p = static_cast<const BYTE*>(GlobalLock(hDevMode))) {
            std::memcpy(bytes.data() + sizeof dm, p + sizeof dm, extra);
            GlobalUnlock(hDevMode);
        }
    WriteBlock(hDevMode, bytes.data(), bytes.size());
    if (name.isEmpty())
        return; // output to a file names no printer: the old names stay
    HGLOBAL names = MakeDevNames("CUPS", name.toUtf8().constData(), "");
    if (!names)
        return;
    // Copied instead of handing over the new handle, so that holders of hDevNames see the change;
    // the temporary block is then freed.
    if (const void* p = GlobalLock(names)) {
        WriteBlock(hDevNames, p, GlobalSize(names));
        GlobalUnlock(names);
    }
    GlobalFree(names);
}
