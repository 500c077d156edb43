/*
 * Builds picture files as strings in memory. The PNG goes through libpng, whose write callback
 * appends to the string; the TIFF is put together field by field from the little-endian helpers.
 */
#include "tests/support/CraftedPictures.h"

#include <png.h>
#include <stdexcept>
#include <vector>

namespace {

// The low byte comes first: 258 gives the bytes 2 and 1.
std::string Le16(unsigned v) { return { char(v), char(v >> 8) }; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

void Append(png_structp png, png_bytep data, size_t count)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}

void Flush(png_structp) { }

// libpng expects its error handler not to return. The exception ends in the catch of BlankPng,
// which frees the structs and passes it on.
void Fail(png_structp, png_const_charp text) { throw std::runtime_error(text); }

} // namespace

std::string BlankPng(uint32_t width, uint32_t height, BlankPixels pixels)
{
    const int depth = pixels == BlankPixels::OneBit ? 1 : 8;
    const int type = pixels == BlankPixels::Colour ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
    // One-bit rows are rounded up to whole bytes: a width of 10 takes (10 + 7) / 8 = 2 bytes,
    // where 10 colour pixels take 30.
    const size_t rowBytes = pixels == BlankPixels::OneBit ? (width + 7) / 8 : size_t(width) * (pixels == BlankPixels::Colour ? 3 : 1);
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, nullptr);
    png_infop info = png_create_info_struct(png);
    try {
        png_set_write_fn(png, &file, Append, Flush);
        png_set_IHDR(png, info, width, height, depth, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
            PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        std::vector<png_byte> row(rowBytes, 0);
        for (uint32_t y = 0; y < height; ++y)
            png_write_row(png, row.data());
        png_write_end(png, info);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    return file;
}

std::string TiffOfShortStrip(uint32_t width, uint32_t height)
{
    // Width, length, bits, compression, photometric, strip offset, samples, rows per strip, strip bytes.
    const struct {
        unsigned tag, type;
        uint32_t value;
    } entries[] = { { 256, 4, width }, { 257, 4, height }, { 258, 3, 8 }, { 259, 3, 1 }, { 262, 3, 1 },
        { 273, 4, 0 }, { 277, 3, 1 }, { 278, 4, height }, { 279, 4, 8 } };
    const uint32_t count = sizeof(entries) / sizeof(entries[0]);
    // The header, the entry count, nine entries of 12 bytes and the offset of the next directory
    // come first: 8 + 2 + 108 + 4 = 122.
    const uint32_t dataOffset = 8 + 2 + 12 * count + 4;
    // The explicit length keeps the zero byte, at which a plain C string would end.
    std::string file = std::string("II*\0", 4) + Le32(8) + Le16(count);
    for (const auto& e : entries) {
        const uint32_t value = e.tag == 273 ? dataOffset : e.value;
        // A value of type 3 has 16 bits and fills the first half of the four-byte field; the zero
        // after it keeps the entry at 12 bytes.
        file += Le16(e.tag) + Le16(e.type) + Le32(1) + (e.type == 3 ? Le16(value) + Le16(0) : Le32(value));
    }
    return file + Le32(0) + std::string(8, '\x40');
}
