#include "genealogy/PictureFiles.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECFreeImage.h"
#include "platform/image/SECImageLoader.h"
#include "platform/image/SECJpeg.h"
#include "platform/image/SECPcx.h"
#include "platform/image/SECTarga.h"
#include "platform/image/SECTiff.h"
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

BOOL LoadWithOwnReaders(const std::vector<BYTE>& bytes, SECDib& picture, const CSize& fitWithin)
{
    SECDib dib;
    SECJpeg jpeg;
    SECPcx pcx;
    SECTiff tiff;
    SECTarga targa;
    jpeg.SetFitBox(DWORD(fitWithin.cx), DWORD(fitWithin.cy));
    for (SECImage* reader : std::initializer_list<SECImage*> { &dib, &jpeg, &pcx, &tiff, &targa })
        if (reader->LoadImage(bytes.data(), bytes.size())) {
            picture.TakeImage(*reader);
            return TRUE;
        }
    return FALSE;
}

// The format the bytes announce, else the one the file name names; FIF_UNKNOWN for neither.
FREE_IMAGE_FORMAT FormatOf(const std::vector<BYTE>& bytes, LPCTSTR path)
{
    FreeImage_SetOutputMessage(Quiet);
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), DWORD(bytes.size()));
    FREE_IMAGE_FORMAT format = memory ? FreeImage_GetFileTypeFromMemory(memory, 0) : FIF_UNKNOWN;
    if (memory)
        FreeImage_CloseMemory(memory);
    return format == FIF_UNKNOWN ? FreeImage_GetFIFFromFilename(path) : format;
}

// FreeImage's bitmap of a file's bytes, measured by its header before it is decoded (SECFreeImageLoad).
FIBITMAP* LoadImageBytes(const std::vector<BYTE>& bytes, LPCTSTR path, int flags)
{
    const FREE_IMAGE_FORMAT format = FormatOf(bytes, path);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format))
        return nullptr;
    return SECFreeImageLoad(bytes.data(), bytes.size(), format, flags);
}

// Decoded and copied in memory: no file is written anywhere for it.
BOOL LoadThroughFreeImage(const std::vector<BYTE>& bytes, LPCTSTR path, SECDib& picture)
{
    BitmapPtr bitmap(LoadImageBytes(bytes, path, 0));
    return bitmap && SECCopyFreeImageBitmap(picture, bitmap.get());
}

} // namespace

FIBITMAP* LoadImageFile(LPCTSTR path, int flags)
{
    std::vector<BYTE> bytes;
    if (!path || !SECReadWholeFile(path, bytes))
        return nullptr;
    return LoadImageBytes(bytes, path, flags);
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

BOOL LoadPictureFile(LPCTSTR path, SECDib& picture, CString* pWhyNot, const CSize& fitWithin)
{
    SECImage::ForgetRefusals();
    std::vector<BYTE> bytes;
    if (!SECReadWholeFile(path, bytes, pWhyNot))
        return FALSE;
    const bool bBox = fitWithin.cx > 0 && fitWithin.cy > 0;
    // A JPEG file refused for its scans would cost FreeImage's reader as much, without a limit.
    if (!LoadWithOwnReaders(bytes, picture, bBox ? fitWithin : CSize())
        && (SECImage::WasRefusedForScans() || !LoadThroughFreeImage(bytes, path, picture))) {
        if (pWhyNot)
            *pWhyNot = SECWhyNoPicture();
        return FALSE;
    }
    if (bBox && !picture.ShrinkToFit(DWORD(fitWithin.cx), DWORD(fitWithin.cy))) {
        if (pWhyNot)
            *pWhyNot = "there is not enough memory to scale it down";
        return FALSE;
    }
    return TRUE;
}
