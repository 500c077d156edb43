#include "platform/image/SECFreeImage.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECPictureSize.h"
#include "platform/image/SECRowSink.h"
#include <algorithm>
#include <cstring>
#include <memory>
// Our own Windows types are already declared; FreeImage's header must not declare its own.
#define _WINDOWS_
#include <FreeImage.h>

namespace {

void Quiet(FREE_IMAGE_FORMAT, const char*) { }

void InitFreeImage()
{
    static bool done = false;
    if (!done) {
        FreeImage_SetOutputMessage(Quiet);
        done = true;
    }
}

FREE_IMAGE_FORMAT ToFif(SECFreeImageFormat format)
{
    switch (format) {
    case SECFreeImageFormat::Png:
        return FIF_PNG;
    case SECFreeImageFormat::Gif:
        return FIF_GIF;
    default:
        return FIF_PPM; // the PNM loaders share one reader for P1 to P6
    }
}

struct Unloader {
    void operator()(FIBITMAP* dib) const { FreeImage_Unload(dib); }
};
using DibPtr = std::unique_ptr<FIBITMAP, Unloader>;

struct MemoryCloser {
    void operator()(FIMEMORY* memory) const { FreeImage_CloseMemory(memory); }
};
using MemoryPtr = std::unique_ptr<FIMEMORY, MemoryCloser>;

// FreeImage reads the buffer only; its interface just lacks the const.
MemoryPtr OpenMemory(const BYTE* data, size_t size)
{
    return MemoryPtr(size > 0xFFFFFFFF ? nullptr : FreeImage_OpenMemory(const_cast<BYTE*>(data), DWORD(size)));
}

// The depth a FreeImage bitmap has here: its own up to 8 bits, else 24 or 32 bits (Decode, ForBmp).
WORD DepthHere(unsigned bitsPerPixel)
{
    for (unsigned depth : { 1u, 4u, 8u })
        if (bitsPerPixel <= depth)
            return WORD(depth);
    return bitsPerPixel == 24 ? 24 : 32;
}

// Whether FreeImage may decode a picture of this size and depth: the picture must lie within SECImage's
// limits, and the bitmap FreeImage makes of it whole (and the 32-bit one a deeper picture becomes here)
// within the memory its decoding may take besides the file.
bool WithinLimits(uint64_t width, uint64_t height, unsigned bitsPerPixel, size_t fileBytes)
{
    if (width == 0 || height == 0)
        return false;
    // Sane sizes are at most 30000 a side, so the products cannot overflow.
    if (!SECImage::IsSaneSize(width, height, DepthHere(bitsPerPixel))) {
        SECImage::NoteRefusedSize(width, height);
        return false;
    }
    const uint64_t bitmap = uint64_t(DibRowBytes(LONG(width), WORD(std::min(bitsPerPixel, 512u)))) * height;
    const uint64_t converted = bitsPerPixel > 32 ? width * height * 4 : 0;
    const uint64_t budget = SECImage::kMaxDecodingBytes - std::min(fileBytes, SECImage::kMaxDecodingBytes);
    if (bitmap + converted > budget) {
        SECImage::NoteRefusedMemory(bitmap + converted);
        return false;
    }
    return true;
}

// The picture's size from its header alone: FreeImage's own reading without pixels where it has one,
// else the formats' headers read here; a format whose size cannot be known first is not decoded.
bool HeaderWithinLimits(FIMEMORY* memory, FREE_IMAGE_FORMAT fif, const BYTE* data, size_t size)
{
    uint64_t width = 0, height = 0;
    if (fif == FIF_GIF)
        return SECGifSize(data, size, width, height) && WithinLimits(width, height, 8, size);
    if (fif == FIF_J2K || fif == FIF_JP2) {
        // The decoder holds every component's samples as 32-bit numbers.
        unsigned components = 0;
        return SECJpeg2000Size(data, size, width, height, components)
            && WithinLimits(width, height, 32 * std::max(components, 1u), size);
    }
    if (!FreeImage_FIFSupportsNoPixels(fif))
        return false;
    DibPtr header(FreeImage_LoadFromMemory(fif, memory, FIF_LOAD_NOPIXELS));
    FreeImage_SeekMemory(memory, 0, SEEK_SET);
    return header
        && WithinLimits(
            FreeImage_GetWidth(header.get()), FreeImage_GetHeight(header.get()), FreeImage_GetBPP(header.get()), size);
}

} // namespace

FIBITMAP* SECFreeImageLoad(const BYTE* data, size_t size, int format, int flags)
{
    InitFreeImage();
    const auto fif = FREE_IMAGE_FORMAT(format);
    MemoryPtr memory = OpenMemory(data, size);
    if (!data || !memory || fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif)
        || !HeaderWithinLimits(memory.get(), fif, data, size))
        return nullptr;
    return FreeImage_LoadFromMemory(fif, memory.get(), flags);
}

BOOL SECDecodeWithFreeImage(SECImage& image, const BYTE* data, size_t size, SECFreeImageFormat format)
{
    InitFreeImage();
    FREE_IMAGE_FORMAT fif = ToFif(format);
    if (format == SECFreeImageFormat::Pnm) {
        MemoryPtr memory = OpenMemory(data, size);
        fif = memory ? FreeImage_GetFileTypeFromMemory(memory.get(), 0) : FIF_UNKNOWN;
        if (fif != FIF_PBM && fif != FIF_PBMRAW && fif != FIF_PGM && fif != FIF_PGMRAW && fif != FIF_PPM
            && fif != FIF_PPMRAW)
            return FALSE;
    }
    DibPtr dib(SECFreeImageLoad(data, size, fif));
    return dib && SECCopyFreeImageBitmap(image, dib.get());
}

BOOL SECCopyFreeImageBitmap(SECImage& image, FIBITMAP* bitmap)
{
    if (!bitmap || !FreeImage_HasPixels(bitmap))
        return FALSE;
    // A conversion makes a new bitmap, held here; the one given stays the caller's.
    DibPtr converted;
    const auto convert = [&converted](FIBITMAP* made) {
        converted.reset(made);
        return made;
    };
    FIBITMAP* dib = bitmap;
    FREE_IMAGE_TYPE type = FreeImage_GetImageType(dib);
    if (type != FIT_BITMAP) {
        // 16-bit-a-channel colour pictures (common in PNG) take the colour conversions; the
        // standard-type conversion serves only one-channel types.
        dib = convert(type == FIT_RGB16 || type == FIT_RGBF ? FreeImage_ConvertTo24Bits(dib)
                : type == FIT_RGBA16 || type == FIT_RGBAF   ? FreeImage_ConvertTo32Bits(dib)
                                                            : FreeImage_ConvertToStandardType(dib, TRUE));
        if (!dib)
            return FALSE;
    }
    unsigned bpp = FreeImage_GetBPP(dib);
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        dib = convert(FreeImage_IsTransparent(dib) ? FreeImage_ConvertTo32Bits(dib) : FreeImage_ConvertTo24Bits(dib));
        if (!dib)
            return FALSE;
        bpp = FreeImage_GetBPP(dib);
    }
    // FreeImage keeps rows bottom-up, as a DIB does; they are handed on at the bitmap's own depth.
    const unsigned width = FreeImage_GetWidth(dib), height = FreeImage_GetHeight(dib);
    SECRowSink sink(image);
    if (!sink.Begin(width, height, WORD(bpp), true))
        return FALSE;
    if (bpp <= 8) {
        const RGBQUAD* palette = FreeImage_GetPalette(dib);
        const int count = std::min<int>(int(FreeImage_GetColorsUsed(dib)), SECImage::ColorCountFor(WORD(bpp)));
        if (palette && count > 0)
            std::memcpy(sink.GetColorTable(), palette, sizeof(RGBQUAD) * size_t(count));
    }
    sink.SetResolution(LONG(FreeImage_GetDotsPerMeterX(dib)), LONG(FreeImage_GetDotsPerMeterY(dib)));
    const size_t rowBytes = std::min<size_t>(DibRowBytes(LONG(width), WORD(bpp)), FreeImage_GetPitch(dib));
    for (unsigned y = 0; y < height; ++y)
        std::memcpy(sink.NextRow(), FreeImage_GetScanLine(dib, int(y)), rowBytes);
    return sink.Finish();
}

namespace {

// The picture's own pixels seen as a FreeImage bitmap, without a copy: its rows are bottom-up and padded
// to four bytes, as FreeImage's are. A copy doubled the memory a GIF of the largest size took.
FIBITMAP* WrapBits(const SECImage& image)
{
    return FreeImage_ConvertFromRawBitsEx(FALSE, const_cast<BYTE*>(image.GetBits()), FIT_BITMAP, int(image.GetWidth()),
        int(image.GetHeight()), int(image.GetRowBytes()), 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK,
        FALSE);
}

} // namespace

BOOL SECEncodeWithFreeImage(const SECImage& image, SECFreeImageFormat format, std::vector<BYTE>& out)
{
    InitFreeImage();
    if (image.IsEmpty())
        return FALSE;
    DWORD width = image.GetWidth(), height = image.GetHeight();
    WORD bits = image.GetBitCount();
    bool reduce = format == SECFreeImageFormat::Gif && bits > 8;
    WORD dibBits = reduce ? 24 : bits;
    DibPtr dib(bits == 24 ? WrapBits(image) : FreeImage_Allocate(int(width), int(height), dibBits));
    if (!dib)
        return FALSE;
    if (bits <= 8)
        std::memcpy(FreeImage_GetPalette(dib.get()), image.GetColorTable(), sizeof(RGBQUAD) * size_t(image.GetColorCount()));
    for (DWORD y = 0; y < height && bits != 24; ++y) {
        const BYTE* src = image.GetRow(height - 1 - y);
        BYTE* dst = FreeImage_GetScanLine(dib.get(), int(y));
        if (bits == 32 && dibBits == 24) {
            for (DWORD x = 0; x < width; ++x)
                std::memcpy(dst + 3 * size_t(x), src + 4 * size_t(x), 3);
        } else {
            std::memcpy(dst, src, std::min<size_t>(image.GetRowBytes(), FreeImage_GetPitch(dib.get())));
        }
    }
    if (reduce) {
        dib.reset(FreeImage_ColorQuantize(dib.get(), FIQ_WUQUANT));
        if (!dib)
            return FALSE;
    }
    const BITMAPINFOHEADER& info = image.GetInfoHeader();
    if (info.biXPelsPerMeter > 0 && info.biYPelsPerMeter > 0) {
        FreeImage_SetDotsPerMeterX(dib.get(), unsigned(info.biXPelsPerMeter));
        FreeImage_SetDotsPerMeterY(dib.get(), unsigned(info.biYPelsPerMeter));
    }
    MemoryPtr memory(FreeImage_OpenMemory());
    if (!memory || !FreeImage_SaveToMemory(ToFif(format), dib.get(), memory.get(), 0))
        return FALSE;
    BYTE* bytes = nullptr;
    DWORD size = 0;
    if (!FreeImage_AcquireMemory(memory.get(), &bytes, &size))
        return FALSE;
    SECPutBytes(out, bytes, size);
    return TRUE;
}
