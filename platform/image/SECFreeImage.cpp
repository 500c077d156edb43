#include "platform/image/SECFreeImage.h"
#include "platform/image/SECByteReader.h"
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

} // namespace

BOOL SECDecodeWithFreeImage(SECImage& image, const BYTE* data, size_t size, SECFreeImageFormat format)
{
    InitFreeImage();
    if (size > 0xFFFFFFFF)
        return FALSE;
    // FreeImage reads the buffer only; its interface just lacks the const.
    MemoryPtr memory(FreeImage_OpenMemory(const_cast<BYTE*>(data), DWORD(size)));
    if (!memory)
        return FALSE;
    FREE_IMAGE_FORMAT fif = ToFif(format);
    if (format == SECFreeImageFormat::Pnm) {
        fif = FreeImage_GetFileTypeFromMemory(memory.get(), 0);
        if (fif != FIF_PBM && fif != FIF_PBMRAW && fif != FIF_PGM && fif != FIF_PGMRAW && fif != FIF_PPM
            && fif != FIF_PPMRAW)
            return FALSE;
    }
    DibPtr dib(FreeImage_LoadFromMemory(fif, memory.get(), 0));
    if (!dib || !FreeImage_HasPixels(dib.get()))
        return FALSE;
    FREE_IMAGE_TYPE type = FreeImage_GetImageType(dib.get());
    if (type != FIT_BITMAP) {
        // 16-bit-a-channel colour pictures (common in PNG) take the colour conversions; the
        // standard-type conversion serves only one-channel types.
        dib.reset(type == FIT_RGB16 || type == FIT_RGBF     ? FreeImage_ConvertTo24Bits(dib.get())
                : type == FIT_RGBA16 || type == FIT_RGBAF ? FreeImage_ConvertTo32Bits(dib.get())
                                                          : FreeImage_ConvertToStandardType(dib.get(), TRUE));
        if (!dib)
            return FALSE;
    }
    unsigned bpp = FreeImage_GetBPP(dib.get());
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        dib.reset(FreeImage_IsTransparent(dib.get()) ? FreeImage_ConvertTo32Bits(dib.get())
                                                     : FreeImage_ConvertTo24Bits(dib.get()));
        if (!dib)
            return FALSE;
        bpp = FreeImage_GetBPP(dib.get());
    }
    unsigned width = FreeImage_GetWidth(dib.get()), height = FreeImage_GetHeight(dib.get());
    if (!SECImage::IsSaneSize(width, height, WORD(bpp)) || !image.Create(width, height, WORD(bpp)))
        return FALSE;
    if (bpp <= 8) {
        const RGBQUAD* palette = FreeImage_GetPalette(dib.get());
        if (palette)
            image.SetColorTable(palette, int(FreeImage_GetColorsUsed(dib.get())));
    }
    size_t rowBytes = std::min<size_t>(image.GetRowBytes(), FreeImage_GetPitch(dib.get()));
    for (unsigned y = 0; y < height; ++y) // FreeImage keeps rows bottom-up, as a DIB does
        std::memcpy(image.GetRow(height - 1 - y), FreeImage_GetScanLine(dib.get(), int(y)), rowBytes);
    image.SetResolution(LONG(FreeImage_GetDotsPerMeterX(dib.get())), LONG(FreeImage_GetDotsPerMeterY(dib.get())));
    return TRUE;
}

BOOL SECEncodeWithFreeImage(const SECImage& image, SECFreeImageFormat format, std::vector<BYTE>& out)
{
    InitFreeImage();
    if (image.IsEmpty())
        return FALSE;
    DWORD width = image.GetWidth(), height = image.GetHeight();
    WORD bits = image.GetBitCount();
    bool reduce = format == SECFreeImageFormat::Gif && bits > 8;
    WORD dibBits = reduce ? 24 : bits;
    DibPtr dib(FreeImage_Allocate(int(width), int(height), dibBits));
    if (!dib)
        return FALSE;
    if (bits <= 8)
        std::memcpy(FreeImage_GetPalette(dib.get()), image.GetColorTable(), sizeof(RGBQUAD) * size_t(image.GetColorCount()));
    for (DWORD y = 0; y < height; ++y) {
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
