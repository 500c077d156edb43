/*
 * Adds up what decoding a JPEG would cost by walking its markers. SECReadJpegLayout goes from
 * segment to segment: ReadFrame fills a local Frame from the frame header, ScanBlocks measures a
 * scan against that Frame, and EndOfScan carries the walk past the coded bytes to the next marker.
 * The frame therefore has to come before the first scan. The first EXIF segment goes to
 * SECExifOrientation. Size and coefficient memory are filled in only after the walk has ended with
 * a frame.
 */
#include "platform/image/SECJpegLayout.h"
#include <algorithm>
#include <cstring>

namespace {

unsigned Be16(const BYTE* p) { return unsigned(p[0]) << 8 | p[1]; }

constexpr BYTE kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kApp1 = 0xE1;
constexpr uint64_t kCoefficientBlockBytes = 64 * 2;

// 0xC4, 0xC8 and 0xCC lie among the frame codes but are the Huffman table, reserved and arithmetic
// conditioning markers, so they must not be read as frames.
bool IsFrame(BYTE code) { return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC; }
// No length follows these markers; taking the next two bytes for one would throw the walk off.
bool IsStandalone(BYTE code) { return code == kSoi || code == kEoi || code == 0x01 || (code >= 0xD0 && code <= 0xD7); }

// b must not be zero; the sampling factors and their maxima passed as b are at least 1.
uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }
uint64_t RoundUp(uint64_t a, uint64_t b) { return CeilDiv(a, b) * b; }

struct Component {
    unsigned id = 0, h = 1, v = 1;
};

struct Frame {
    bool seen = false;
    unsigned width = 0, height = 0, hMax = 1, vMax = 1, count = 0;
    Component components[4];

    // A component's blocks across and down, as the decoder counts them.
    uint64_t BlocksAcross(const Component& c) const { return CeilDiv(CeilDiv(uint64_t(width) * c.h, hMax), 8); }
    // Samples are rounded up before blocks are: a height of 17 with v 1 and vMax 2 gives 9
    // samples, so 2 blocks.
    uint64_t BlocksDown(const Component& c) const { return CeilDiv(CeilDiv(uint64_t(height) * c.v, vMax), 8); }
};

bool ReadFrame(const BYTE* p, size_t length, Frame& frame)
{
    if (length < 6)
        return false;
    frame.height = Be16(p + 1);
    frame.width = Be16(p + 3);
    frame.count = p[5];
    // Three bytes describe a component after the first six, so three components need 15. More than
    // 4 would overrun the components array.
    if (frame.count == 0 || frame.count > 4 || length < 6 + 3 * size_t(frame.count))
        return false;
    for (unsigned i = 0; i < frame.count; ++i) {
        Component& c = frame.components[i];
        c.id = p[6 + 3 * i];
        // A factor of 0 is raised to 1, since RoundUp later divides by it.
        c.h = std::max(1u, unsigned(p[7 + 3 * i] >> 4));
        c.v = std::max(1u, unsigned(p[7 + 3 * i] & 0xF));
        frame.hMax = std::max(frame.hMax, c.h);
        frame.vMax = std::max(frame.vMax, c.v);
    }
    frame.seen = true;
    return true;
}

// The blocks a scan of the components its header names passes over.
uint64_t ScanBlocks(const BYTE* p, size_t length, const Frame& frame)
{
    const unsigned count = length >= 1 ? p[0] : 0;
    uint64_t blocks = 0, perUnit = 0;
    const Component* only = nullptr;
    for (unsigned i = 0; i < count && 1 + 2 * size_t(i) < length; ++i)
        for (unsigned k = 0; k < frame.count; ++k)
            if (frame.components[k].id == p[1 + 2 * i]) {
                only = &frame.components[k];
                perUnit += uint64_t(frame.components[k].h) * frame.components[k].v;
            }
    // A scan of one component covers just its own blocks, while several are interleaved in whole
    // units, padding included. For 17 x 17 pixels with factors 2x2, 1x1 and 1x1, the first alone
    // takes 3 * 3 = 9 blocks, but all three together take 2 * 2 units of 6, so 24.
    if (count == 1 && only)
        blocks = frame.BlocksAcross(*only) * frame.BlocksDown(*only);
    else
        blocks = CeilDiv(frame.width, 8 * uint64_t(frame.hMax)) * CeilDiv(frame.height, 8 * uint64_t(frame.vMax)) * perUnit;
    return blocks;
}

// Past a scan's coded data: up to the first marker that is not a restart marker.
size_t EndOfScan(const BYTE* data, size_t size, size_t pos)
{
    // A 0 after 0xFF marks a data byte of 0xFF, and a second 0xFF is fill, so neither ends the
    // scan. The position returned is the marker's 0xFF, where the caller's walk resumes.
    for (; pos + 1 < size; ++pos)
        if (data[pos] == 0xFF && data[pos + 1] != 0 && data[pos + 1] != 0xFF && (data[pos + 1] < 0xD0 || data[pos + 1] > 0xD7))
            return pos;
    return size;
}

} // namespace

int SECExifOrientation(const BYTE* data, size_t size)
{
    if (!data || size < 8)
        return 1;
    const bool little = std::memcmp(data, "II*\0", 4) == 0;
    if (!little && std::memcmp(data, "MM\0*", 4) != 0)
        return 1;
    const auto u16 = [&](size_t at) { return little ? unsigned(data[at]) | unsigned(data[at + 1]) << 8 : Be16(data + at); };
    const auto u32 = [&](size_t at) { return uint64_t(u16(little ? at + 2 : at)) << 16 | u16(little ? at : at + 2); };
    const uint64_t directory = u32(4);
    // The first test has to come first: size - directory would wrap round for a directory past the
    // end.
    if (directory > size || size - directory < 2)
        return 1;
    const unsigned entries = u16(size_t(directory));
    for (unsigned i = 0; i < entries; ++i) {
        const uint64_t entry = directory + 2 + 12 * uint64_t(i);
        if (entry + 12 > size)
            return 1;
        // The orientation is one short, held in the first two bytes of the value field.
        if (u16(size_t(entry)) == 0x0112 && u16(size_t(entry) + 2) == 3 && u32(size_t(entry) + 4) == 1) {
            const unsigned value = u16(size_t(entry) + 8);
            return value >= 1 && value <= 8 ? int(value) : 1;
        }
    }
    return 1;
}

bool SECReadJpegLayout(const BYTE* data, size_t size, SECJpegLayout& layout)
{
    // Clears what an earlier call left. If the walk fails later, scans, scanBlocks and orientation
    // may hold partial values, so the layout counts only when true is returned.
    layout = SECJpegLayout();
    if (!data || size < 2 || data[0] != 0xFF || data[1] != kSoi)
        return false;
    Frame frame;
    bool exifSeen = false;
    size_t pos = 2;
    while (pos + 1 < size) {
        // Bytes between segments are skipped, as a decoder skips them.
        if (data[pos] != 0xFF || data[pos + 1] == 0 || data[pos + 1] == 0xFF) {
            ++pos;
            continue;
        }
        const BYTE code = data[pos + 1];
        pos += 2;
        if (code == kEoi)
            break;
        if (IsStandalone(code))
            continue;
        // The length includes its own two bytes, so a value below 2 would make the subtraction
        // below wrap round.
        if (pos + 2 > size || Be16(data + pos) < 2 || Be16(data + pos) > size - pos)
            return false;
        const BYTE* body = data + pos + 2;
        const size_t length = Be16(data + pos) - 2;
        pos += 2 + length;
        if (IsFrame(code)) {
            if (frame.seen || !ReadFrame(body, length, frame))
                return false;
        } else if (code == kApp1 && !exifSeen && length >= 6 && std::memcmp(body, "Exif\0\0", 6) == 0) {
            exifSeen = true;
            layout.orientation = SECExifOrientation(body + 6, length - 6);
        } else if (code == kSos) {
            if (!frame.seen)
                return false;
            ++layout.scans;
            layout.scanBlocks += ScanBlocks(body, length, frame);
            pos = EndOfScan(data, size, pos);
        }
    }
    if (!frame.seen)
        return false;
    layout.width = frame.width;
    layout.height = frame.height;
    layout.components = frame.count;
    for (unsigned i = 0; i < frame.count; ++i) {
        // Storage is rounded up to whole units: 17 x 17 pixels with h and v of 2 make 3 blocks
        // each way, kept as 4 x 4, which is 16 * 128 = 2048 bytes.
        const Component& c = frame.components[i];
        layout.coefficientBytes
            += RoundUp(frame.BlocksAcross(c), c.h) * RoundUp(frame.BlocksDown(c), c.v) * kCoefficientBlockBytes;
    }
    return true;
}
