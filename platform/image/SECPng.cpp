#include "platform/image/SECPng.h"
#include "platform/image/SECFreeImage.h"
#include "platform/image/SECRowSink.h"
#include <cmath>
#include <cstring>
#include <png.h>

// libpng reports errors through a callback that must not return; it jumps back to Read. Everything
// of C++ that lives across that jump (the sink, the buffers) is made by the caller before it.

namespace {

constexpr png_uint_32 kUnsaidPelsPerMeter = 2835;

// The file, read as libpng asks, and the buffers a picture read takes.
struct Source {
    SECReadAt read;
    uint64_t size = 0;
    uint64_t pos = 0;
    SECRowSink* sink = nullptr;
    size_t budget = 0;
    std::vector<BYTE> whole; // an interlaced picture's rows
    std::vector<BYTE*> rows;
};

void ReadData(png_structp png, png_bytep into, size_t count)
{
    Source& s = *static_cast<Source*>(png_get_io_ptr(png));
    if (s.pos > s.size || count > s.size - s.pos || !s.read(s.pos, into, count))
        png_error(png, "the file ends before its picture does");
    s.pos += count;
}

void Error(png_structp png, png_const_charp text)
{
    SECImage::NoteLibraryMessage(CString("the PNG library says: ") + text, true);
    png_longjmp(png, 1);
}

void Warning(png_structp, png_const_charp text)
{
    SECImage::NoteLibraryMessage(CString("the PNG library says: ") + text, false);
}

// Sets the transforms for the picture's colour type and depth; answers the depth its rows then have.
WORD SetTransforms(png_structp png, png_infop info)
{
    const int type = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
    if (depth == 16)
        png_set_strip_16(png);
    png_set_interlace_handling(png);
    switch (type) {
    case PNG_COLOR_TYPE_PALETTE:
        if (depth == 2)
            png_set_packing(png);
        return depth == 2 ? 8 : WORD(depth);
    case PNG_COLOR_TYPE_GRAY:
        if (depth == 2)
            png_set_expand_gray_1_2_4_to_8(png);
        return depth == 1 || depth == 4 ? WORD(depth) : 8;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        png_set_gray_to_rgb(png);
        png_set_bgr(png);
        return 32;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        png_set_bgr(png);
        return 32;
    default:
        png_set_bgr(png);
        return 24;
    }
}

void SetColors(png_structp png, png_infop info, WORD bits, RGBQUAD* table)
{
    const int type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count))
            for (int i = 0; i < count && i < SECImage::ColorCountFor(bits); ++i)
                table[i] = RGBQUAD { palette[i].blue, palette[i].green, palette[i].red, 0 };
    } else if (bits <= 8) {
        const int count = SECImage::ColorCountFor(bits);
        for (int i = 0; i < count; ++i) {
            const BYTE level = BYTE(i * 255 / (count - 1));
            table[i] = RGBQUAD { level, level, level, 0 };
        }
    }
}

bool Read(png_structp png, png_infop info, Source& s)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &s, ReadData);
    png_read_info(png, info);
    const WORD bits = SetTransforms(png, info);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    SECRowSink& sink = *s.sink;
    if (!sink.Begin(width, height, bits))
        return false;
    SetColors(png, info, bits, sink.GetColorTable());
    // A file that gives no resolution is taken at 72 dots per inch, as FreeImage, which read PNG files
    // before, took it: the pictures a chart file stores stay as they were.
    png_uint_32 xRes = kUnsaidPelsPerMeter, yRes = kUnsaidPelsPerMeter;
    int unit = PNG_RESOLUTION_METER;
    png_get_pHYs(png, info, &xRes, &yRes, &unit);
    if (unit == PNG_RESOLUTION_METER && xRes <= 0x7FFFFFFF && yRes <= 0x7FFFFFFF)
        sink.SetResolution(LONG(xRes), LONG(yRes));
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, sink.NextRow(), nullptr);
        return true;
    }
    // Each pass covers the whole picture: it is held whole at its own depth, then handed on.
    const uint64_t wholeBytes = uint64_t(rowBytes) * height;
    if (wholeBytes > s.budget) {
        SECImage::NoteRefusedMemory(wholeBytes);
        return false;
    }
    s.whole.resize(size_t(wholeBytes));
    s.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        s.rows[y] = s.whole.data() + size_t(y) * rowBytes;
    png_read_image(png, s.rows.data());
    for (png_uint_32 y = 0; y < height; ++y)
        std::memcpy(sink.NextRow(), s.rows[y], rowBytes);
    return true;
}

} // namespace

BOOL SECPng::DoLoadImage(const BYTE* data, size_t size) { return Decode(SECReadFromBytes(data, size), size); }

BOOL SECPng::DoLoadFile(const SECReadAt& read, uint64_t size) { return Decode(read, size); }

BOOL SECPng::Decode(const SECReadAt& read, uint64_t size)
{
    BYTE signature[8];
    if (size < 8 || !read(0, signature, 8) || png_sig_cmp(signature, 0, 8) != 0)
        return FALSE;
    SECRowSink sink(*this);
    Source source;
    source.read = read;
    source.size = size;
    source.sink = &sink;
    source.budget = DecodingBytesLeft();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Error, Warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool read_ = info && Read(png, info, source);
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    return read_ && sink.Finish();
}

BOOL SECPng::DoSaveImage(std::vector<BYTE>& out) const { return SECEncodeWithFreeImage(*this, SECFreeImageFormat::Png, out); }
