#include "platform/image/SECDib.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECRowSink.h"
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

// Decodes RLE8 or RLE4 data into the rows of an 8- or 4-bit picture, bottom-up: rows it skips stay
// zeros. Every run, escape and delta is checked against the picture and the data; an unfinished stream
// is an error.
bool DecodeRle(SECByteReader& r, SECRowSink& sink, DWORD width, DWORD height, bool rle4)
{
    DWORD x = 0, y = 0; // y counts stored rows, from the bottom
    BYTE* row = sink.NextRow();
    auto put = [&](BYTE value) {
        if (rle4)
            row[x / 2] = BYTE(row[x / 2] | ((x % 2) ? (value & 0xF) : (value << 4)));
        else
            row[x] = value;
        ++x;
    };
    auto nextRows = [&](DWORD count) {
        for (DWORD i = 0; i < count; ++i)
            row = ++y < height ? sink.NextRow() : nullptr;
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
            nextRows(1);
            break;
        case 1: // end of picture
            return true;
        case 2: { // delta
            BYTE dx, dy;
            if (!r.U8(dx) || !r.U8(dy) || dx > width - x || dy > height - y)
                return false;
            x += dx;
            nextRows(dy);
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

// What an info header and its colour table say: the picture's size, depth and colours, and where and
// how its bits are stored.
struct Layout {
    Header h;
    bool topDown = false;
    int64_t height = 0;
    WORD bits = 0; // as stored
    WORD target = 0; // as held
    bool rle = false;
    size_t colors = 0;
    const BYTE* table = nullptr;
    size_t entryBytes = 4;
    size_t bitsOffset = 0; // from the info header
    uint64_t fileRowBytes = 0;
};

// Reads the layout from the first headSize bytes of a DIB of dibSize bytes (its info header on); bitsOffset
// is where the bits start, counted from the info header, or SIZE_MAX for a packed DIB (bits right after
// the colour table). False for a layout the reader does not take or whose rows are not all there.
bool ReadLayout(const BYTE* head, size_t headSize, uint64_t dibSize, size_t bitsOffset, Layout& l)
{
    SECByteReader r(head, headSize);
    Header& h = l.h;
    if (!ReadHeader(r, h))
        return false;
    l.topDown = h.height < 0;
    l.height = l.topDown ? -h.height : h.height;
    const WORD bits = l.bits = h.bitCount;

    l.rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
    if (h.compression == BI_RLE8            ? bits != 8
            : h.compression == BI_RLE4      ? bits != 4
            : h.compression == BI_BITFIELDS ? (bits != 16 && bits != 32)
                                            : h.compression != BI_RGB)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if (l.rle && l.topDown)
        return false;

    // Masks after a 40-byte header.
    if (h.compression == BI_BITFIELDS && h.size == 40)
        for (int i = 0; i < 3; ++i)
            if (!r.U32(h.masks[i]))
                return false;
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
    const int maxColors = SECImage::ColorCountFor(bits);
    l.colors = maxColors;
    if (h.clrUsed != 0) {
        if (maxColors && h.clrUsed > DWORD(maxColors))
            return false;
        l.colors = h.clrUsed;
    }
    l.entryBytes = h.core ? 3 : 4;
    if (l.colors > r.Left() / l.entryBytes)
        return false;
    l.table = r.Here();
    r.Skip(l.colors * l.entryBytes);

    if (bitsOffset == SIZE_MAX)
        bitsOffset = r.Tell();
    else if (bitsOffset < r.Tell() - (maxColors ? 0 : l.colors * l.entryBytes) || bitsOffset > dibSize)
        return false;
    l.bitsOffset = bitsOffset;
    const uint64_t left = dibSize - bitsOffset;

    l.target = bits == 16 ? 24 : bits == 32 && h.compression == BI_BITFIELDS ? 32 : bits;
    // Uncompressed rows must all be in the file before anything is allocated.
    l.fileRowBytes = DibRowBytes(LONG(std::min<int64_t>(h.width, 0x7FFFFFFF)), bits);
    if (!l.rle && (h.width <= 0 || l.fileRowBytes * uint64_t(l.height) > left))
        return false;
    if (l.rle && h.width > 0 && l.height > 0 && uint64_t(h.width) * uint64_t(l.height) > kRleAnySizePixels
        && uint64_t(h.width) * uint64_t(l.height) > kRlePixelsPerByte * left)
        return false;
    return h.width > 0 && l.height > 0;
}

// Starts the picture the layout describes: its size, depth, colours and resolution.
bool BeginPicture(SECRowSink& sink, const Layout& l)
{
    if (!sink.Begin(uint64_t(l.h.width), uint64_t(l.height), l.target, !l.topDown))
        return false;
    sink.SetResolution(l.h.xRes, l.h.yRes);
    for (size_t i = 0; i < l.colors && i < size_t(SECImage::ColorCountFor(l.target)); ++i) {
        const BYTE* e = l.table + i * l.entryBytes;
        sink.GetColorTable()[i] = RGBQUAD { e[0], e[1], e[2], 0 };
    }
    return true;
}

// The uncompressed rows, in the order the file stores them: fileRow(i) gives stored row i, or null
// when it cannot be read.
bool DecodeRows(SECRowSink& sink, const Layout& l, const std::function<const BYTE*(uint64_t)>& fileRow)
{
    const Header& h = l.h;
    const DWORD width = DWORD(h.width);
    const bool asStored = l.bits == l.target && h.compression == BI_RGB;
    const size_t rowBytes = DibRowBytes(LONG(width), l.target);
    Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), alpha(h.masks[3]);
    for (int64_t i = 0; i < l.height; ++i) {
        const BYTE* in = fileRow(uint64_t(i));
        if (!in)
            return false;
        BYTE* out = sink.NextRow();
        if (asStored) {
            std::memcpy(out, in, rowBytes);
            continue;
        }
        for (DWORD x = 0; x < width; ++x) {
            DWORD pixel = l.bits == 16 ? DWORD(in[2 * x] | (in[2 * x + 1] << 8))
                                       : DWORD(in[4 * x]) | (DWORD(in[4 * x + 1]) << 8) | (DWORD(in[4 * x + 2]) << 16)
                    | (DWORD(in[4 * x + 3]) << 24);
            BYTE* o = out + size_t(x) * (l.target / 8);
            o[0] = blue.Get(pixel);
            o[1] = green.Get(pixel);
            o[2] = red.Get(pixel);
            if (l.target == 32)
                o[3] = alpha.Get(pixel);
        }
    }
    return true;
}

// Where the bits start (bfOffBits) in a file of size bytes; false when the file header is not a BMP's.
bool ReadFileHeader(const BYTE* data, size_t size, uint64_t fileSize, size_t& offBits)
{
    SECByteReader r(data, size);
    WORD type, reserved1, reserved2;
    DWORD fileSizeField, bits;
    if (!r.U16(type) || type != kBmpSignature || !r.U32(fileSizeField) || !r.U16(reserved1) || !r.U16(reserved2)
        || !r.U32(bits) || bits < kFileHeaderBytes || bits > fileSize)
        return false;
    offBits = bits;
    return true;
}

} // namespace

BOOL SECDib::DoLoadImage(const BYTE* data, size_t size)
{
    size_t offBits = 0;
    if (!ReadFileHeader(data, size, size, offBits))
        return FALSE;
    return ParseDib(data + kFileHeaderBytes, size - kFileHeaderBytes, offBits - kFileHeaderBytes);
}

BOOL SECDib::DoLoadFile(const SECReadAt& read, uint64_t size)
{
    // The headers and the colour table come first, in a few kilobytes; the rows of an uncompressed
    // picture are then read one by one, and a run-length-encoded file is read whole.
    BYTE fileHeader[kFileHeaderBytes];
    size_t offBits = 0;
    if (size < kFileHeaderBytes || !read(0, fileHeader, kFileHeaderBytes)
        || !ReadFileHeader(fileHeader, kFileHeaderBytes, size, offBits))
        return FALSE;
    std::vector<BYTE> head(std::min<size_t>(offBits - kFileHeaderBytes, kMaxStreamHeaderBytes));
    Layout l;
    if (!read(kFileHeaderBytes, head.data(), head.size())
        || !ReadLayout(head.data(), head.size(), size - kFileHeaderBytes, offBits - kFileHeaderBytes, l))
        return FALSE;
    if (l.rle)
        return SECImage::DoLoadFile(read, size);
    SECRowSink sink(*this);
    std::vector<BYTE> row(static_cast<size_t>(l.fileRowBytes));
    const uint64_t bitsStart = offBits;
    return BeginPicture(sink, l)
        && DecodeRows(sink, l,
            [&](uint64_t i) { return read(bitsStart + i * l.fileRowBytes, row.data(), row.size()) ? row.data() : nullptr; })
        && sink.Finish();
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
    Layout l;
    if (!ReadLayout(data, size, size, bitsOffset, l))
        return FALSE;
    SECRowSink sink(*this);
    if (!BeginPicture(sink, l))
        return FALSE;
    if (l.rle) {
        SECByteReader r(data, size);
        r.Seek(l.bitsOffset);
        return DecodeRle(r, sink, DWORD(l.h.width), DWORD(l.height), l.h.compression == BI_RLE4) && sink.Finish();
    }
    const BYTE* bits = data + l.bitsOffset;
    return DecodeRows(sink, l, [&](uint64_t i) { return bits + i * l.fileRowBytes; }) && sink.Finish();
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
