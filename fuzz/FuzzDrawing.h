#pragma once
// What the fuzz targets draw on and print to: a small raster surface for loaded components, and a
// printer catalogue without printers, so that page settings made or read never reach the system's.
#include "platform/gdi/CDC.h"
#include "platform/gdi/Printers.h"
#include <QImage>

class CNoPrinters : public CPrinterCatalog {
public:
    QStringList GetPrinterNames() const override { return {}; }
    QString GetDefaultPrinterName() const override { return {}; }
};

inline CDC& Raster()
{
    static QImage image(64, 64, QImage::Format_RGB32);
    static CDC raster;
    if (!raster.GetSafeHdc())
        raster.CreateForImage(&image);
    return raster;
}
