#include "genealogy/PictureFiles.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECFreeImage.h"
#include "platform/image/SECImageLoader.h"
#include "platform/image/SECPictureFile.h"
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
BOOL LoadThroughFreeImage(const SECPictureFile& file, LPCTSTR path, SECDib& picture)
{
    std::vector<BYTE> bytes;
    if (!file.ReadForDecoding(bytes))
        return FALSE;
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
    SECPictureFile file;
    CString why;
    if (!file.Open(path, why)) {
        if (pWhyNot)
            *pWhyNot = why;
        return FALSE;
    }
    const bool bBox = fitWithin.cx > 0 && fitWithin.cy > 0;
    picture.SetFitBox(bBox ? DWORD(fitWithin.cx) : 0, bBox ? DWORD(fitWithin.cy) : 0);
    picture.SetMostPixels(SECImage::kMaxKeptPixels);
    // A format our own readers know by its first bytes is read by them alone: FreeImage's reader of it
    // would decode what they refused (a file of more scans than encoders make, rows a header claims
    // and the file lacks) whole and without their limits. FreeImage reads the rest, and icons.
    const SECImageFormat format = SECSniffImageFormat(file.Prefix().data(), file.Prefix().size());
    const bool own = format != SECImageFormat::Unknown && format != SECImageFormat::Icon;
    if (!(own ? SECLoadAnyImage(picture, file) : LoadThroughFreeImage(file, path, picture))) {
        if (pWhyNot)
            *pWhyNot = SECWhyNoPicture();
        return FALSE;
    }
    return TRUE;
}
