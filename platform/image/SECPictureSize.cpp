#include "platform/image/SECPictureSize.h"

#include <algorithm>
#include <cstring>

namespace {

unsigned Le16(const BYTE* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }
unsigned Be16(const BYTE* p) { return unsigned(p[0]) << 8 | unsigned(p[1]); }
uint64_t Be32(const BYTE* p) { return uint64_t(p[0]) << 24 | uint64_t(p[1]) << 16 | uint64_t(p[2]) << 8 | p[3]; }
uint64_t Be64(const BYTE* p) { return Be32(p) << 32 | Be32(p + 4); }

constexpr size_t kGifScreenEnd = 13; // signature, logical screen width, height, flags, background, aspect
constexpr BYTE kGifImage = 0x2C;
constexpr BYTE kGifExtension = 0x21;

// The first image descriptor after the global colour table, past the extensions before it.
const BYTE* FirstGifImage(const BYTE* data, size_t size)
{
    size_t pos = kGifScreenEnd;
    if (data[10] & 0x80)
        pos += size_t(3) << ((data[10] & 7) + 1);
    while (pos < size) {
        if (data[pos] == kGifImage)
            return pos + 10 <= size ? data + pos : nullptr;
        if (data[pos] != kGifExtension)
            return nullptr;
        pos += 2; // introducer and label, then sub-blocks up to an empty one
        while (pos < size && data[pos] != 0)
            pos += size_t(data[pos]) + 1;
        ++pos;
    }
    return nullptr;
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
    const BYTE* image = FirstGifImage(data, size);
    if (!image)
        return false;
    width = std::max(Le16(data + 6), Le16(image + 5));
    height = std::max(Le16(data + 8), Le16(image + 7));
    return true;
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
