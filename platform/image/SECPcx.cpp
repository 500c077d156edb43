/*
 * Converts between PCX bytes and the picture's rows. Loading reads the header in file order,
 * derives the bit depth from bits per plane and plane count, and checks the claimed size against
 * the bytes there before SECRowSink is begun. It then expands one line of all planes at a time and
 * rearranges it into the sink's next row. Saving does the reverse, appending header, lines packed
 * by EncodeLine and, for 8-bit pictures, the closing palette to the output.
 */
#include "platform/image/SECPcx.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECRowSink.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr size_t kHeaderBytes = 128;
constexpr BYTE kManufacturer = 0x0A;
constexpr BYTE kPaletteMarker = 0x0C;
constexpr size_t kPaletteBytes = 769; // marker and 256 RGB triplets
// A run of at most 63 bytes takes two bytes of the file.
constexpr uint64_t kMaxRunExpansion = 32;

LONG DpiToPelsPerMeter(WORD dpi) { return LONG(std::lround(dpi / 0.0254)); }
// A resolution of zero or less becomes 96. Rounding both ways keeps common values: 96 dpi becomes
// 3780 pixels per metre, and that becomes 96 again.
WORD PelsPerMeterToDpi(LONG ppm) { return ppm > 0 ? WORD(std::min<long>(std::lround(ppm * 0.0254), 0xFFFF)) : 96; }

// A byte with both top bits set announces a run, its low six bits being the count, hence the cap
// of 63. A single value that itself has both bits set must be written as a run of one: five 0x12
// become C5 12, a lone 0x12 stays 12, and a lone 0xC8 becomes C1 C8.
void EncodeLine(std::vector<BYTE>& out, const BYTE* line, size_t count)
{
    size_t i = 0;
    while (i < count) {
        BYTE value = line[i];
        size_t run = 1;
        while (i + run < count && run < 63 && line[i + run] == value)
            ++run;
        if (run > 1 || (value & 0xC0) == 0xC0)
            out.push_back(BYTE(0xC0 | run));
        out.push_back(value);
        i += run;
    }
}

} // namespace

BOOL SECPcx::DoLoadImage(const BYTE* data, size_t size)
{
    SECByteReader r(data, size);
    BYTE manufacturer, version, encoding, bitsPerPlane, planes;
    WORD xMin, yMin, xMax, yMax, xDpi, yDpi, bytesPerLine;
    BYTE egaPalette[48];
    if (!r.U8(manufacturer) || manufacturer != kManufacturer || !r.U8(version) || !r.U8(encoding)
        || !r.U8(bitsPerPlane) || !r.U16(xMin) || !r.U16(yMin) || !r.U16(xMax) || !r.U16(yMax) || !r.U16(xDpi)
        || !r.U16(yDpi) || !r.Read(egaPalette, sizeof(egaPalette)) || !r.Skip(1) || !r.U8(planes)
        || !r.U16(bytesPerLine) || !r.Seek(kHeaderBytes))
        return FALSE;
    if (version > 5 || encoding > 1 || xMax < xMin || yMax < yMin)
        return FALSE;
    // Both corners belong to the picture: 0 to 639 is 640 pixels.
    DWORD width = DWORD(xMax - xMin) + 1, height = DWORD(yMax - yMin) + 1;

    WORD bits;
    if (bitsPerPlane == 1 && planes == 1)
        bits = 1;
    else if ((bitsPerPlane == 1 && planes == 4) || (bitsPerPlane == 4 && planes == 1))
        bits = 4;
    else if (bitsPerPlane == 8 && planes == 1)
        bits = 8;
    else if (bitsPerPlane == 8 && planes == 3)
        bits = 24;
    else if (bitsPerPlane == 8 && planes == 4)
        bits = 32;
    else
        return FALSE;
    // This keeps the per-plane reads below within a plane's share of the line. Ten 1-bit pixels
    // need bytesPerLine of at least 2, as 2 * 8 covers 10 and 1 * 8 does not.
    if (bytesPerLine == 0 || uint64_t(bytesPerLine) * 8 < uint64_t(width) * bitsPerPlane)
        return FALSE;

    // A 256-colour picture of version 5 keeps its palette in the last 769 bytes.
    size_t dataEnd = size;
    const BYTE* palette = nullptr;
    // The size test keeps the palette from overlapping the header, so dataEnd never falls before
    // the pixel data.
    if (bits == 8 && version == 5 && size >= kHeaderBytes + kPaletteBytes
        && data[size - kPaletteBytes] == kPaletteMarker) {
        palette = data + size - kPaletteBytes + 1;
        dataEnd = size - kPaletteBytes;
    }
    // Without it the file was cut short: a grey picture would hide that.
    if (bits == 8 && version == 5 && !palette)
        return FALSE;
    uint64_t lineBytes = uint64_t(bytesPerLine) * planes;
    uint64_t total = lineBytes * height;
    uint64_t available = dataEnd - kHeaderBytes;
    // Refuses a size the file cannot fill before memory is taken for it. An encoded 640 x 480
    // picture of 8 bits has 307200 bytes, so at least 9600 bytes of data must be there.
    if (total > (encoding ? available * kMaxRunExpansion : available))
        return FALSE;
    SECRowSink sink(*this);
    if (!sink.Begin(width, height, bits))
        return FALSE;
    sink.SetResolution(DpiToPelsPerMeter(xDpi), DpiToPelsPerMeter(yDpi));

    RGBQUAD* table = sink.GetColorTable();
    // The first six bytes are the two colours a 1-bit picture uses.
    bool headerPalette = std::any_of(egaPalette, egaPalette + 6, [](BYTE b) { return b != 0; });
    if (bits == 1 && !headerPalette) { // most writers leave it empty and mean black and white
        table[0] = RGBQUAD { 0, 0, 0, 0 };
        table[1] = RGBQUAD { 255, 255, 255, 0 };
    } else if (bits <= 4) {
        // The file holds red, green, blue, while RGBQUAD starts with blue.
        for (int i = 0; i < ColorCountFor(bits); ++i)
            table[i] = RGBQUAD { egaPalette[3 * i + 2], egaPalette[3 * i + 1], egaPalette[3 * i], 0 };
    } else if (bits == 8) {
        for (int i = 0; i < 256; ++i)
            table[i] = palette ? RGBQUAD { palette[3 * i + 2], palette[3 * i + 1], palette[3 * i], 0 }
                               : RGBQUAD { BYTE(i), BYTE(i), BYTE(i), 0 };
    }

    std::vector<BYTE> line(lineBytes);
    SECByteReader in(data, dataEnd);
    in.Seek(kHeaderBytes);
    BYTE runValue = 0;
    size_t runLeft = 0; // runs may continue into the next line
    for (DWORD y = 0; y < height; ++y) {
        // i moves on only when a byte is stored, so reading a run's header does not use up a place
        // in the line.
        for (size_t i = 0; i < line.size();) {
            if (runLeft == 0) {
                BYTE b;
                if (!in.U8(b))
                    return FALSE;
                runValue = b;
                runLeft = 1;
                if (encoding && (b & 0xC0) == 0xC0) {
                    // The count may be 0: the value byte is still consumed, nothing is stored, and
                    // the next turn reads a new code.
                    runLeft = b & 0x3F;
                    if (!in.U8(runValue))
                        return FALSE;
                    continue;
                }
            }
            line[i++] = runValue;
            --runLeft;
        }
        BYTE* row = sink.NextRow();
        switch (bits) {
        case 1:
        case 8:
            std::memcpy(row, line.data(), (size_t(width) * bits + 7) / 8);
            break;
        case 4:
            if (planes == 1) {
                std::memcpy(row, line.data(), (size_t(width) * bits + 7) / 8);
            } else {
                // Gathers one index from four planes, plane p giving bit p. Pixel 9 is bit 6 of
                // byte 1 in each plane and goes to the low half of row[4]. The halves are ORed in,
                // which needs a row that starts as zeros.
                for (DWORD x = 0; x < width; ++x) {
                    int index = 0;
                    for (int p = 0; p < 4; ++p)
                        index |= ((line[size_t(p) * bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << p;
                    row[x / 2] = BYTE(row[x / 2] | (x % 2 ? index : index << 4));
                }
            }
            break;
        default: {
            // Planes come as red, green, blue, but pixels are stored blue first, so planes 0, 1, 2
            // go to bytes 2, 1, 0; a fourth plane stays at byte 3.
            int step = bits / 8;
            for (DWORD x = 0; x < width; ++x)
                for (int p = 0; p < planes; ++p)
                    row[size_t(x) * step + (p < 3 ? 2 - p : 3)] = line[size_t(p) * bytesPerLine + x];
            break;
        }
        }
        // Pixels past the picture's width in the last byte are whatever the file held; clear them so
        // that equal pictures compare equal.
        if (bits < 8 && (width * bits) % 8)
            row[(width * bits) / 8] &= BYTE(0xFF << (8 - (width * bits) % 8));
    }
    return sink.Finish();
}

BOOL SECPcx::DoSaveImage(std::vector<BYTE>& out) const
{
    DWORD width = GetWidth(), height = GetHeight();
    if (width > 0xFFFF || height > 0xFFFF)
        return FALSE;
    WORD bits = GetBitCount();
    BYTE planes = bits == 4 ? 4 : bits >= 24 ? 3 : 1;
    BYTE bitsPerPlane = bits <= 4 ? 1 : 8;
    DWORD bytesPerLine = (width * bitsPerPlane + 7) / 8;
    // Lines are padded to an even length: 17 pixels of 1 bit take 3 bytes, written as 4. The
    // padding can push a line over the 16-bit field, so an 8-bit picture 65535 wide is refused
    // below.
    bytesPerLine += bytesPerLine & 1;
    if (bytesPerLine > 0xFFFF)
        return FALSE;

    const BITMAPINFOHEADER& info = GetInfoHeader();
    SECPutU8(out, kManufacturer);
    SECPutU8(out, 5);
    SECPutU8(out, 1);
    SECPutU8(out, bitsPerPlane);
    SECPutU16(out, 0);
    SECPutU16(out, 0);
    SECPutU16(out, WORD(width - 1));
    SECPutU16(out, WORD(height - 1));
    SECPutU16(out, PelsPerMeterToDpi(info.biXPelsPerMeter));
    SECPutU16(out, PelsPerMeterToDpi(info.biYPelsPerMeter));
    const RGBQUAD* table = GetColorTable();
    for (int i = 0; i < 16; ++i) {
        bool used = i < GetColorCount();
        SECPutU8(out, used ? table[i].rgbRed : 0);
        SECPutU8(out, used ? table[i].rgbGreen : 0);
        SECPutU8(out, used ? table[i].rgbBlue : 0);
    }
    SECPutU8(out, 0);
    SECPutU8(out, planes);
    SECPutU16(out, WORD(bytesPerLine));
    SECPutU16(out, 1); // palette information: colour
    // The fields so far take 70 bytes; 58 more fill the header to 128, where the pixel data
    // starts.
    out.resize(out.size() + 58, 0);

    std::vector<BYTE> line(size_t(bytesPerLine) * planes);
    for (DWORD y = 0; y < height; ++y) {
        // The 4-bit case only sets bits, so the previous line has to be wiped; this also keeps the
        // padding zero.
        std::fill(line.begin(), line.end(), 0);
        const BYTE* row = GetRow(y);
        switch (bits) {
        case 1:
        case 8:
            std::memcpy(line.data(), row, (width * bits + 7) / 8);
            break;
        case 4:
            for (DWORD x = 0; x < width; ++x) {
                int index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
                for (int p = 0; p < 4; ++p)
                    if (index & (1 << p))
                        line[size_t(p) * bytesPerLine + x / 8] |= BYTE(0x80 >> (x % 8));
            }
            break;
        default: {
            int step = bits / 8;
            // Only three planes are written, so the fourth byte of a 32-bit pixel is passed over.
            for (DWORD x = 0; x < width; ++x)
                for (int p = 0; p < 3; ++p)
                    line[size_t(p) * bytesPerLine + x] = row[size_t(x) * step + 2 - p];
            break;
        }
        }
        // Planes are encoded one by one, so no run written here crosses a plane or line, although
        // the loader accepts runs that do.
        for (int p = 0; p < planes; ++p)
            EncodeLine(out, line.data() + size_t(p) * bytesPerLine, bytesPerLine);
    }
    if (bits == 8) {
        SECPutU8(out, kPaletteMarker);
        for (int i = 0; i < 256; ++i) {
            SECPutU8(out, table[i].rgbRed);
            SECPutU8(out, table[i].rgbGreen);
            SECPutU8(out, table[i].rgbBlue);
        }
    }
    return TRUE;
}
