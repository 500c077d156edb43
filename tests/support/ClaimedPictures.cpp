/*
 * Builds the bytes of small picture files in memory, with the caller's dimensions written into the
 * headers and little or no pixel data behind them. The helpers at the top write integers in either
 * byte order and wrap data in PNG chunks or JP2 boxes, working out lengths and checksums; the
 * format functions join these pieces in file order. Literals with zero bytes inside are given an
 * explicit length, since a plain C string would end at the first zero.
 */
#include "tests/support/ClaimedPictures.h"

namespace {

// Only the low 16 bits are kept: 0x1234 becomes 12 34, and 65536 becomes 0. Formats with 16-bit
// sizes therefore cannot claim more than 65535.
std::string Be16(unsigned v) { return { char(v >> 8), char(v) }; }
std::string Be32(uint32_t v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }
std::string Le16(unsigned v) { return { char(v), char(v >> 8) }; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

uint32_t Crc32(const std::string& bytes)
{
    // CRC-32 bit by bit, lowest bit first. 0u - (crc & 1) is all ones when the low bit is set and
    // zero otherwise, so the polynomial is mixed in without a branch.
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::string PngChunk(const std::string& type, const std::string& data)
{
    // The length counts the data alone, while the checksum covers type and data: IHDR has length
    // 13 but a checksum over 17 bytes.
    return Be32(uint32_t(data.size())) + type + data + Be32(Crc32(type + data));
}

// Unlike a PNG chunk, a box counts its own 8 bytes of length and type, so 4 bytes of content give
// 12.
std::string Box(const char* type, const std::string& content) { return Be32(uint32_t(8 + content.size())) + type + content; }

} // namespace

std::string PngClaiming(uint32_t width, uint32_t height)
{
    // 8 bits a channel of RGB; the pixel data an empty zlib stream.
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", Be32(width) + Be32(height) + std::string("\x08\x02\0\0\0", 5))
        + PngChunk("IDAT", std::string("\x78\x9c\x03\0\0\0\0\x01", 8)) + PngChunk("IEND", "");
}

std::string GifClaiming(unsigned screenWidth, unsigned screenHeight, unsigned imageWidth, unsigned imageHeight)
{
    // No colour tables; a comment extension before the image, as files often have.
    return "GIF89a" + Le16(screenWidth) + Le16(screenHeight) + std::string("\0\0\0", 3)
        + std::string("\x21\xfe\x03" "abc" "\0", 7) + "\x2c" + Le32(0) + Le16(imageWidth) + Le16(imageHeight)
        + std::string("\0\x02\x02\x4c\x01\0\x3b", 7);
}

std::string GifOfTwoFrames(unsigned screenWidth, unsigned screenHeight, unsigned firstWidth, unsigned firstHeight,
    unsigned secondWidth, unsigned secondHeight)
{
    // The first picture without its trailer, then a second image with a colour table of its own.
    const std::string first = GifClaiming(screenWidth, screenHeight, firstWidth, firstHeight);
    // Dropping the last byte removes the trailer 3b, which would end the file before the second
    // image. The flag 80 announces a local table of two colours, hence the 6 zero bytes.
    return first.substr(0, first.size() - 1) + "\x2c" + Le32(0) + Le16(secondWidth) + Le16(secondHeight) + "\x80"
        + std::string(6, '\0') + std::string("\x02\x02\x4c\x01\0\x3b", 6);
}

std::string BmpClaiming(uint32_t width, uint32_t height, unsigned bitsPerPixel)
{
    // The pixels start at 54, after a 14-byte file header and a 40-byte info header. The file size
    // of 118 counts the 64 pixel bytes really present, whatever dimensions are claimed.
    return "BM" + Le32(54 + 64) + Le32(0) + Le32(54) + Le32(40) + Le32(width) + Le32(height) + Le16(1)
        + Le16(bitsPerPixel) + Le32(0) + Le32(0) + Le32(3780) + Le32(3780) + Le32(0) + Le32(0) + std::string(64, '\x7f');
}

std::string J2kClaiming(uint32_t width, uint32_t height, unsigned components)
{
    // The segment length covers its fixed 38 bytes and 3 for each component, so 47 for three. The
    // tile size repeats the image size, which makes the picture a single tile.
    std::string siz = std::string("\xff\x4f\xff\x51", 4) + Be16(38 + 3 * components) + Be16(0) + Be32(width)
        + Be32(height) + Be32(0) + Be32(0) + Be32(width) + Be32(height) + Be32(0) + Be32(0) + Be16(components);
    for (unsigned c = 0; c < components; ++c)
        siz += std::string("\x07\x01\x01", 3);
    return siz + std::string("\xff\xd9", 2);
}

std::string Jp2Claiming(uint32_t width, uint32_t height, unsigned components)
{
    // The ihdr box takes height before width, the reverse of the code stream inside jp2c; both
    // claim the same size.
    return Box("jP  ", std::string("\x0d\x0a\x87\x0a", 4)) + Box("ftyp", "jp2 " + Be32(0) + "jp2 ")
        + Box("jp2h", Box("ihdr", Be32(height) + Be32(width) + Be16(components) + std::string("\x07\x07\0\0", 4)))
        + Box("jp2c", J2kClaiming(width, height, components));
}

std::string JpegClaiming(unsigned width, unsigned height, unsigned components, size_t appBytes)
{
    // The frame header also puts height first. Segment lengths include their own two bytes: three
    // components make a frame of 15 bytes and a length of 17. appBytes can be at most 65533 before
    // its length field wraps.
    std::string frame = std::string("\x08", 1) + Be16(height) + Be16(width) + char(components);
    for (unsigned c = 0; c < components; ++c)
        frame += std::string { char(c + 1), '\x11', '\0' };
    return std::string("\xff\xd8\xff\xe1", 4) + Be16(unsigned(2 + appBytes)) + std::string(appBytes, 'x')
        + std::string("\xff\xc0", 2) + Be16(unsigned(2 + frame.size())) + frame + std::string("\xff\xd9", 2);
}

std::string TiffClaiming(uint32_t width, uint32_t height, bool littleEndian, size_t padding)
{
    auto u16 = [littleEndian](unsigned v) { return littleEndian ? Le16(v) : Be16(v); };
    auto u32 = [littleEndian](uint32_t v) { return littleEndian ? Le32(v) : Be32(v); };
    // Width and length as longs, samples as a short: the value field holds a short in its first bytes.
    auto entry = [&](unsigned tag, unsigned type, uint32_t value) {
        // Each entry is 12 bytes. A short is followed by two zero bytes in either order, so a
        // big-endian 8 is 00 08 00 00 and not 00 00 00 08.
        return u16(tag) + u16(type) + u32(1) + (type == 3 ? u16(value) + u16(0) : u32(value));
    };
    // The directory offset is 8 + padding because the header itself takes 8 bytes. The four
    // entries stand in ascending tag order, and the final zero says that no further directory
    // follows.
    return std::string(littleEndian ? "II*\0" : "MM\0*", 4) + u32(uint32_t(8 + padding)) + std::string(padding, '\0')
        + u16(4) + entry(256, 4, width) + entry(257, 4, height) + entry(258, 3, 8) + entry(277, 3, 3) + u32(0);
}

std::string PcxClaiming(unsigned width, unsigned height)
{
    // Version 5, run-length, 8 bits in three planes.
    std::string header = std::string("\x0a\x05\x01\x08", 4) + Le16(0) + Le16(0) + Le16(width - 1) + Le16(height - 1)
        + Le16(96) + Le16(96) + std::string(48, '\0') + '\0' + '\x03' + Le16((width + 1) & ~1u) + Le16(1);
    // The fields so far take 70 bytes, and zeros fill the header up to its fixed 128. It stores
    // the last column and row, not the size, and an even line length: a width of 101 gives 100 and
    // 102.
    return header + std::string(128 - header.size(), '\0') + std::string(16, '\xc1');
}

// The header is 18 bytes, with the width at offset 12, and 16 bytes of pixel data follow whatever
// the size.
std::string TargaClaiming(unsigned width, unsigned height)
{
    // Uncompressed true colour of 24 bits, rows from the top.
    return std::string("\0\0\x02", 3) + std::string(9, '\0') + Le16(width) + Le16(height) + "\x18\x20"
        + std::string(16, '\x7f');
}
