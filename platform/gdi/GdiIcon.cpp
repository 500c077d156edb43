/*
 * Decodes one icon image, PNG or DIB, into a 32-bit colour picture plus a black and white mask of
 * equal size, and draws icons or copies them out from that pair. The first bytes choose the
 * decoder, and both decoders fill the same structure, so drawing need not know where the pixels
 * came from. Its alpha flag is settled during decoding and later picks between one blended blit
 * and a mask pass followed by a colour pass. The handle given out owns the structure until it is
 * destroyed.
 */
#include "platform/gdi/GdiIcon.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiIconData.h"
#include <cstring>
#include <memory>

namespace {

constexpr int kMaxIconSide = 1024;
constexpr BYTE kPngSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

DWORD BigEndian32(const BYTE* p)
{
    return DWORD(p[0]) << 24 | DWORD(p[1]) << 16 | DWORD(p[2]) << 8 | DWORD(p[3]);
}

DWORD LittleEndian32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

WORD LittleEndian16(const BYTE* p)
{
    return WORD(p[0] | p[1] << 8);
}

// Needs icon.color in ARGB32 already, since its rows are read as QRgb. Only alpha 0 counts as
// background: a pixel with alpha 1 is already black in the mask.
void MaskFromAlpha(HCURSOR__& icon)
{
    icon.mask = QImage(icon.color.size(), QImage::Format_RGB32);
    for (int y = 0; y < icon.color.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(icon.color.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(icon.mask.scanLine(y));
        for (int x = 0; x < icon.color.width(); ++x)
            out[x] = qAlpha(in[x]) == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
}

// The image's own size is checked in its header before Qt decodes anything.
bool ReadPng(const BYTE* bits, DWORD size, HCURSOR__& icon)
{
    // 24 bytes are the 8-byte signature, the chunk's length and type, then width at 16 and height
    // at 20, so the reads below stay inside the data.
    if (size < 24 || std::memcmp(bits + 12, "IHDR", 4) != 0)
        return false;
    DWORD width = BigEndian32(bits + 16), height = BigEndian32(bits + 20);
    if (width == 0 || height == 0 || width > DWORD(kMaxIconSide) || height > DWORD(kMaxIconSide))
        return false;
    QImage image = QImage::fromData(bits, int(size), "PNG");
    // The limit was tested on the header's numbers, so the decoded picture must agree with them
    // for it to hold.
    if (image.isNull() || image.width() != int(width) || image.height() != int(height))
        return false;
    // Asked of the decoded image, because the ARGB32 copy has an alpha channel in every case.
    icon.alpha = image.hasAlphaChannel();
    icon.color = image.convertToFormat(QImage::Format_ARGB32);
    icon.bitCount = 32;
    MaskFromAlpha(icon);
    return true;
}

// Works out where the colour table, colour rows and mask rows lie, checks these offsets against
// size, and only then reads pixels.
bool ReadDib(const BYTE* bits, DWORD size, HCURSOR__& icon)
{
    if (size < 40)
        return false;
    DWORD headerSize = LittleEndian32(bits);
    LONG width = LONG(LittleEndian32(bits + 4)), doubleHeight = LONG(LittleEndian32(bits + 8));
    WORD planes = LittleEndian16(bits + 12), bitCount = LittleEndian16(bits + 14);
    DWORD compression = LittleEndian32(bits + 16), clrUsed = LittleEndian32(bits + 32);
    // A stored height of 64 means 32 rows of colour and 32 of mask. A negative height, which marks
    // a top-down DIB, is refused below.
    LONG height = doubleHeight / 2;
    if (headerSize < 40 || headerSize > size || compression != BI_RGB || width <= 0 || height <= 0
        || width > kMaxIconSide || height > kMaxIconSide)
        return false;
    // Planes and bits multiply into one depth, a plane count of 0 being taken as 1.
    DWORD depth = DWORD(planes ? planes : 1) * bitCount;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return false;
    size_t maxColors = depth <= 8 ? size_t(1) << depth : 0;
    if (maxColors && clrUsed > maxColors)
        return false;
    // A count of 0 means a full table: at depth 4 that is 16 entries of 4 bytes, so with a 40-byte
    // header the colour rows start at 104.
    size_t colors = depth <= 8 ? (clrUsed ? clrUsed : maxColors) : 0;
    size_t colorRow = DibRowBytes(width, WORD(depth)), maskRow = DibRowBytes(width, 1);
    size_t colorAt = headerSize + 4 * colors, maskAt = colorAt + colorRow * size_t(height);
    // Must come before the subtraction below, which is unsigned and would wrap to a huge value if
    // maskAt were past size.
    if (maskAt > size)
        return false;
    // A 32-bit image may come without its mask: its alpha says what is transparent.
    bool hasMask = size - maskAt >= maskRow * size_t(height);
    if (!hasMask && depth != 32)
        return false;

    const BYTE* table = bits + headerSize;
    icon.bitCount = WORD(depth);
    icon.color = QImage(width, height, QImage::Format_ARGB32);
    icon.mask = QImage(width, height, QImage::Format_RGB32);
    if (icon.color.isNull() || icon.mask.isNull())
        return false;
    bool anyAlpha = false;
    for (LONG sy = 0; sy < height; ++sy) { // stored rows, bottom-up
        const BYTE* src = bits + colorAt + size_t(sy) * colorRow;
        const BYTE* mask = hasMask ? bits + maskAt + size_t(sy) * maskRow : nullptr;
        auto* color = reinterpret_cast<QRgb*>(icon.color.scanLine(height - 1 - sy));
        auto* out = reinterpret_cast<QRgb*>(icon.mask.scanLine(height - 1 - sy));
        for (LONG x = 0; x < width; ++x) {
            QRgb c;
            if (depth <= 8) {
                // At depth 4 the high half of a byte is the left pixel: 0x3A gives 3, then 10. At
                // depth 1 the top bit is leftmost.
                size_t index = depth == 8 ? src[x]
                    : depth == 4          ? (src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF
                                          : (src[x / 8] >> (7 - x % 8)) & 1;
                const BYTE* e = table + 4 * index;
                // A short table can leave an index without an entry; such a pixel turns black and
                // the table is not read for it.
                c = index < colors ? qRgb(e[2], e[1], e[0]) : qRgb(0, 0, 0);
            } else if (depth == 16) {
                int v = LittleEndian16(src + 2 * x);
                // Five bits per channel are stretched to 0..255, so 31 becomes 255 and 16 becomes
                // 131.
                c = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
            } else {
                const BYTE* p = src + size_t(x) * (depth / 8);
                c = qRgba(p[2], p[1], p[0], depth == 32 ? p[3] : 255);
                anyAlpha = anyAlpha || (depth == 32 && p[3] != 0);
            }
            color[x] = c;
            bool transparent = mask ? (mask[x / 8] >> (7 - x % 8)) & 1 : false;
            out[x] = transparent ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
    }
    // Most 32-bit images leave the fourth byte 0: only one with some alpha is blended by it.
    icon.alpha = anyAlpha;
    // Left at alpha 0 the pixels would count as fully transparent in ARGB32, so they are made
    // opaque. Shallower depths are opaque already.
    if (!anyAlpha) {
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(icon.color.scanLine(y));
            for (int x = 0; x < width; ++x)
                row[x] |= 0xFF000000u;
        }
    } else if (!hasMask) {
        // Without stored mask rows the loop above left the mask all black, so it is rebuilt from
        // the alpha.
        MaskFromAlpha(icon);
    }
    return true;
}

// A bitmap holding a copy of the image, for blitting from a memory DC or handing out.
bool MakeBitmap(CBitmap& bitmap, const QImage& image, int bitCount)
{
    // Created without bits, as the image assigned next replaces the whole content; bitCount is
    // only the depth the bitmap reports.
    if (!bitmap.CreateBitmap(image.width(), image.height(), 1, UINT(bitCount), nullptr))
        return false;
    *bitmap.GetImage() = image;
    return true;
}

// Stretches the whole image into the cx by cy rectangle through a temporary memory DC.
bool Blit(CDC* dc, int x, int y, int cx, int cy, const QImage& image, DWORD rop)
{
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(dc) || !MakeBitmap(bitmap, image, 32))
        return false;
    CBitmap* old = memory.SelectObject(&bitmap);
    BOOL done = dc->StretchBlt(x, y, cx, cy, &memory, 0, 0, image.width(), image.height(), rop);
    // The bitmap is destroyed before the memory DC, being declared after it, so it has to be
    // deselected first.
    memory.SelectObject(old);
    return done;
}

} // namespace

HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD version, int cx, int cy, UINT flags)
{
    (void)flags;
    if (!bits || version != 0x30000 || cx < 0 || cy < 0 || cx > kMaxIconSide || cy > kMaxIconSide)
        return nullptr;
    // Held by a unique_ptr so that a failed decode frees it; release at the end passes ownership
    // to the caller.
    auto data = std::make_unique<HCURSOR__>();
    data->icon = icon;
    bool png = size >= sizeof(kPngSignature) && std::memcmp(bits, kPngSignature, sizeof(kPngSignature)) == 0;
    if (!(png ? ReadPng(bits, size, *data) : ReadDib(bits, size, *data)))
        return nullptr;
    // Each side falls back on its own: cx 16 and cy 0 turn a 32 x 32 image into 16 x 32.
    int width = cx ? cx : data->color.width(), height = cy ? cy : data->color.height();
    if (width != data->color.width() || height != data->color.height()) {
        // Both pictures are scaled alike to stay aligned. Qt's default scaling does not smooth, so
        // the mask keeps pure black and white.
        data->color = data->color.scaled(width, height);
        data->mask = data->mask.scaled(width, height);
    }
    return data.release();
}

BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    if (!icon || !info)
        return FALSE;
    CBitmap mask, color;
    // Both bitmaps are made before info is written, so a failure leaves it untouched.
    if (!MakeBitmap(mask, icon->mask, 1) || !MakeBitmap(color, icon->color, icon->bitCount))
        return FALSE;
    *info = ICONINFO { icon->icon, DWORD(icon->color.width() / 2), DWORD(icon->color.height() / 2),
        static_cast<HBITMAP>(mask.Detach()), static_cast<HBITMAP>(color.Detach()) };
    return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree, UINT flags)
{
    (void)step;
    (void)flickerFree;
    if (!dc || !icon || !(flags & DI_NORMAL))
        return FALSE;
    int width = cx ? cx : icon->color.width(), height = cy ? cy : icon->color.height();
    if ((flags & DI_NORMAL) == DI_NORMAL && icon->alpha)
        return Blit(dc, x, y, width, height, icon->color, SRCCOPY); // the source's alpha blends
    bool done = true;
    // ANDing keeps the background under white and clears it to black under the icon's shape, ready
    // for the XOR.
    if (flags & DI_MASK)
        done = Blit(dc, x, y, width, height, icon->mask, SRCAND);
    // XOR over cleared pixels yields the icon's colour, and black outside the shape changes
    // nothing. With no mask pass nothing was cleared, so the colours are copied instead.
    if (flags & DI_IMAGE)
        done = done && Blit(dc, x, y, width, height, icon->color, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
    return done;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL DestroyIcon(HICON icon)
{
    delete icon;
    return icon != nullptr;
}
