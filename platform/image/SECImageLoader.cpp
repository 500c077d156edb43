#include "platform/image/SECImageLoader.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECFreeImage.h"
#include "platform/image/SECGif.h"
#include "platform/image/SECIcon.h"
#include "platform/image/SECJpeg.h"
#include "platform/image/SECPcx.h"
#include "platform/image/SECTarga.h"
#include "platform/image/SECTiff.h"
#include <cstring>
#include <memory>

namespace {

bool StartsWith(const BYTE* data, size_t size, const char* magic, size_t length)
{
    return size >= length && std::memcmp(data, magic, length) == 0;
}

bool IsPnm(const BYTE* data, size_t size)
{
    return size >= 3 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6'
        && (data[2] == ' ' || data[2] == '\t' || data[2] == '\r' || data[2] == '\n' || data[2] == '#');
}

bool IsPcx(const BYTE* data, size_t size)
{
    return size >= 128 && data[0] == 0x0A && data[1] <= 5 && data[2] <= 1
        && (data[3] == 1 || data[3] == 2 || data[3] == 4 || data[3] == 8);
}

std::unique_ptr<SECImage> ReaderFor(SECImageFormat format)
{
    switch (format) {
    case SECImageFormat::Bmp:
        return std::make_unique<SECDib>();
    case SECImageFormat::Jpeg:
        return std::make_unique<SECJpeg>();
    case SECImageFormat::Tiff:
        return std::make_unique<SECTiff>();
    case SECImageFormat::Pcx:
        return std::make_unique<SECPcx>();
    case SECImageFormat::Targa:
        return std::make_unique<SECTarga>();
    case SECImageFormat::Icon:
        return std::make_unique<SECIcon>();
    case SECImageFormat::Gif:
        return std::make_unique<SECGif>();
    default:
        return nullptr;
    }
}

BOOL LoadAs(SECImage& image, const BYTE* data, size_t size, SECImageFormat format)
{
    if (format == SECImageFormat::Png || format == SECImageFormat::Pnm) {
        BOOL ok = SECDecodeWithFreeImage(image, data, size,
            format == SECImageFormat::Png ? SECFreeImageFormat::Png : SECFreeImageFormat::Pnm);
        if (!ok)
            image.FreeImage();
        return ok;
    }
    std::unique_ptr<SECImage> reader = ReaderFor(format);
    if (!reader || !reader->LoadImage(data, size))
        return FALSE;
    image.TakeImage(*reader);
    return TRUE;
}

} // namespace

SECImageFormat SECSniffImageFormat(const BYTE* data, size_t size)
{
    if (!data)
        return SECImageFormat::Unknown;
    if (StartsWith(data, size, "BM", 2))
        return SECImageFormat::Bmp;
    if (StartsWith(data, size, "\xFF\xD8\xFF", 3))
        return SECImageFormat::Jpeg;
    if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6))
        return SECImageFormat::Gif;
    if (StartsWith(data, size, "II*\0", 4) || StartsWith(data, size, "MM\0*", 4) || StartsWith(data, size, "II+\0", 4)
        || StartsWith(data, size, "MM\0+", 4))
        return SECImageFormat::Tiff;
    if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8))
        return SECImageFormat::Png;
    if (SECIcon::IsIconHeader(data, size))
        return SECImageFormat::Icon;
    if (IsPcx(data, size))
        return SECImageFormat::Pcx;
    if (IsPnm(data, size))
        return SECImageFormat::Pnm;
    if (SECTarga::IsTargaHeader(data, size))
        return SECImageFormat::Targa;
    return SECImageFormat::Unknown;
}

BOOL SECLoadAnyImage(SECImage& image, const BYTE* data, size_t size, BOOL useFreeImage, SECImageFormat* format)
{
    if (format)
        *format = SECImageFormat::Unknown;
    image.FreeImage();
    SECImageFormat found = SECSniffImageFormat(data, size);
    bool freeImageFormat = found == SECImageFormat::Gif || found == SECImageFormat::Png || found == SECImageFormat::Pnm;
    if (found == SECImageFormat::Unknown || (freeImageFormat && !useFreeImage))
        return FALSE;
    BOOL ok = LoadAs(image, data, size, found);
    // A Targa file whose ID length is 10 looks like a PCX file at first.
    if (!ok && found == SECImageFormat::Pcx && SECTarga::IsTargaHeader(data, size)) {
        found = SECImageFormat::Targa;
        ok = LoadAs(image, data, size, found);
    }
    if (ok && format)
        *format = found;
    return ok;
}

BOOL SECLoadAnyImage(SECImage& image, LPCTSTR fileName, BOOL useFreeImage, SECImageFormat* format, CString* pWhyNot)
{
    if (format)
        *format = SECImageFormat::Unknown;
    image.FreeImage();
    SECImage::ForgetRefusals();
    std::vector<BYTE> bytes;
    if (!SECReadWholeFile(fileName, bytes, pWhyNot))
        return FALSE;
    if (SECLoadAnyImage(image, bytes.data(), bytes.size(), useFreeImage, format))
        return TRUE;
    if (pWhyNot)
        *pWhyNot = SECWhyNoPicture();
    return FALSE;
}

CString SECWhyNoPicture()
{
    CString why;
    if (SECImage::WasRefusedForScans()) {
        why.Format("it is a JPEG picture of more than %d scans, more than encoders make", SECJpeg::kMaxScans);
        return why;
    }
    uint64_t width = 0, height = 0;
    if (!SECImage::GetRefusedSize(width, height))
        return "it is not a picture the program reads";
    why.Format("it is a picture of %llu x %llu pixels: a picture may have at most %lu pixels a side and %zu "
               "bytes of pixels",
        static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
        static_cast<unsigned long>(SECImage::kMaxDimension), SECImage::kMaxPixelBytes);
    return why;
}
