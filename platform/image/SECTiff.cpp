#include "platform/image/SECTiff.h"
#include "platform/image/SECByteReader.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <tiffio.h>

namespace {

// The most libtiff may allocate at once for a strip or a tile while reading.
constexpr tmsize_t kMaxTiffAllocation = tmsize_t(256) << 20;

// A TIFF file in memory: read from a buffer, or written into a growing vector.
struct Stream {
    const BYTE* data = nullptr;
    size_t size = 0;
    std::vector<BYTE>* out = nullptr;
    size_t pos = 0;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t count)
{
    Stream& s = *static_cast<Stream*>(handle);
    const BYTE* data = s.out ? s.out->data() : s.data;
    size_t size = s.out ? s.out->size() : s.size;
    if (count < 0 || s.pos >= size)
        return 0;
    size_t n = std::min(size_t(count), size - s.pos);
    std::memcpy(buffer, data + s.pos, n);
    s.pos += n;
    return tmsize_t(n);
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t count)
{
    Stream& s = *static_cast<Stream*>(handle);
    if (!s.out || count < 0)
        return -1;
    try {
        if (s.out->size() < s.pos + size_t(count))
            s.out->resize(s.pos + size_t(count));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    std::memcpy(s.out->data() + s.pos, buffer, size_t(count));
    s.pos += size_t(count);
    return count;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    Stream& s = *static_cast<Stream*>(handle);
    size_t size = s.out ? s.out->size() : s.size;
    uint64_t base = whence == SEEK_CUR ? s.pos : whence == SEEK_END ? size : 0;
    uint64_t target = base + offset;
    if (target < base || (!s.out && target > size) || target > (uint64_t(1) << 40))
        return toff_t(-1);
    s.pos = size_t(target);
    return target;
}

int CloseProc(thandle_t) { return 0; }

toff_t SizeProc(thandle_t handle)
{
    Stream& s = *static_cast<Stream*>(handle);
    return s.out ? s.out->size() : s.size;
}

int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) { }

// libtiff's messages are not shown: a picture that cannot be read is simply refused.
int QuietHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

std::unique_ptr<TIFF, TiffCloser> Open(Stream& stream, const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxTiffAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, QuietHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, QuietHandler, nullptr);
    TIFF* tif = TIFFClientOpenExt("picture", mode, &stream, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
        MapProc, UnmapProc, options);
    TIFFOpenOptionsFree(options);
    return std::unique_ptr<TIFF, TiffCloser>(tif);
}

} // namespace

BOOL SECTiff::DoLoadImage(const BYTE* data, size_t size)
{
    if (size < 8 || !((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M')))
        return FALSE;
    Stream stream;
    stream.data = data;
    stream.size = size;
    auto tif = Open(stream, "rm");
    if (!tif)
        return FALSE;
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height))
        return FALSE;
    char message[1024];
    if (!TIFFRGBAImageOK(tif.get(), message))
        return FALSE;
    uint16_t extraCount = 0;
    uint16_t* extraTypes = nullptr;
    bool alpha = TIFFGetFieldDefaulted(tif.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes) && extraCount > 0
        && extraTypes && (extraTypes[0] == EXTRASAMPLE_ASSOCALPHA || extraTypes[0] == EXTRASAMPLE_UNASSALPHA);
    WORD bits = alpha ? 32 : 24;
    // The RGBA reader needs four bytes a pixel of its own, beside the picture: both together
    // stay within the limit.
    if (!IsSaneSize(width, height, 32) || uint64_t(width) * height * 8 > kMaxPixelBytes
        || !CreateForReading(width, height, bits))
        return FALSE;
    std::vector<uint32_t> raster(size_t(width) * height);
    if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 1))
        return FALSE;

    float xRes = 0, yRes = 0;
    uint16_t unit = RESUNIT_INCH;
    if (TIFFGetField(tif.get(), TIFFTAG_XRESOLUTION, &xRes) && TIFFGetField(tif.get(), TIFFTAG_YRESOLUTION, &yRes)
        && std::isfinite(xRes) && std::isfinite(yRes) && xRes > 0 && yRes > 0 && xRes < 1e6f && yRes < 1e6f) {
        TIFFGetFieldDefaulted(tif.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
        double perMeter = unit == RESUNIT_CENTIMETER ? 100 : unit == RESUNIT_INCH ? 1 / 0.0254 : 0;
        SetResolution(LONG(std::lround(xRes * perMeter)), LONG(std::lround(yRes * perMeter)));
    }

    int step = bits / 8;
    for (uint32_t y = 0; y < height; ++y) {
        const uint32_t* in = raster.data() + size_t(y) * width;
        BYTE* out = GetRow(y);
        for (uint32_t x = 0; x < width; ++x, out += step) {
            uint32_t p = in[x];
            int r = TIFFGetR(p), g = TIFFGetG(p), b = TIFFGetB(p), a = TIFFGetA(p);
            if (alpha && a > 0 && a < 255) { // the reader gives premultiplied colours
                r = std::min(255, r * 255 / a);
                g = std::min(255, g * 255 / a);
                b = std::min(255, b * 255 / a);
            }
            out[0] = BYTE(b);
            out[1] = BYTE(g);
            out[2] = BYTE(r);
            if (alpha)
                out[3] = BYTE(a);
        }
    }
    return TRUE;
}

BOOL SECTiff::DoSaveImage(std::vector<BYTE>& out) const
{
    std::vector<BYTE> file;
    Stream stream;
    stream.out = &file;
    auto tif = Open(stream, "w");
    if (!tif)
        return FALSE;
    DWORD width = GetWidth(), height = GetHeight();
    WORD bits = GetBitCount();
    bool alpha = HasAlpha();
    uint16_t samples = bits <= 8 ? 1 : alpha ? 4 : 3;
    TIFF* t = tif.get();
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(bits <= 8 ? bits : 8));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, bits <= 8 ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
    if (alpha) {
        uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    std::vector<uint16_t> map[3];
    if (bits <= 8) {
        size_t entries = size_t(1) << bits;
        for (auto& m : map)
            m.assign(entries, 0);
        for (int i = 0; i < GetColorCount(); ++i) {
            map[0][size_t(i)] = uint16_t(GetColorTable()[i].rgbRed * 257);
            map[1][size_t(i)] = uint16_t(GetColorTable()[i].rgbGreen * 257);
            map[2][size_t(i)] = uint16_t(GetColorTable()[i].rgbBlue * 257);
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
    }
    const BITMAPINFOHEADER& info = GetInfoHeader();
    if (info.biXPelsPerMeter > 0 && info.biYPelsPerMeter > 0) {
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, float(info.biXPelsPerMeter / 100.0));
        TIFFSetField(t, TIFFTAG_YRESOLUTION, float(info.biYPelsPerMeter / 100.0));
    }
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));

    std::vector<BYTE> line(size_t(width) * 4 + 4);
    for (DWORD y = 0; y < height; ++y) {
        const BYTE* row = GetRow(y);
        if (bits <= 8) {
            std::memcpy(line.data(), row, (size_t(width) * bits + 7) / 8);
        } else {
            int step = bits / 8;
            for (DWORD x = 0; x < width; ++x) {
                const BYTE* p = row + size_t(x) * step;
                BYTE* o = line.data() + size_t(x) * samples;
                o[0] = p[2];
                o[1] = p[1];
                o[2] = p[0];
                if (alpha)
                    o[3] = p[3];
            }
        }
        if (TIFFWriteScanline(t, line.data(), y, 0) < 0)
            return FALSE;
    }
    if (!TIFFWriteDirectory(t))
        return FALSE;
    tif.reset();
    SECPutBytes(out, file.data(), file.size());
    return TRUE;
}
