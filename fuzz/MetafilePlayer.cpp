// Feeds arbitrary bytes to the enhanced-metafile code: the handle check, the header and description
// readers, and the player on a raster and on a metafile recorder.
#include "platform/emf/CMetaFileDC.h"
#include "platform/gdi/CDC.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QImage image(64, 64, QImage::Format_RGB32);
    static CDC raster;
    if (!raster.GetSafeHdc())
        raster.CreateForImage(&image);
    HENHMETAFILE h = SetEnhMetaFileBits(UINT(size), data);
    if (!h)
        return 0;
    ENHMETAHEADER header {};
    GetEnhMetaFileHeader(h, sizeof(header), &header);
    char description[80];
    GetEnhMetaFileDescription(h, sizeof(description), description);
    CRect rect(0, 0, 64, 64);
    PlayEnhMetaFile(&raster, h, &rect);
    CMetaFileDC meta;
    if (meta.CreateEnhanced(nullptr, nullptr, nullptr, nullptr)) {
        PlayEnhMetaFile(&meta, h, &rect);
        DeleteEnhMetaFile(meta.CloseEnhanced());
    }
    DeleteEnhMetaFile(h);
    return 0;
}
