#include "platform/image/SECPictureSize.h"
#include "platform/image/SECImageLoader.h"
#include "platform/image/SECTarga.h"

#include <algorithm>
#include <cstring>

namespace {

unsigned Le16(const BYTE* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }
uint64_t Le32(const BYTE* p) { return uint64_t(Le16(p)) | uint64_t(Le16(p + 2)) << 16; }
unsigned Be16(const BYTE* p) { return unsigned(p[0]) << 8 | unsigned(p[1]); }
uint64_t Be32(const BYTE* p) { return uint64_t(p[0]) << 24 | uint64_t(p[1]) << 16 | uint64_t(p[2]) << 8 | p[3]; }
uint64_t Be64(const BYTE* p) { return Be32(p) << 32 | Be32(p + 4); }

constexpr size_t kGifScreenEnd = 13; // signature, logical screen width, height, flags, background, aspect
constexpr BYTE kGifImage = 0x2C;
constexpr BYTE kGifExtension = 0x21;

// The largest of the images' sizes, walking every block after the global colour table: an image's
// descriptor, local colour table and data, and the extensions between them. False before a first image.
bool GifImagesSize(const BYTE* data, size_t size, uint64_t& width, uint64_t& height)
{
    size_t pos = kGifScreenEnd;
    if (data[10] & 0x80)
        pos += size_t(3) << ((data[10] & 7) + 1);
    bool found = false;
    const auto skipSubBlocks = [&] {
        while (pos < size && data[pos] != 0)
            pos += size_t(data[pos]) + 1;
        ++pos;
    };
    while (pos < size) {
        if (data[pos] == kGifImage) {
            if (pos + 10 > size)
                break;
            width = std::max<uint64_t>(width, Le16(data + pos + 5));
            height = std::max<uint64_t>(height, Le16(data + pos + 7));
            found = true;
            const BYTE flags = data[pos + 9];
            pos += 10;
            if (flags & 0x80)
                pos += size_t(3) << ((flags & 7) + 1);
            ++pos; // the smallest code size of the data
            skipSubBlocks();
        } else if (data[pos] == kGifExtension) {
            pos += 2; // introducer and label, then sub-blocks up to an empty one
            skipSubBlocks();
        } else {
            break; // the trailer, or bytes that are no block
        }
    }
    return found;
}

// The SIZ segment follows the start of code stream marker at once.
bool CodeStreamSize(const BYTE* data, size_t size, uint64_t& width, uint64_t& height, unsigned& components)
{
    constexpr size_t sizEnd = 42;
    if (size < sizEnd || data[0] != 0xFF || data[1] != 0x4F || data[2] != 0xFF || data[3] != 0x51)
        return false;
    const uint64_t right = Be32(data + 8), bottom = Be32(data + 12), left = Be32(data + 16), top = Be32(data + 20);
    if (left > right || top > bottom)
        return false;
    width = right - left;
    height = bottom - top;
    components = Be16(data + 40);
    return true;
}

} // namespace

bool SECGifSize(const BYTE* data, size_t size, uint64_t& width, uint64_t& height)
{
    if (!data || size < kGifScreenEnd || std::memcmp(data, "GIF", 3) != 0)
        return false;
    width = Le16(data + 6);
    height = Le16(data + 8);
    return GifImagesSize(data, size, width, height);
}

bool SECJpeg2000Size(const BYTE* data, size_t size, uint64_t& width, uint64_t& height, unsigned& components)
{
    if (!data)
        return false;
    if (CodeStreamSize(data, size, width, height, components))
        return true;
    // A JP2 file: boxes of a 32-bit length (1: a 64-bit length follows; 0: up to the end) and a type.
    for (size_t pos = 0; pos + 8 <= size;) {
        uint64_t length = Be32(data + pos);
        size_t header = 8;
        if (length == 1) {
            if (pos + 16 > size)
                return false;
            length = Be64(data + pos + 8);
            header = 16;
        } else if (length == 0) {
            length = size - pos;
        }
        if (length < header || length > size - pos)
            return false;
        if (std::memcmp(data + pos + 4, "jp2c", 4) == 0)
            return CodeStreamSize(data + pos + header, size_t(length) - header, width, height, components);
        pos += size_t(length);
    }
    return false;
}

namespace {

struct HeaderSize {
    uint64_t width = 0;
    uint64_t height = 0;
    unsigned bits = 24;
};

// Enough for every fixed header below, and for a GIF's colour table and the extensions usually before
// its first image.
constexpr size_t kPrefix = 4096;

bool BmpSize(const BYTE* p, size_t n, HeaderSize& size)
{
    if (n < 30)
        return false;
    if (Le32(p + 14) == 12) { // the old core header: 16-bit sizes
        size = { Le16(p + 18), Le16(p + 20), SECHeldBits(Le16(p + 24)) };
        return true;
    }
    // A negative height stands for rows from the top; a negative width is no picture at all.
    const int64_t width = int32_t(uint32_t(Le32(p + 18))), height = int32_t(uint32_t(Le32(p + 22)));
    size = { uint64_t(std::max<int64_t>(width, 0)), uint64_t(height < 0 ? -height : height), SECHeldBits(Le16(p + 28)) };
    return true;
}

bool PngSize(const BYTE* p, size_t n, HeaderSize& size)
{
    if (n < 26 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    const unsigned depth = p[24], colourType = p[25];
    const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    size = { Be32(p + 16), Be32(p + 20), SECHeldBits(depth * channels) };
    return true;
}

bool PcxSize(const BYTE* p, size_t n, HeaderSize& size)
{
    if (n < 128 || Le16(p + 8) < Le16(p + 4) || Le16(p + 10) < Le16(p + 6))
        return false;
    size = { uint64_t(Le16(p + 8)) - Le16(p + 4) + 1, uint64_t(Le16(p + 10)) - Le16(p + 6) + 1,
        SECHeldBits(unsigned(p[3]) * p[65]) };
    return true;
}

bool TargaSize(const BYTE* p, size_t n, HeaderSize& size)
{
    if (n < 18)
        return false;
    size = { Le16(p + 12), Le16(p + 14), SECHeldBits(p[16]) };
    return true;
}

// Walks the segments up to the first start of frame; each segment's length lets the walk skip it unread.
bool JpegSize(const SECReadAt& read, HeaderSize& size)
{
    // Files have a handful of segments before the frame; a run of thousands is no header worth reading.
    constexpr int kMostSteps = 4096;
    BYTE marker[4];
    for (uint64_t pos = 2, step = 0; step < kMostSteps && read(pos, marker, 4); ++step) {
        if (marker[0] != 0xFF)
            return false;
        if (marker[1] == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        const unsigned code = marker[1];
        const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (frame) {
            BYTE sof[6];
            if (!read(pos + 4, sof, 6))
                return false;
            size = { Be16(sof + 3), Be16(sof + 1), sof[5] == 1 ? 8u : 24u };
            return true;
        }
        if (code == 0xD9 || code == 0xDA) // end of image or start of scan before any frame
            return false;
        pos += 2 + Be16(marker + 2);
    }
    return false;
}

// The first directory of a classic TIFF file: its width, length, samples and bits.
bool TiffSize(const SECReadAt& read, const BYTE* p, size_t n, HeaderSize& size)
{
    // Only the classic form: a big TIFF's directory has other sizes.
    const bool little = n >= 8 && std::memcmp(p, "II*\0", 4) == 0;
    if (!little && (n < 8 || std::memcmp(p, "MM\0*", 4) != 0))
        return false;
    auto u16 = [little](const BYTE* q) { return little ? Le16(q) : Be16(q); };
    auto u32 = [little](const BYTE* q) { return little ? Le32(q) : Be32(q); };
    const uint64_t directory = u32(p + 4);
    BYTE count[2];
    if (!read(directory, count, 2))
        return false;
    unsigned samples = 1, bits = 1;
    for (unsigned i = 0, entries = u16(count); i < entries; ++i) {
        BYTE entry[12];
        if (!read(directory + 2 + 12 * uint64_t(i), entry, 12))
            return false;
        // A short value sits in the first two bytes of the value field, a long one in all four.
        const uint64_t value = u16(entry + 2) == 3 ? u16(entry + 8) : u32(entry + 8);
        switch (u16(entry)) {
        case 256: size.width = value; break;
        case 257: size.height = value; break;
        case 258: bits = u32(entry + 4) == 1 ? unsigned(value) : 8; break; // per sample; several: 8 at least
        case 277: samples = unsigned(value); break;
        default: break;
        }
    }
    size.bits = SECHeldBits(bits * samples);
    return size.width != 0 && size.height != 0;
}

} // namespace

bool SECHeaderPictureSize(
    const SECReadAt& read, uint64_t fileSize, uint64_t& width, uint64_t& height, unsigned& bitCount)
{
    BYTE prefix[kPrefix];
    const size_t n = size_t(std::min<uint64_t>(fileSize, kPrefix));
    if (n == 0 || !read(0, prefix, n))
        return false;
    HeaderSize size;
    bool found = false;
    // Told apart as the loader tells them, so the size is read from the header the decoder will read.
    switch (SECSniffImageFormat(prefix, n)) {
    case SECImageFormat::Bmp:
        found = BmpSize(prefix, n, size);
        break;
    case SECImageFormat::Png:
        found = PngSize(prefix, n, size);
        break;
    case SECImageFormat::Gif:
        found = SECGifSize(prefix, n, size.width, size.height);
        size.bits = 8;
        break;
    case SECImageFormat::Jpeg:
        found = JpegSize(read, size);
        break;
    case SECImageFormat::Tiff:
        found = TiffSize(read, prefix, n, size);
        break;
    case SECImageFormat::Pcx:
        // A Targa file may look like a PCX file at first; it is then read as one.
        found = !SECTarga::IsTargaHeader(prefix, n) && PcxSize(prefix, n, size);
        break;
    case SECImageFormat::Targa:
        found = TargaSize(prefix, n, size);
        break;
    default:
        break;
    }
    if (found) {
        width = size.width;
        height = size.height;
        bitCount = size.bits;
    }
    return found;
}

SECReadAt SECReadFromBytes(const BYTE* data, size_t size)
{
    return [data, size](uint64_t offset, BYTE* into, size_t count) {
        if (offset > size || count > size - offset)
            return false;
        if (count > 0)
            std::memcpy(into, data + offset, count);
        return true;
    };
}

unsigned SECHeldBits(unsigned bits) { return bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24; }
