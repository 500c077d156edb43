#pragma once
// A fixed printer catalog and helpers that build printer blocks, for the page-settings tests.
#include "platform/gdi/Printers.h"
#include <cstring>
#include <vector>

// Two installed printers: "Office" (the default, A4 portrait) and "Plotter" (A3 landscape). While it
// lives it is the catalog in use, and the application has no printer selected.
class CFakePrinterCatalog : public CPrinterCatalog {
public:
    explicit CFakePrinterCatalog(bool bHasPrinters = true) : m_bHasPrinters(bHasPrinters)
    {
        AfxSetPrinterCatalog(this);
        AfxGetAppPrinter()->SelectPrinter(nullptr, nullptr);
    }
    ~CFakePrinterCatalog() override
    {
        AfxGetAppPrinter()->SelectPrinter(nullptr, nullptr);
        AfxSetPrinterCatalog(nullptr);
    }
    QStringList GetPrinterNames() const override
    {
        return m_bHasPrinters ? QStringList { "Office", "Plotter" } : QStringList {};
    }
    QString GetDefaultPrinterName() const override { return m_bHasPrinters ? "Office" : QString(); }
    QPageLayout GetDefaultLayout(const QString& name) const override
    {
        if (name == "Plotter")
            return QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF());
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    }

private:
    bool m_bHasPrinters;
};

// A DEVMODE block with the paper fields given and nExtra private bytes 0xA0, 0xA1, ... after it.
inline HGLOBAL MakeDevModeBlock(DWORD dwFields, short nCode, short nOrientation, short nLength = 0,
    short nWidth = 0, WORD nExtra = 0)
{
    HGLOBAL h = GlobalAlloc(GHND, sizeof(DEVMODEA) + nExtra);
    BYTE* p = static_cast<BYTE*>(GlobalLock(h));
    DEVMODEA dm {};
    std::memcpy(dm.dmDeviceName, "Office", 7);
    dm.dmSize = sizeof(DEVMODEA);
    dm.dmDriverExtra = nExtra;
    dm.dmFields = dwFields;
    dm.dmPaperSize = nCode;
    dm.dmOrientation = nOrientation;
    dm.dmPaperLength = nLength;
    dm.dmPaperWidth = nWidth;
    std::memcpy(p, &dm, sizeof dm);
    for (WORD i = 0; i < nExtra; ++i)
        p[sizeof dm + i] = BYTE(0xA0 + i);
    GlobalUnlock(h);
    return h;
}

inline std::vector<BYTE> BlockBytes(HGLOBAL h)
{
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(h));
    std::vector<BYTE> bytes;
    if (p)
        bytes.assign(p, p + GlobalSize(h));
    GlobalUnlock(h);
    return bytes;
}

inline DEVMODEA DevModeOf(HGLOBAL h)
{
    DEVMODEA dm;
    ReadDevMode(h, dm);
    return dm;
}
