#include "platform/gdi/GdiDib.h"

#include <cstring>

namespace {

// Pictures larger than this many pixels are refused rather than allocated.
constexpr int64_t kMaxPixels = int64_t(1) << 28;

int ColorCount(const BITMAPINFOHEADER& h)
{
    if (h.biBitCount <= 8)
        return h.biClrUsed ? int(std::min<DWORD>(h.biClrUsed, 1u << h.biBitCount)) : 1 << h.biBitCount;
    return 0; // true-colour DIBs carry no table we use
}

int Shift(DWORD mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

int Scale(DWORD value, DWORD mask)
{
    if (!mask)
        return 0;
    DWORD m = mask >> Shift(mask);
    return int((uint64_t(value) * 255 + m / 2) / m);
}

} // namespace

size_t GdiDibInfoBytes(const BITMAPINFO* info, size_t available)
{
    if (!info || available < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof(h));
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > available)
        return 0;
    size_t n = h.biSize + size_t(ColorCount(h)) * sizeof(RGBQUAD);
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER))
        n += 3 * sizeof(DWORD);
    return n;
}

size_t GdiDibBitsBytes(const BITMAPINFOHEADER& h)
{
    int64_t width = h.biWidth;
    int64_t height = h.biHeight < 0 ? -int64_t(h.biHeight) : h.biHeight;
    if (width <= 0 || height <= 0 || width * height > kMaxPixels)
        return 0;
    return size_t(DibRowBytes(LONG(width), h.biBitCount)) * size_t(height);
}

QImage GdiDibToImage(const BITMAPINFO* info, size_t infoBytes, const void* bits, size_t bitsBytes, UINT usage)
{
    size_t needInfo = GdiDibInfoBytes(info, infoBytes);
    if (!needInfo || needInfo > infoBytes || !bits || usage != DIB_RGB_COLORS)
        return QImage();
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof(h));
    WORD bpp = h.biBitCount;
    bool supported = (h.biCompression == BI_RGB && (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32))
        || (h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32));
    size_t needBits = GdiDibBitsBytes(h);
    if (!supported || h.biPlanes != 1 || !needBits || needBits > bitsBytes)
        return QImage();

    const auto* base = reinterpret_cast<const uint8_t*>(info);
    std::vector<QRgb> table(size_t(ColorCount(h)));
    for (size_t i = 0; i < table.size(); ++i) {
        const uint8_t* q = base + h.biSize + i * 4;
        table[i] = qRgb(q[2], q[1], q[0]);
    }
    DWORD masks[3] = { 0x7C00, 0x03E0, 0x001F };
    if (bpp == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    if (h.biCompression == BI_BITFIELDS)
        std::memcpy(masks, base + h.biSize, sizeof(masks)); // within needInfo, checked above

    int width = h.biWidth;
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    bool bottomUp = h.biHeight > 0;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    size_t stride = DibRowBytes(width, bpp);
    const auto* src = static_cast<const uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = src + stride * size_t(bottomUp ? height - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            size_t index = 0;
            switch (bpp) {
            case 1: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
            case 4: index = (x % 2) ? row[x / 2] & 0xF : row[x / 2] >> 4; break;
            case 8: index = row[x]; break;
            case 16: {
                DWORD v = DWORD(row[2 * x] | (row[2 * x + 1] << 8));
                out[x] = qRgb(Scale((v & masks[0]) >> Shift(masks[0]), masks[0]),
                    Scale((v & masks[1]) >> Shift(masks[1]), masks[1]), Scale((v & masks[2]) >> Shift(masks[2]), masks[2]));
                continue;
            }
            case 24: out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); continue;
            default: {
                DWORD v;
                std::memcpy(&v, row + 4 * x, 4);
                out[x] = qRgb(Scale((v & masks[0]) >> Shift(masks[0]), masks[0]),
                    Scale((v & masks[1]) >> Shift(masks[1]), masks[1]), Scale((v & masks[2]) >> Shift(masks[2]), masks[2]));
                continue;
            }
            }
            out[x] = index < table.size() ? table[index] : qRgb(0, 0, 0);
        }
    }
    return image;
}
