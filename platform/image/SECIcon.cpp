/*
 * Decodes one image of an icon directory into a 24-bit picture already drawn over the background
 * colour, and builds a one-image icon from a picture's pixels. Reading goes from the directory to
 * the chosen entry, then through the DIB header, colour table, colour rows and mask rows, each
 * length being checked against the bytes left before it is used. The background and the image
 * index must be set before loading, because blending happens while pixels are decoded and the
 * result keeps no alpha.
 */
#include "platform/image/SECIcon.h"
#include "platform/image/SECByteReader.h"
#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kDirectoryBytes = 6;
constexpr size_t kEntryBytes = 16;
constexpr DWORD kMaxIconSide = 1024;

} // namespace

bool SECIcon::IsIconHeader(const BYTE* data, size_t size)
{
    SECByteReader r(data, size);
    WORD reserved, type, count;
    return r.U16(reserved) && r.U16(type) && r.U16(count) && reserved == 0 && type == 1 && count > 0
        && r.Left() >= size_t(count) * kEntryBytes;
}

BOOL SECIcon::DoLoadImage(const BYTE* data, size_t size)
{
    m_imageCount = 0;
    SECByteReader r(data, size);
    WORD reserved, type, count;
    if (!r.U16(reserved) || !r.U16(type) || !r.U16(count) || reserved != 0 || type != 1)
        return FALSE;
    if (r.Left() < size_t(count) * kEntryBytes)
        return FALSE;
    // Stored before the index is tested, so a load that fails for an index out of range still
    // tells the caller how many images there are.
    m_imageCount = count;
    if (m_imageIndex < 0 || m_imageIndex >= count)
        return FALSE;
    DWORD bytes, offset;
    // The 8 bytes skipped are the entry's own size, colour count, planes and depth; the DIB header
    // is used for those instead. Index 2 skips 2 * 16 + 8 = 40 bytes after the directory header.
    if (!r.Skip(size_t(m_imageIndex) * kEntryBytes + 8) || !r.U32(bytes) || !r.U32(offset))
        return FALSE;
    // Written as a subtraction because offset + bytes could wrap around in 32 bits.
    if (offset > size || bytes > size - offset)
        return FALSE;

    SECByteReader img(data + offset, bytes);
    DWORD headerSize, compression, clrUsed;
    LONG width, doubleHeight;
    WORD planes, bitCount;
    if (!img.U32(headerSize) || headerSize < 40 || !img.I32(width) || !img.I32(doubleHeight) || !img.U16(planes)
        || !img.U16(bitCount) || !img.U32(compression) || !img.Skip(12) || !img.U32(clrUsed) || !img.Seek(headerSize))
        return FALSE; // also images stored as PNG, whose first bytes are no header size
    DWORD depth = DWORD(std::max<WORD>(planes, 1)) * bitCount;
    // The header's height counts the colour rows and the mask rows together: a 32 x 32 icon says
    // 64.
    LONG height = doubleHeight / 2;
    if (compression != BI_RGB || width <= 0 || height <= 0 || DWORD(width) > kMaxIconSide || DWORD(height) > kMaxIconSide)
        return FALSE;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32)
        return FALSE;
    WORD bits = WORD(depth);
    int maxColors = ColorCountFor(bits);
    if (maxColors && clrUsed > DWORD(maxColors))
        return FALSE;
    // A count of 0 means the full table of the depth, 16 colours at 4 bits.
    size_t colors = clrUsed ? clrUsed : size_t(maxColors);
    const BYTE* table = img.Here();
    if (colors > img.Left() / 4 || !img.Skip(colors * 4))
        return FALSE;
    size_t colorRow = DibRowBytes(width, bits), maskRow = DibRowBytes(width, 1);
    const BYTE* colorBits = img.Here();
    if (!img.Skip(colorRow * size_t(height)))
        return FALSE;
    // 32-bit images may leave out the mask: their alpha says what is transparent.
    const BYTE* maskBits = img.Left() >= maskRow * size_t(height) ? img.Here() : nullptr;
    if (!maskBits && bits != 32)
        return FALSE;

    // A 32-bit image whose alpha bytes are all 0 is drawn by its mask instead; blending it would
    // show nothing but background.
    bool alpha = false;
    if (bits == 32)
        for (LONG y = 0; y < height && !alpha; ++y)
            for (LONG x = 0; x < width && !alpha; ++x)
                alpha = colorBits[size_t(y) * colorRow + 4 * size_t(x) + 3] != 0;

    if (!CreateForReading(DWORD(width), DWORD(height), 24))
        return FALSE;
    BYTE bg[3] = { GetBValue(m_background), GetGValue(m_background), GetRValue(m_background) };
    for (LONG sy = 0; sy < height; ++sy) { // stored rows, bottom-up
        const BYTE* src = colorBits + size_t(sy) * colorRow;
        const BYTE* mask = maskBits ? maskBits + size_t(sy) * maskRow : nullptr;
        BYTE* out = GetRow(DWORD(height - 1 - sy));
        for (LONG x = 0; x < width; ++x) {
            BYTE c[3];
            if (bits <= 8) {
                size_t index = bits == 8 ? src[x] : bits == 4 ? (src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF : (src[x / 8] >> (7 - x % 8)) & 1;
                // A short table can leave indexes without a colour: with 10 colours, index 12
                // becomes black instead of reading past the table.
                if (index < colors)
                    std::memcpy(c, table + 4 * index, 3);
                else
                    c[0] = c[1] = c[2] = 0;
            } else {
                std::memcpy(c, src + size_t(x) * (bits / 8), 3);
            }
            BYTE* o = out + 3 * size_t(x);
            if (alpha) {
                int a = src[4 * size_t(x) + 3];
                // Adding 127 rounds to nearest: colour 200 at alpha 128 over 255 gives 58112 / 255
                // = 227.
                for (int i = 0; i < 3; ++i)
                    o[i] = BYTE((c[i] * a + bg[i] * (255 - a) + 127) / 255);
            } else {
                bool transparent = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
                // Under a set mask bit, black keeps the background and white inverts it; under a
                // clear bit the colour stands alone.
                for (int i = 0; i < 3; ++i)
                    o[i] = BYTE((transparent ? bg[i] : 0) ^ c[i]);
            }
        }
    }
    return TRUE;
}

BOOL SECIcon::DoSaveImage(std::vector<BYTE>& out) const
{
    DWORD width = GetWidth(), height = GetHeight();
    if (width > 256 || height > 256)
        return FALSE;
    WORD bits = GetBitCount();
    int colors = GetColorCount();
    size_t maskRow = DibRowBytes(LONG(width), 1);
    // For 32 x 32 at 4 bits: 40 + 64 + 512 + 128 = 744 bytes.
    DWORD imageBytes = DWORD(40 + 4 * colors + GetBitsSize() + maskRow * height);

    SECPutU16(out, 0);
    SECPutU16(out, 1);
    SECPutU16(out, 1);
    SECPutU8(out, BYTE(width)); // 256 is written as 0
    SECPutU8(out, BYTE(height));
    SECPutU8(out, colors < 256 ? BYTE(colors) : 0);
    SECPutU8(out, 0);
    SECPutU16(out, 1);
    SECPutU16(out, bits);
    SECPutU32(out, imageBytes);
    SECPutU32(out, DWORD(kDirectoryBytes + kEntryBytes));

    SECPutU32(out, 40);
    SECPutU32(out, width);
    SECPutU32(out, height * 2);
    SECPutU16(out, 1);
    SECPutU16(out, bits);
    SECPutU32(out, BI_RGB);
    SECPutU32(out, DWORD(GetBitsSize() + maskRow * height));
    out.resize(out.size() + 16, 0);
    SECPutBytes(out, GetColorTable(), 4 * size_t(colors));
    size_t at = out.size();
    SECPutBytes(out, GetBits(), GetBitsSize());
    // A 32-bit picture without alpha must not come out fully transparent.
    if (bits == 32 && !HasAlpha())
        for (size_t i = at + 3; i < out.size(); i += 4)
            out[i] = 0xFF;
    // Zero mask bits mark every pixel as drawn.
    out.resize(out.size() + maskRow * height, 0);
    return TRUE;
}
