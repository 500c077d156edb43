#include "tests/support/RepeatedScans.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>
#include <vector>

namespace {

// A picture of squares, one colour in each block the encoder codes, so that every AC coefficient is
// zero; a first scan of AC coefficients sets them whatever they were, so that it can be repeated.
const jpeg_scan_info kScans[] = {
    { 3, { 0, 1, 2, 0 }, 0, 0, 0, 0 },
    { 1, { 1, 0, 0, 0 }, 1, 63, 0, 0 },
    { 1, { 2, 0, 0, 0 }, 1, 63, 0, 0 },
    { 1, { 0, 0, 0, 0 }, 1, 63, 0, 0 },
};

std::string Progressive(unsigned width, unsigned height)
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr err {};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    cinfo.scan_info = kScans;
    cinfo.num_scans = 4;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * 3);
    while (cinfo.next_scanline < height) {
        for (unsigned x = 0; x < width; ++x) {
            row[3 * x] = JSAMPLE(x / 16 * 16 * 255 / width);
            row[3 * x + 1] = JSAMPLE(cinfo.next_scanline / 16 * 16 * 255 / height);
            row[3 * x + 2] = 128;
        }
        JSAMPROW rows[] = { row.data() };
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    jpeg_destroy_compress(&cinfo);
    return bytes;
}

} // namespace

std::string ProgressiveJpegOfScans(unsigned width, unsigned height, int scans)
{
    const int repeats = scans - 4;
    const std::string file = Progressive(width, height);
    // Coded data never holds a marker (a 0xFF in it is followed by 0): the last start of scan is the
    // last scan's, which runs to the end-of-image marker.
    const size_t scan = file.rfind("\xFF\xDA");
    const size_t end = file.rfind("\xFF\xD9");
    if (scan == std::string::npos || end == std::string::npos || end < scan)
        throw std::runtime_error("libjpeg wrote no file of scans");
    std::string repeated = file.substr(0, end);
    repeated.reserve(file.size() + size_t(repeats) * (end - scan));
    for (int i = 0; i < repeats; ++i)
        repeated.append(file, scan, end - scan);
    return repeated + "\xFF\xD9";
}
