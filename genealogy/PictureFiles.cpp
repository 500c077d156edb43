#include "genealogy/PictureFiles.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECJpeg.h"
#include "platform/image/SECPcx.h"
#include "platform/image/SECTarga.h"
#include "platform/image/SECTiff.h"
#include "platform/sys/CTempFile.h"
#include <memory>
#include <vector>
// Our own Windows types are already declared; FreeImage's header must not declare its own.
#define _WINDOWS_
#include <FreeImage.h>

namespace {

void Quiet(FREE_IMAGE_FORMAT, const char*) { }

struct Unloader {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using BitmapPtr = std::unique_ptr<FIBITMAP, Unloader>;

// A bitmap the BMP writer accepts: more than 8 bits a channel (and floating point) become 24 or 32
// bits, which would otherwise fail to save and show nothing.
BitmapPtr ForBmp(BitmapPtr bitmap)
{
    FREE_IMAGE_TYPE type = FreeImage_GetImageType(bitmap.get());
    if (type == FIT_BITMAP && FreeImage_FIFSupportsExportBPP(FIF_BMP, int(FreeImage_GetBPP(bitmap.get()))))
        return bitmap;
    FIBITMAP* converted = type == FIT_RGB16 || type == FIT_RGBF ? FreeImage_ConvertTo24Bits(bitmap.get())
        : type == FIT_RGBA16 || type == FIT_RGBAF             ? FreeImage_ConvertTo32Bits(bitmap.get())
        : type == FIT_BITMAP                                  ? FreeImage_ConvertTo24Bits(bitmap.get())
                                                              : FreeImage_ConvertToStandardType(bitmap.get(), TRUE);
    return BitmapPtr(converted);
}

BOOL LoadWithOwnReaders(const std::vector<BYTE>& bytes, SECDib& picture)
{
    SECDib dib;
    SECJpeg jpeg;
    SECPcx pcx;
    SECTiff tiff;
    SECTarga targa;
    for (SECImage* reader : std::initializer_list<SECImage*> { &dib, &jpeg, &pcx, &tiff, &targa })
        if (reader->LoadImage(bytes.data(), bytes.size())) {
            picture.TakeImage(*reader);
            return TRUE;
        }
    return FALSE;
}

BOOL LoadThroughFreeImage(LPCTSTR path, SECDib& picture)
{
    BitmapPtr bitmap(LoadImageFile(path, 0));
    if (!bitmap || !(bitmap = ForBmp(std::move(bitmap))))
        return FALSE;
    CTempFile temporary(".bmp");
    if (!temporary.IsValid() || !SaveImageFile(bitmap.get(), temporary.GetPath(), 0))
        return FALSE;
    bitmap.reset();
    SECDib read;
    if (!read.LoadImage(temporary.GetPath()))
        return FALSE;
    picture.TakeImage(read);
    return TRUE;
}

} // namespace

FIBITMAP* LoadImageFile(LPCTSTR path, int flags)
{
    FreeImage_SetOutputMessage(Quiet);
    if (!path)
        return nullptr;
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path, 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(path);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return nullptr;
    return FreeImage_Load(format, path, flags);
}

bool SaveImageFile(FIBITMAP* bitmap, LPCTSTR path, int flags)
{
    FreeImage_SetOutputMessage(Quiet);
    if (!bitmap || !path)
        return false;
    FREE_IMAGE_FORMAT format = FreeImage_GetFIFFromFilename(path);
    if (format == FIF_UNKNOWN)
        return false;
    if (!FreeImage_FIFSupportsWriting(format)
        || !FreeImage_FIFSupportsExportBPP(format, int(FreeImage_GetBPP(bitmap))))
        return false;
    return FreeImage_Save(format, bitmap, path, flags) == TRUE;
}

BOOL LoadPictureFile(LPCTSTR path, SECDib& picture)
{
    std::vector<BYTE> bytes;
    if (!path || !SECReadWholeFile(path, bytes))
        return FALSE;
    return LoadWithOwnReaders(bytes, picture) || LoadThroughFreeImage(path, picture);
}
