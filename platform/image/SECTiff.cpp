/*
 * Reads and writes TIFF pictures through libtiff, which does its input and output through
 * callbacks on a Stream. Both ways of loading meet in Decode, which checks the page, sets up an
 * SECRowSink and libtiff's RGBA reader, then passes rows on one by one (ReadRows) or in bands
 * (ReadBands); PutRow converts the pixels for both. Saving lets libtiff build the file in a vector
 * of its own and appends that to the output once the handle is closed. The Stream has to outlive
 * its TIFF handle, so it is declared before it.
 */
#include "platform/image/SECTiff.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECRowSink.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <tiffio.h>

namespace {

// The most libtiff may allocate at once while writing.
constexpr size_t kMaxWriteAllocation = size_t(256) << 20;

// A TIFF file read by parts (from memory or a file), or written into a growing vector.
struct Stream {
    SECReadAt read;
    uint64_t size = 0;
    // Null while reading. When set, the vector is the file, and read and size are not used.
    std::vector<BYTE>* out = nullptr;
    uint64_t pos = 0;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t count)
{
    Stream& s = *static_cast<Stream*>(handle);
    if (count < 0)
        return 0;
    if (s.out) {
        // libtiff may read back what it has written, so the vector is readable too. At or past its
        // end the answer is 0 bytes, and a request across the end is cut short.
        if (s.pos >= s.out->size())
            return 0;
        const size_t n = std::min(size_t(count), s.out->size() - size_t(s.pos));
        std::memcpy(buffer, s.out->data() + s.pos, n);
        s.pos += n;
        return tmsize_t(n);
    }
    if (s.pos >= s.size)
        return 0;
    const size_t n = size_t(std::min<uint64_t>(uint64_t(count), s.size - s.pos));
    // A failed read leaves pos where it was and is reported as -1, apart from the 0 that means the
    // end.
    if (!s.read(s.pos, static_cast<BYTE*>(buffer), n))
        return -1;
    s.pos += n;
    return tmsize_t(n);
}

tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t count)
{
    Stream& s = *static_cast<Stream*>(handle);
    if (!s.out || count < 0)
        return -1;
    try {
        // Grows only when the write passes the end, since libtiff also goes back to overwrite
        // earlier bytes. A gap left by a seek is filled with zeros.
        if (s.out->size() < s.pos + size_t(count))
            s.out->resize(s.pos + size_t(count));
    } catch (const std::bad_alloc&) {
        // The exception must not travel through libtiff's C code, so it becomes a failed write.
        return -1;
    }
    std::memcpy(s.out->data() + s.pos, buffer, size_t(count));
    s.pos += size_t(count);
    return count;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    Stream& s = *static_cast<Stream*>(handle);
    uint64_t size = s.out ? s.out->size() : s.size;
    uint64_t base = whence == SEEK_CUR ? s.pos : whence == SEEK_END ? size : 0;
    uint64_t target = base + offset;
    // The offset is unsigned, so a sum that wraps round comes out below base and is refused.
    // Reading may seek no further than the end; writing may go past it, up to 2^40 bytes, and the
    // next write grows the vector.
    if (target < base || (!s.out && target > size) || target > (uint64_t(1) << 40))
        return toff_t(-1);
    s.pos = target;
    return target;
}

// Nothing to close: the Stream belongs to the function that opened the handle.
int CloseProc(thandle_t) { return 0; }

toff_t SizeProc(thandle_t handle)
{
    Stream& s = *static_cast<Stream*>(handle);
    return s.out ? s.out->size() : s.size;
}

// Reports that the file cannot be mapped, so its bytes come through ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) { }

// libtiff's messages are not shown as it says them: the first goes into the reason the picture is
// refused for, should it be, and a damaged file says the same of each of thousands of rows.
void Note(const char* module, const char* format, va_list args, bool error)
{
    // Longer messages are cut to 511 characters.
    char text[512];
    std::vsnprintf(text, sizeof(text), format, args);
    SECImage::NoteLibraryMessage(
        CString("the TIFF library says: ") + (module ? CString(module) + ": " : CString()) + text, error);
}

int NoteError(TIFF*, void*, const char* module, const char* format, va_list args)
{
    Note(module, format, args, true);
    // A nonzero result tells libtiff the message is dealt with, so its global handler does not
    // print it as well.
    return 1;
}

int NoteWarning(TIFF*, void*, const char* module, const char* format, va_list args)
{
    Note(module, format, args, false);
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};

std::unique_ptr<TIFF, TiffCloser> Open(Stream& stream, const char* mode, size_t mostAllocation)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    // Bounds a single allocation by libtiff, so that sizes claimed by a damaged file cannot ask
    // for more than the caller grants.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(mostAllocation));
    TIFFOpenOptionsSetErrorHandlerExtR(options, NoteError, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, NoteWarning, nullptr);
    TIFF* tif = TIFFClientOpenExt("picture", mode, &stream, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
        MapProc, UnmapProc, options);
    // libtiff has copied the settings by now, so the options are freed whether or not the open
    // succeeded.
    TIFFOpenOptionsFree(options);
    return std::unique_ptr<TIFF, TiffCloser>(tif);
}

} // namespace

namespace {

struct RgbaImage {
    TIFFRGBAImage img {};
    // Set once TIFFRGBAImageBegin has succeeded, so that the destructor ends just what was begun.
    bool begun = false;
    ~RgbaImage()
    {
        if (begun)
            TIFFRGBAImageEnd(&img);
    }
};

// Rows of the RGBA reader's pixels (red in the low byte, associated alpha in the high one) as the
// sink's 24- or 32-bit rows.
void PutRow(const uint32_t* in, uint32_t width, bool alpha, BYTE* out)
{
    const int step = alpha ? 4 : 3;
    for (uint32_t x = 0; x < width; ++x, out += step) {
        uint32_t p = in[x];
        int r = TIFFGetR(p), g = TIFFGetG(p), b = TIFFGetB(p), a = TIFFGetA(p);
        // Undoes the premultiplying: 64 at alpha 128 becomes 127. Alpha 0 is left out as it would
        // divide by zero, and 255 changes nothing. The limit catches colours above their alpha:
        // 200 at alpha 100 would give 510.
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

// Whether the page's rows can be read one at a time: strips of whole rows with every sample of a pixel
// together, not subsampled and not JPEG, whose strips are decoded as a whole.
bool ReadsByRows(TIFF* tif)
{
    // The starting values matter: a tag that is absent and has no default leaves its variable
    // untouched.
    uint16_t planar = PLANARCONFIG_CONTIG, compression = COMPRESSION_NONE, photometric = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    return !TIFFIsTiled(tif) && planar == PLANARCONFIG_CONTIG && photometric != PHOTOMETRIC_YCBCR
        && compression != COMPRESSION_JPEG && compression != COMPRESSION_OJPEG;
}

} // namespace

BOOL SECTiff::DoLoadImage(const BYTE* data, size_t size) { return Decode(SECReadFromBytes(data, size), size); }

BOOL SECTiff::DoLoadFile(const SECReadAt& read, uint64_t size) { return Decode(read, size); }

BOOL SECTiff::Decode(const SECReadAt& read, uint64_t size)
{
    BYTE order[2];
    // Needs the byte-order mark, II or MM, before libtiff is involved; 8 bytes is the size of a
    // classic TIFF header.
    if (size < 8 || !read(0, order, 2) || !((order[0] == 'I' && order[1] == 'I') || (order[0] == 'M' && order[1] == 'M')))
        return FALSE;
    // The same figure limits libtiff's single allocations and, in ReadBands, the band plus a
    // decoded strip or tile.
    const size_t budget = DecodingBytesLeft();
    Stream stream;
    stream.read = read;
    stream.size = size;
    auto tif = Open(stream, "rm", budget);
    if (!tif)
        return FALSE;
    TIFF* t = tif.get();
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height))
        return FALSE;
    char message[1024];
    // Refuses layouts the RGBA reader cannot convert, before the sink is begun.
    if (!TIFFRGBAImageOK(t, message))
        return FALSE;
    uint16_t extraCount = 0;
    uint16_t* extraTypes = nullptr;
    // Only the first extra sample counts, and only when it is declared as alpha; one of
    // unspecified kind gives a 24-bit picture.
    bool alpha = TIFFGetFieldDefaulted(t, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes) && extraCount > 0
        && extraTypes && (extraTypes[0] == EXTRASAMPLE_ASSOCALPHA || extraTypes[0] == EXTRASAMPLE_UNASSALPHA);
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(t, TIFFTAG_ORIENTATION, &orientation);
    uint16_t bitsPerSample = 1, samples = 1;
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    const unsigned fileBits = unsigned(bitsPerSample) * samples;
    SECRowSink sink(*this);
    sink.SetOrientation(orientation);
    sink.SetFileDepth(SECHeldBits(fileBits));
    // Width and height are given as the file stores them, before any turn for the orientation.
    if (!sink.Begin(width, height, alpha ? 32 : 24))
        return FALSE;

    float xRes = 0, yRes = 0;
    uint16_t unit = RESUNIT_INCH;
    // Without two finite, positive values the resolution is not set. The upper limit keeps the
    // per-metre result, at most 1e8, within a LONG.
    if (TIFFGetField(t, TIFFTAG_XRESOLUTION, &xRes) && TIFFGetField(t, TIFFTAG_YRESOLUTION, &yRes)
        && std::isfinite(xRes) && std::isfinite(yRes) && xRes > 0 && yRes > 0 && xRes < 1e6f && yRes < 1e6f) {
        TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
        // 300 per inch gives 11811 per metre, as does 118.11 per centimetre. A file that names no
        // unit gives 0.
        double perMeter = unit == RESUNIT_CENTIMETER ? 100 : unit == RESUNIT_INCH ? 1 / 0.0254 : 0;
        sink.SetResolution(LONG(std::lround(xRes * perMeter)), LONG(std::lround(yRes * perMeter)));
    }

    RgbaImage rgba;
    // The 1 makes libtiff stop at the first decoding error instead of going on with damaged rows.
    if (!TIFFRGBAImageBegin(&rgba.img, t, 1, message))
        return FALSE;
    rgba.begun = true;
    // The rows as the file stores them, top down: the sink turns them as the orientation says.
    rgba.img.req_orientation = ORIENTATION_TOPLEFT;
    // Set after Begin, which fills this field from the file's tag. With both orientations equal
    // libtiff neither flips nor mirrors, so the picture is not turned twice.
    rgba.img.orientation = ORIENTATION_TOPLEFT;
    // Finish is reached only when the rows have been read without failure.
    return (ReadsByRows(t) ? ReadRows(rgba.img, sink, alpha) : ReadBands(rgba.img, sink, alpha, budget))
        && sink.Finish();
}

bool SECTiff::ReadRows(TIFFRGBAImage& img, SECRowSink& sink, bool alpha)
{
    TIFF* t = img.tif;
    const tmsize_t lineBytes = TIFFScanlineSize(t);
    // put.contig is the conversion routine TIFFRGBAImageBegin chose for this layout. It shares its
    // place with the one for separate planes, which ReadsByRows has ruled out.
    if (lineBytes <= 0 || !img.put.contig)
        return false;
    std::vector<BYTE> line(static_cast<size_t>(lineBytes));
    std::vector<uint32_t> pixels(img.width);
    for (uint32_t y = 0; y < img.height; ++y) {
        // Rows are asked for in rising order, as compressed strips can be decoded only forwards.
        // The conversion routine then turns this one line into packed pixels at the start of the
        // buffer.
        if (TIFFReadScanline(t, line.data(), y, 0) < 0)
            return false;
        (*img.put.contig)(&img, pixels.data(), 0, y, img.width, 1, 0, 0, line.data());
        PutRow(pixels.data(), img.width, alpha, sink.NextRow());
    }
    return true;
}

bool SECTiff::ReadBands(TIFFRGBAImage& img, SECRowSink& sink, bool alpha, size_t budget) const
{
    // A band of rows as tall as a strip or a tile, across the whole picture: libtiff decodes a strip or
    // a tile at a time, and both it and the band's pixels must fit.
    TIFF* t = img.tif;
    uint32_t band = 0;
    if (TIFFIsTiled(t))
        TIFFGetField(t, TIFFTAG_TILELENGTH, &band);
    else
        TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &band);
    // A file without a rows-per-strip tag counts as one strip, with a default near 2^32, so the
    // band is cut to the picture's height.
    band = std::clamp<uint32_t>(band, 1, img.height);
    const uint64_t unit = uint64_t(TIFFIsTiled(t) ? TIFFTileSize64(t) : TIFFStripSize64(t));
    // Four bytes per packed pixel plus one decoded strip or tile: 4000 pixels by 256 rows take
    // 4,096,000 bytes before the latter. Computed in 64 bits and compared with the budget before
    // the band is allocated.
    const uint64_t needed = uint64_t(img.width) * band * 4 + unit;
    if (needed > budget) {
        NoteRefusedMemory(needed);
        return false;
    }
    std::vector<uint32_t> pixels(size_t(img.width) * band);
    for (uint32_t top = 0; top < img.height; top += band) {
        // The last band may be shorter: 1000 rows in bands of 256 end with one of 232. Bands start
        // on strip or tile boundaries.
        const uint32_t rows = std::min(band, img.height - top);
        img.row_offset = int(top);
        img.col_offset = 0;
        if (!TIFFRGBAImageGet(&img, pixels.data(), img.width, rows))
            return false;
        for (uint32_t y = 0; y < rows; ++y)
            PutRow(pixels.data() + size_t(y) * img.width, img.width, alpha, sink.NextRow());
    }
    return true;
}

BOOL SECTiff::DoSaveImage(std::vector<BYTE>& out) const
{
    // TIFF offsets count from the start of the file, while out may already hold bytes, so the file
    // is built apart. A failure also leaves out untouched.
    std::vector<BYTE> file;
    Stream stream;
    stream.out = &file;
    auto tif = Open(stream, "w", kMaxWriteAllocation);
    if (!tif)
        return FALSE;
    DWORD width = GetWidth(), height = GetHeight();
    WORD bits = GetBitCount();
    bool alpha = HasAlpha();
    // A 32-bit picture that carries no alpha is written with three samples.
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
        // Declared unassociated because the colours are written as they are, not multiplied by
        // alpha.
        uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    std::vector<uint16_t> map[3];
    if (bits <= 8) {
        // TIFF expects a map of 2^bits entries for each colour, so those beyond the picture's own
        // colours stay 0, which is black.
        size_t entries = size_t(1) << bits;
        for (auto& m : map)
            m.assign(entries, 0);
        for (int i = 0; i < GetColorCount(); ++i) {
            // Map values are 16-bit: times 257 takes 255 to 65535 exactly.
            map[0][size_t(i)] = uint16_t(GetColorTable()[i].rgbRed * 257);
            map[1][size_t(i)] = uint16_t(GetColorTable()[i].rgbGreen * 257);
            map[2][size_t(i)] = uint16_t(GetColorTable()[i].rgbBlue * 257);
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
    }
    const BITMAPINFOHEADER& info = GetInfoHeader();
    // Written only when both directions are known. 11811 per metre becomes 118.11 per centimetre,
    // which Decode turns back into 11811.
    if (info.biXPelsPerMeter > 0 && info.biYPelsPerMeter > 0) {
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, float(info.biXPelsPerMeter / 100.0));
        TIFFSetField(t, TIFFTAG_YRESOLUTION, float(info.biYPelsPerMeter / 100.0));
    }
    // Comes after size, depth, samples and compression, as libtiff derives its default strip
    // height from them.
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));

    // Room for four samples per pixel, the widest row written. The copy also spares the picture's
    // own row, as libtiff takes a buffer it may change.
    std::vector<BYTE> line(size_t(width) * 4 + 4);
    for (DWORD y = 0; y < height; ++y) {
        const BYTE* row = GetRow(y);
        if (bits <= 8) {
            // Indices stay packed, rounded up to whole bytes: 10 pixels of 1 bit take 2 bytes.
            std::memcpy(line.data(), row, (size_t(width) * bits + 7) / 8);
        } else {
            int step = bits / 8;
            for (DWORD x = 0; x < width; ++x) {
                const BYTE* p = row + size_t(x) * step;
                // Source and target advance by different steps: a 32-bit row without alpha moves 4
                // bytes in and 3 out, dropping the fourth. Blue, green, red becomes red, green,
                // blue.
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
    // Closing lets libtiff write out whatever it still holds, so it has to come before the vector
    // is copied.
    tif.reset();
    SECPutBytes(out, file.data(), file.size());
    return TRUE;
}
