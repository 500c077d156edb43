/*
 * Reads and writes Targa pictures. Loading checks the header and refuses a picture the remaining
 * bytes could not fill, then unpacks one stored row at a time into a buffer and converts it into
 * the row the SECRowSink hands out. The sink is begun first, then its colour table is filled, then
 * the rows are taken in file order, and Finish comes last. Saving uses no sink: it appends header,
 * colour map and rows to the output, bottom row first.
 */
#include "platform/image/SECTarga.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECRowSink.h"
#include <algorithm>
#include <cstring>

namespace {

// A run-length packet of up to 128 pixels takes at least two bytes.
constexpr uint64_t kMaxRunExpansion = 64;

// Header fields in file order. The two origin coordinates have no place here: ReadHeader reads
// them to keep its position and drops them.
struct Header {
    BYTE idLength = 0, mapType = 0, imageType = 0;
    WORD mapFirst = 0, mapLength = 0;
    BYTE mapEntryBits = 0;
    WORD width = 0, height = 0;
    BYTE pixelBits = 0, descriptor = 0;
};

// The chain of && keeps the reads in file order and stops at the first one that runs out of data,
// so after false the header may be partly filled.
bool ReadHeader(SECByteReader& r, Header& h)
{
    WORD xOrigin, yOrigin;
    return r.U8(h.idLength) && r.U8(h.mapType) && r.U8(h.imageType) && r.U16(h.mapFirst) && r.U16(h.mapLength)
        && r.U8(h.mapEntryBits) && r.U16(xOrigin) && r.U16(yOrigin) && r.U16(h.width) && r.U16(h.height)
        && r.U8(h.pixelBits) && r.U8(h.descriptor);
}

bool IsValid(const Header& h)
{
    // Types 1 to 3, plus 8 for run-length encoding.
    int base = h.imageType & 7;
    // The mask lets bits 0, 1 and 3 through. Type 10 (2 plus 8) passes, 5 fails on its base, and
    // 33 has base 1 but fails on bit 5.
    if (base < 1 || base > 3 || (h.imageType & ~0xB) != 0)
        return false;
    // The descriptor's top two bits mark interleaved rows, which the loader's plain row sequence
    // cannot follow.
    if (h.width == 0 || h.height == 0 || (h.descriptor & 0xC0) != 0 || h.mapType > 1)
        return false;
    // True-colour and grey files may carry a map too; its entry size must be known even there, so
    // that the loader can skip it.
    if (h.mapType == 1 && h.mapEntryBits != 15 && h.mapEntryBits != 16 && h.mapEntryBits != 24 && h.mapEntryBits != 32)
        return false;
    switch (base) {
    case 1:
        // Keeps mapFirst + i inside 256 table entries when the loader fills them: first 16 with
        // length 240 just fits.
        return h.mapType == 1 && h.pixelBits == 8 && uint32_t(h.mapFirst) + h.mapLength <= 256;
    case 2:
        return h.pixelBits == 15 || h.pixelBits == 16 || h.pixelBits == 24 || h.pixelBits == 32;
    default:
        return h.pixelBits == 8;
    }
}

// Blue, green, red and alpha of one stored pixel or colour-map entry of the given depth.
void DecodeColor(const BYTE* p, int bits, BYTE out[4])
{
    // Five bits per colour, blue lowest, stretched to 0..255: 31 gives 255 and 16 gives 131. The
    // top bit is ignored, and alpha is 0.
    if (bits <= 16) {
        WORD v = WORD(p[0] | (p[1] << 8));
        out[0] = BYTE((v & 0x1F) * 255 / 31);
        out[1] = BYTE(((v >> 5) & 0x1F) * 255 / 31);
        out[2] = BYTE(((v >> 10) & 0x1F) * 255 / 31);
        out[3] = 0;
    } else {
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        out[3] = bits == 32 ? p[3] : 0;
    }
}

} // namespace

bool SECTarga::IsTargaHeader(const BYTE* data, size_t size)
{
    // Looks at the header alone; whether the pixel data is long enough is left to DoLoadImage.
    SECByteReader r(data, size);
    Header h;
    return ReadHeader(r, h) && IsValid(h);
}

BOOL SECTarga::DoLoadImage(const BYTE* data, size_t size)
{
    SECByteReader r(data, size);
    Header h;
    if (!ReadHeader(r, h) || !IsValid(h) || !r.Skip(h.idLength))
        return FALSE;
    int base = h.imageType & 7;
    bool rle = h.imageType & 8;
    size_t mapEntryBytes = (h.mapEntryBits + 7) / 8;
    // Points into the caller's data, so the entries are decoded from there without a copy.
    const BYTE* map = r.Here();
    if (h.mapType == 1 && !r.Skip(size_t(h.mapLength) * mapEntryBytes))
        return FALSE;

    size_t pixelBytes = (h.pixelBits + 7) / 8;
    uint64_t pixels = uint64_t(h.width) * h.height;
    uint64_t available = r.Left();
    // Checked before anything is allocated for the claimed size. For runs pixelBytes cancels out,
    // leaving 64 pixels per byte: 100 bytes left can hold at most 6400 pixels.
    if (pixels * pixelBytes > (rle ? available * kMaxRunExpansion * pixelBytes : available))
        return FALSE;
    // 15- and 16-bit colours widen to 24 bits; mapped and grey pictures stay at 8 with a table.
    WORD bits = base == 2 ? (h.pixelBits == 32 ? 32 : 24) : 8;
    const bool topDown = h.descriptor & 0x20;
    const bool rightToLeft = h.descriptor & 0x10;
    SECRowSink sink(*this);
    if (!sink.Begin(h.width, h.height, bits, !topDown))
        return FALSE;

    RGBQUAD* table = sink.GetColorTable();
    if (base == 1) {
        for (int i = 0; i < h.mapLength; ++i) {
            BYTE c[4];
            DecodeColor(map + size_t(i) * mapEntryBytes, h.mapEntryBits, c);
            table[h.mapFirst + i] = RGBQUAD { c[0], c[1], c[2], 0 };
        }
    } else if (base == 3) {
        for (int i = 0; i < 256; ++i)
            table[i] = RGBQUAD { BYTE(i), BYTE(i), BYTE(i), 0 };
    }

    // Each row's pixels in file order, unpacked from the runs, which may go on into the next row.
    const DWORD width = h.width, height = h.height;
    std::vector<BYTE> stored(size_t(width) * pixelBytes);
    BYTE runPixel[4] = {};
    size_t runLeft = 0; // pixels of the current packet still to come
    bool repeating = false;
    for (DWORD fy = 0; fy < height; ++fy) {
        for (size_t at = 0; at < stored.size(); at += pixelBytes) {
            // Uncompressed data needs no packets: the first pass reads the whole row and leaves
            // the loop.
            if (!rle) {
                if (!r.Read(stored.data() + at, stored.size()))
                    return FALSE;
                break;
            }
            if (runLeft == 0) {
                BYTE packet;
                if (!r.U8(packet))
                    return FALSE;
                // The low seven bits hold the count less one: 0x83 repeats one pixel 4 times, 0x02
                // is followed by 3 separate pixels.
                runLeft = (packet & 0x7F) + 1;
                repeating = packet & 0x80;
                if (repeating && !r.Read(runPixel, pixelBytes))
                    return FALSE;
            }
            if (repeating)
                std::memcpy(stored.data() + at, runPixel, pixelBytes);
            else if (!r.Read(stored.data() + at, pixelBytes))
                return FALSE;
            --runLeft;
        }
        BYTE* row = sink.NextRow();
        for (DWORD fx = 0; fx < width; ++fx) {
            // Mirrors right-to-left rows: at width 10, the first stored pixel goes to column 9.
            DWORD x = rightToLeft ? width - 1 - fx : fx;
            const BYTE* p = stored.data() + size_t(fx) * pixelBytes;
            if (bits == 8) {
                // Indices outside the colour map show its first colour.
                BYTE index = p[0];
                // With mapFirst 16 and mapLength 32, indices 16 to 47 stand and 48 becomes 16.
                // Grey values are left as they are.
                if (base == 1 && (index < h.mapFirst || index >= h.mapFirst + h.mapLength))
                    index = BYTE(h.mapFirst);
                row[x] = index;
            } else {
                BYTE c[4];
                DecodeColor(p, h.pixelBits, c);
                // Copies 3 or 4 bytes, so the alpha byte is dropped for a 24-bit picture.
                std::memcpy(row + size_t(x) * (bits / 8), c, bits / 8);
            }
        }
    }
    return sink.Finish();
}

BOOL SECTarga::DoSaveImage(std::vector<BYTE>& out) const
{
    DWORD width = GetWidth(), height = GetHeight();
    // The header holds 16-bit sizes; refused before anything is appended to the output.
    if (width > 0xFFFF || height > 0xFFFF)
        return FALSE;
    WORD bits = GetBitCount();
    bool mapped = bits <= 8;
    int colors = GetColorCount();
    SECPutU8(out, 0);
    SECPutU8(out, mapped ? 1 : 0);
    SECPutU8(out, mapped ? 1 : 2);
    SECPutU16(out, 0);
    SECPutU16(out, WORD(colors));
    SECPutU8(out, mapped ? 24 : 0);
    SECPutU16(out, 0);
    SECPutU16(out, 0);
    SECPutU16(out, WORD(width));
    SECPutU16(out, WORD(height));
    SECPutU8(out, mapped ? 8 : BYTE(bits));
    SECPutU8(out, bits == 32 ? 8 : 0); // alpha bits; rows bottom-up, left to right
    const RGBQUAD* table = GetColorTable();
    for (int i = 0; i < colors; ++i) {
        SECPutU8(out, table[i].rgbBlue);
        SECPutU8(out, table[i].rgbGreen);
        SECPutU8(out, table[i].rgbRed);
    }
    // Rows are stored without padding, and indices take a byte each whatever the picture's depth:
    // 10 pixels of 4 bits become 10 bytes.
    size_t rowBytes = size_t(width) * (mapped ? 1 : bits / 8);
    out.reserve(out.size() + rowBytes * height);
    // Testing before the decrement lets the unsigned y run from height - 1 down to 0 and stop
    // there.
    for (DWORD y = height; y-- > 0;) {
        if (mapped) {
            for (DWORD x = 0; x < width; ++x)
                SECPutU8(out, BYTE(GetPixelIndex(x, y)));
        } else {
            SECPutBytes(out, GetRow(y), rowBytes);
        }
    }
    return TRUE;
}
