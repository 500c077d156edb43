#include "platform/image/SECDib.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECRowWriter.h"
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(SECDib, SECImage)

namespace {

constexpr WORD kBmpSignature = 0x4D42; // "BM"
constexpr size_t kFileHeaderBytes = 14;
// Largest header plus colour table plus masks a BMP file may put before its bits when it is read
// from a stream (the V5 header is 124 bytes).
constexpr size_t kMaxStreamHeaderBytes = 4096;
// A run-length-encoded picture may declare any size up to this many pixels. A larger one must have
// the bytes to hold its pixels as runs (each two-byte run gives at most 255 pixels): its skips and
// early end could otherwise make a file of a few bytes ask for a picture of hundreds of megabytes.
// Pictures that large which leave most of their area to skips are refused.
constexpr uint64_t kRleAnySizePixels = uint64_t(4096) * 4096;
constexpr uint64_t kRlePixelsPerByte = 128;

struct Header {
    DWORD size = 0;
    int64_t width = 0;
    int64_t height = 0; // negative: top-down
    WORD bitCount = 0;
    DWORD compression = BI_RGB;
    DWORD sizeImage = 0;
    LONG xRes = 0;
    LONG yRes = 0;
    DWORD clrUsed = 0;
    DWORD masks[4] = {}; // red, green, blue, alpha
    bool core = false; // OS/2 header: three-byte colour table entries
};

bool ReadHeader(SECByteReader& r, Header& h)
{
    if (!r.U32(h.size))
        return false;
    if (h.size == 12) {
        WORD w, ht, planes;
        if (!r.U16(w) || !r.U16(ht) || !r.U16(planes) || !r.U16(h.bitCount))
            return false;
        h.width = w;
        h.height = ht;
        h.core = true;
        return true;
    }
    if (h.size < 40 || h.size > r.Size())
        return false;
    LONG width, height, xRes, yRes;
    WORD planes;
    DWORD important;
    if (!r.I32(width) || !r.I32(height) || !r.U16(planes) || !r.U16(h.bitCount) || !r.U32(h.compression)
        || !r.U32(h.sizeImage) || !r.I32(xRes) || !r.I32(yRes) || !r.U32(h.clrUsed) || !r.U32(important))
        return false;
    h.width = width;
    h.height = height;
    h.xRes = xRes;
    h.yRes = yRes;
    // V2 and later headers carry the masks inside the header.
    for (int i = 0; i < 4 && 40 + 4 * size_t(i + 1) <= h.size; ++i)
        if (!r.U32(h.masks[i]))
            return false;
    return r.Seek(h.size);
}

// One channel of a bit-field pixel scaled to eight bits.
struct Channel {
    DWORD mask = 0;
    int shift = 0;
    DWORD max = 0;
    explicit Channel(DWORD m)
        : mask(m)
    {
        if (m) {
            shift = std::countr_zero(m);
            max = m >> shift;
        }
    }
    BYTE Get(DWORD pixel) const { return max ? BYTE(uint64_t((pixel & mask) >> shift) * 255 / max) : 0; }
};

// Decodes RLE8 or RLE4 data into the (zeroed, bottom-up) bits of a 8- or 4-bit picture. Every run,
// escape and delta is checked against the picture and the data; an unfinished stream is an error.
bool DecodeRle(SECByteReader& r, SECImage& image, bool rle4)
{
    DWORD width = image.GetWidth(), height = image.GetHeight();
    DWORD x = 0, y = 0; // y counts stored rows, from the bottom
    auto put = [&](BYTE value) {
        BYTE* row = image.GetRow(height - 1 - y);
        if (rle4)
            row[x / 2] = BYTE(row[x / 2] | ((x % 2) ? (value & 0xF) : (value << 4)));
        else
            row[x] = value;
        ++x;
    };
    for (;;) {
        BYTE count, value;
        if (!r.U8(count) || !r.U8(value))
            return false;
        if (count > 0) {
            if (y >= height || count > width - x)
                return false;
            for (int i = 0; i < count; ++i)
                put(rle4 ? BYTE(i % 2 ? value & 0xF : value >> 4) : value);
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            ++y;
            break;
        case 1: // end of picture
            return true;
        case 2: { // delta
            BYTE dx, dy;
            if (!r.U8(dx) || !r.U8(dy) || dx > width - x || dy > height - y)
                return false;
            x += dx;
            y += dy;
            if (y == height && x > 0)
                return false;
            break;
        }
        default: { // absolute run of `value` pixels, padded to a 16-bit boundary
            if (y >= height || value > width - x)
                return false;
            size_t bytes = rle4 ? (value + 1) / 2 : value;
            const BYTE* p = r.Here();
            if (!r.Skip(bytes + (bytes & 1)))
                return false;
            for (int i = 0; i < value; ++i)
                put(rle4 ? BYTE(i % 2 ? p[i / 2] & 0xF : p[i / 2] >> 4) : p[i]);
            break;
        }
        }
    }
}

} // namespace

BOOL SECDib::DoLoadImage(const BYTE* data, size_t size)
{
    SECByteReader r(data, size);
    WORD type, reserved1, reserved2;
    DWORD fileSize, offBits;
    if (!r.U16(type) || type != kBmpSignature || !r.U32(fileSize) || !r.U16(reserved1) || !r.U16(reserved2)
        || !r.U32(offBits))
        return FALSE;
    if (offBits < kFileHeaderBytes || offBits > size)
        return FALSE;
    return ParseDib(data + kFileHeaderBytes, size - kFileHeaderBytes, offBits - kFileHeaderBytes);
}

BOOL SECDib::LoadPackedDib(const BYTE* data, size_t size)
{
    FreeImage();
    if (!data)
        return FALSE;
    if (!ParseDib(data, size, SIZE_MAX)) {
        FreeImage();
        return FALSE;
    }
    return TRUE;
}

BOOL SECDib::ParseDib(const BYTE* data, size_t size, size_t bitsOffset)
{
    SECByteReader r(data, size);
    Header h;
    if (!ReadHeader(r, h))
        return FALSE;
    bool topDown = h.height < 0;
    int64_t height = topDown ? -h.height : h.height;
    WORD bits = h.bitCount;

    bool rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    if (h.compression == BI_RLE8            ? bits != 8
            : h.compression == BI_RLE4      ? bits != 4
            : h.compression == BI_BITFIELDS ? (bits != 16 && bits != 32)
                                            : h.compression != BI_RGB)
        return FALSE;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return FALSE;
    if (rle && topDown)
        return FALSE;

    // Masks after a 40-byte header.
    if (h.compression == BI_BITFIELDS && h.size == 40)
        for (int i = 0; i < 3; ++i)
            if (!r.U32(h.masks[i]))
                return FALSE;
    if (h.compression != BI_BITFIELDS) {
        std::fill(std::begin(h.masks), std::end(h.masks), 0);
        if (bits == 16) {
            h.masks[0] = 0x7C00;
            h.masks[1] = 0x03E0;
            h.masks[2] = 0x001F;
        }
    }

    // The colour table: as many entries as biClrUsed says (never more than the depth allows), or
    // the full table. Pictures above 8 bits may carry an optional table, which is skipped.
    int maxColors = ColorCountFor(bits);
    size_t colors = maxColors;
    if (h.clrUsed != 0) {
        if (maxColors && h.clrUsed > DWORD(maxColors))
            return FALSE;
        colors = h.clrUsed;
    }
    size_t entryBytes = h.core ? 3 : 4;
    if (colors > r.Left() / entryBytes)
        return FALSE;
    const BYTE* table = r.Here();
    r.Skip(colors * entryBytes);

    if (bitsOffset == SIZE_MAX)
        bitsOffset = r.Tell();
    else if (bitsOffset < r.Tell() - (maxColors ? 0 : colors * entryBytes) || !r.Seek(bitsOffset))
        return FALSE;

    WORD target = bits == 16 ? 24 : bits == 32 && h.compression == BI_BITFIELDS ? 32 : bits;
    // Uncompressed rows must all be in the file before anything is allocated.
    uint64_t fileRowBytes = DibRowBytes(LONG(std::min<int64_t>(h.width, 0x7FFFFFFF)), bits);
    if (!rle && (h.width <= 0 || fileRowBytes * uint64_t(height) > r.Left()))
        return FALSE;
    if (rle && h.width > 0 && height > 0 && uint64_t(h.width) * uint64_t(height) > kRleAnySizePixels
        && uint64_t(h.width) * uint64_t(height) > kRlePixelsPerByte * r.Left())
        return FALSE;
    if (h.width <= 0 || height <= 0 || !CreateForReading(uint64_t(h.width), uint64_t(height), target))
        return FALSE;
    SetResolution(h.xRes, h.yRes);

    for (size_t i = 0; i < colors && i < size_t(maxColors); ++i) {
        const BYTE* e = table + i * entryBytes;
        GetColorTable()[i] = RGBQUAD { e[0], e[1], e[2], 0 };
    }

    if (rle)
        return DecodeRle(r, *this, h.compression == BI_RLE4);

    DWORD width = GetWidth();
    const BYTE* src = r.Here();
    if (bits == target && h.compression == BI_RGB) {
        size_t rowBytes = GetRowBytes();
        for (int64_t y = 0; y < height; ++y)
            std::memcpy(GetRow(DWORD(topDown ? y : height - 1 - y)), src + size_t(y) * rowBytes, rowBytes);
        return TRUE;
    }
    Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), alpha(h.masks[3]);
    for (int64_t y = 0; y < height; ++y) {
        const BYTE* in = src + size_t(y) * fileRowBytes;
        BYTE* out = GetRow(DWORD(topDown ? y : height - 1 - y));
        for (DWORD x = 0; x < width; ++x) {
            DWORD pixel = bits == 16 ? DWORD(in[2 * x] | (in[2 * x + 1] << 8))
                                     : DWORD(in[4 * x]) | (DWORD(in[4 * x + 1]) << 8) | (DWORD(in[4 * x + 2]) << 16)
                    | (DWORD(in[4 * x + 3]) << 24);
            BYTE* o = out + size_t(x) * (target / 8);
            o[0] = blue.Get(pixel);
            o[1] = green.Get(pixel);
            o[2] = red.Get(pixel);
            if (target == 32)
                o[3] = alpha.Get(pixel);
        }
    }
    return TRUE;
}

namespace {

// The file header, the info header and the colour table of a picture whose rows take bitsSize bytes.
void PutHeaders(
    std::vector<BYTE>& out, const BITMAPINFOHEADER& info, const RGBQUAD* colors, int colorCount, uint64_t bitsSize)
{
    DWORD tableBytes = DWORD(colorCount) * sizeof(RGBQUAD);
    DWORD offBits = DWORD(kFileHeaderBytes + sizeof(BITMAPINFOHEADER) + tableBytes);
    uint64_t fileSize = uint64_t(offBits) + bitsSize;
    SECPutU16(out, kBmpSignature);
    SECPutU32(out, fileSize <= 0xFFFFFFFF ? DWORD(fileSize) : 0);
    SECPutU16(out, 0);
    SECPutU16(out, 0);
    SECPutU32(out, offBits);
    SECPutU32(out, sizeof(BITMAPINFOHEADER));
    SECPutU32(out, DWORD(info.biWidth));
    SECPutU32(out, DWORD(info.biHeight));
    SECPutU16(out, 1);
    SECPutU16(out, info.biBitCount);
    SECPutU32(out, BI_RGB);
    SECPutU32(out, bitsSize <= 0xFFFFFFFF ? DWORD(bitsSize) : 0);
    SECPutU32(out, DWORD(info.biXPelsPerMeter));
    SECPutU32(out, DWORD(info.biYPelsPerMeter));
    SECPutU32(out, 0);
    SECPutU32(out, 0);
    SECPutBytes(out, colors, tableBytes);
}

// A 24-bit BMP file: the headers, then the rows as they come, bottom-up.
class BmpRowWriter : public SECRowWriter {
public:
    BmpRowWriter(FILE* file, DWORD height, DWORD rowBytes)
        : m_file(file)
        , m_nRowsLeft(height)
        , m_nRowBytes(rowBytes)
    {
    }

    bool IsBottomUp() const override { return true; }

    BOOL Write(const void* data, size_t count)
    {
        m_bOk = m_bOk && std::fwrite(data, 1, count, m_file) == count;
        return m_bOk;
    }

    BOOL WriteRows(const BYTE* rows, DWORD count) override
    {
        if (count > m_nRowsLeft)
            return FALSE;
        m_nRowsLeft -= count;
        return Write(rows, size_t(m_nRowBytes) * count);
    }

    // The rows still buffered go out now, so that a full disk is said here.
    BOOL Finish() override { return m_bOk && m_nRowsLeft == 0 && std::fflush(m_file) == 0; }

private:
    FILE* m_file;
    DWORD m_nRowsLeft;
    DWORD m_nRowBytes;
    bool m_bOk = true;
};

} // namespace

void SECDib::WriteHeaders(std::vector<BYTE>& out) const
{
    PutHeaders(out, GetInfoHeader(), GetColorTable(), GetColorCount(), GetBitsSize());
}

std::unique_ptr<SECRowWriter> SECDib::BeginRows(FILE* file, DWORD width, DWORD height) const
{
    if (width == 0 || height == 0 || width > 0x7FFFFFFF / 4 || height > 0x7FFFFFFF) // a row's bytes fit a DWORD
        return nullptr;
    BITMAPINFOHEADER info = GetInfoHeader();
    info.biWidth = LONG(width);
    info.biHeight = LONG(height);
    info.biBitCount = 24;
    const DWORD rowBytes = DibRowBytes(LONG(width), 24);
    std::vector<BYTE> head;
    PutHeaders(head, info, nullptr, 0, uint64_t(rowBytes) * height);
    auto writer = std::make_unique<BmpRowWriter>(file, height, rowBytes);
    if (!writer->Write(head.data(), head.size()))
        return nullptr;
    return writer;
}

BOOL SECDib::DoSaveImage(std::vector<BYTE>& out) const
{
    out.reserve(out.size() + kFileHeaderBytes + sizeof(BITMAPINFOHEADER) + 1024 + GetBitsSize());
    WriteHeaders(out);
    SECPutBytes(out, GetBits(), GetBitsSize());
    return TRUE;
}

BOOL SECDib::DoSaveFile(FILE* file) const
{
    bool ok = true;
    WriteBmpImage([&](const void* data, size_t count) { ok = ok && std::fwrite(data, 1, count, file) == count; });
    return ok;
}

BOOL SECDib::WriteBmpImage(const SECWriteFunction& write) const
{
    if (IsEmpty())
        return FALSE;
    std::vector<BYTE> head;
    WriteHeaders(head);
    write(head.data(), head.size());
    write(GetBits(), GetBitsSize());
    return TRUE;
}

BOOL SECDib::ReadBmpImage(const SECReadFunction& read)
{
    FreeImage();
    auto readAll = [&](BYTE* to, size_t count) { return read(to, count) == count; };
    std::vector<BYTE> file(kFileHeaderBytes);
    if (!readAll(file.data(), kFileHeaderBytes))
        return FALSE;
    SECByteReader fh(file.data(), file.size());
    WORD type;
    DWORD offBits;
    if (!fh.U16(type) || type != kBmpSignature || !fh.Seek(10) || !fh.U32(offBits))
        return FALSE;
    if (offBits < kFileHeaderBytes + 12 || offBits - kFileHeaderBytes > kMaxStreamHeaderBytes)
        return FALSE;
    file.resize(offBits);
    if (!readAll(file.data() + kFileHeaderBytes, offBits - kFileHeaderBytes))
        return FALSE;

    SECByteReader hr(file.data() + kFileHeaderBytes, offBits - kFileHeaderBytes);
    Header h;
    if (!ReadHeader(hr, h) || (h.compression != BI_RGB && h.compression != BI_BITFIELDS))
        return FALSE;
    int64_t height = h.height < 0 ? -h.height : h.height;
    if (h.width <= 0 || h.width > kMaxDimension || height <= 0 || height > kMaxDimension)
        return FALSE;
    uint64_t bitsBytes = uint64_t(DibRowBytes(LONG(h.width), h.bitCount)) * uint64_t(height);
    if (bitsBytes > kMaxPixelBytes)
        return FALSE;
    // Grow with what actually arrives rather than trusting the header with one allocation.
    constexpr size_t kChunk = size_t(1) << 20;
    while (bitsBytes > 0) {
        size_t step = size_t(std::min<uint64_t>(bitsBytes, kChunk));
        size_t at = file.size();
        file.resize(at + step);
        if (!readAll(file.data() + at, step))
            return FALSE;
        bitsBytes -= step;
    }
    if (!DoLoadImage(file.data(), file.size())) {
        FreeImage();
        return FALSE;
    }
    return TRUE;
}
