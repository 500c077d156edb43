// Pictures read at the size they are shown: every format a picture file may have is reduced to its fit
// as its rows are read, each new pixel the mean of the area of the picture it covers, and a picture
// stands as its orientation says.
#include "PictureTestSupport.h"
#include "platform/base/CSize.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECGif.h"
#include "platform/image/SECJpeg.h"
#include "platform/image/SECPcx.h"
#include "platform/image/SECPng.h"
#include "platform/image/SECTarga.h"
#include "platform/image/SECTiff.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempFolder.h"
#include <QImage>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <png.h>
#include <stdexcept>
#include <tiffio.h>

using namespace picture_test;

namespace {

SECReadAt Over(const Bytes& bytes) { return SECReadFromBytes(bytes.data(), bytes.size()); }

// A smooth picture of the depth: colours that change across and down (through a palette of as many).
SECDib Smooth(DWORD width, DWORD height, WORD bits)
{
    SECDib picture;
    EXPECT_TRUE(picture.Create(width, height, bits));
    const int colors = picture.GetColorCount();
    for (int i = 0; i < colors; ++i)
        picture.GetColorTable()[i] = RGBQUAD { BYTE(i * 255 / (colors - 1)), BYTE(255 - i * 255 / (colors - 1)), 90, 0 };
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            picture.SetPixel(x, y,
                colors ? COLORREF((x / 7 + y / 5) % DWORD(colors))
                       : RGB(x * 255 / width, y * 255 / height, (x + 2 * y) * 255 / (width + 2 * height)));
    if (bits == 32)
        for (DWORD y = 0; y < height; ++y)
            for (DWORD x = 0; x < width; ++x)
                picture.GetRow(y)[4 * x + 3] = 255;
    return picture;
}

// The mean colour of the area of the picture that pixel (x, y) of it reduced to width x height covers,
// every pixel weighed by how much of it lies there.
COLORREF AreaMean(const SECImage& picture, DWORD width, DWORD height, DWORD x, DWORD y)
{
    const double sx = double(picture.GetWidth()) / width, sy = double(picture.GetHeight()) / height;
    const double left = x * sx, right = (x + 1) * sx, top = y * sy, bottom = (y + 1) * sy;
    double sum[3] = {};
    for (DWORD py = DWORD(top); py < picture.GetHeight() && py < bottom; ++py)
        for (DWORD px = DWORD(left); px < picture.GetWidth() && px < right; ++px) {
            const double weight = (std::min(px + 1.0, right) - std::max(double(px), left))
                * (std::min(py + 1.0, bottom) - std::max(double(py), top));
            const COLORREF c = picture.GetPixel(px, py);
            sum[0] += GetRValue(c) * weight;
            sum[1] += GetGValue(c) * weight;
            sum[2] += GetBValue(c) * weight;
        }
    const double area = sx * sy;
    return RGB(std::lround(sum[0] / area), std::lround(sum[1] / area), std::lround(sum[2] / area));
}

::testing::AssertionResult IsAreaMean(const SECImage& reduced, const SECImage& whole, int tolerance)
{
    for (DWORD y = 0; y < reduced.GetHeight(); ++y)
        for (DWORD x = 0; x < reduced.GetWidth(); ++x) {
            const COLORREF got = reduced.GetPixel(x, y), mean = AreaMean(whole, reduced.GetWidth(), reduced.GetHeight(), x, y);
            for (int shift : { 0, 8, 16 })
                if (std::abs(int((got >> shift) & 0xFF) - int((mean >> shift) & 0xFF)) > tolerance)
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): " << std::hex << got
                                                         << " against the mean " << mean;
        }
    return ::testing::AssertionSuccess();
}

template <class Image>
Bytes Encoded(const SECImage& picture)
{
    Image image;
    EXPECT_TRUE(image.CopyImage(&picture));
    Bytes out;
    EXPECT_TRUE(image.SaveImage(out));
    return out;
}

// An 8-bit picture as a BMP file of RLE8 runs, a run for each row.
Bytes Rle8Bmp(const SECImage& picture)
{
    Bytes bits;
    for (DWORD stored = 0; stored < picture.GetHeight(); ++stored) {
        const DWORD y = picture.GetHeight() - 1 - stored;
        for (DWORD x = 0; x < picture.GetWidth();) {
            const int index = picture.GetPixelIndex(x, y);
            BYTE run = 0;
            while (x < picture.GetWidth() && run < 255 && picture.GetPixelIndex(x, y) == index)
                ++x, ++run;
            bits.insert(bits.end(), { run, BYTE(index) });
        }
        bits.insert(bits.end(), { 0, 0 });
    }
    bits.insert(bits.end(), { 0, 1 });
    Bytes file = Encoded<SECDib>(picture);
    const size_t offBits = 14 + 40 + 1024;
    file.resize(offBits);
    SetU32(file, 30, BI_RLE8);
    SetU32(file, 34, DWORD(bits.size()));
    file.insert(file.end(), bits.begin(), bits.end());
    SetU32(file, 2, DWORD(file.size()));
    return file;
}

// How libtiff is to lay a picture out.
struct TiffLayout {
    uint32_t rowsPerStrip = 0; // 0: one strip
    uint32_t tile = 0; // a side of square tiles; 0: strips
    uint16_t compression = COMPRESSION_LZW;
    uint16_t orientation = ORIENTATION_TOPLEFT;
};

// A 24-bit picture as a TIFF file of the layout.
Bytes TiffOf(const SECImage& picture, const TiffLayout& layout)
{
    TempFolder folder;
    const std::string path = folder.File("picture.tif");
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif)
        throw std::runtime_error("libtiff made no file");
    const uint32_t width = picture.GetWidth(), height = picture.GetHeight();
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, layout.compression);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, layout.orientation);
    const auto rgb = [&](uint32_t x, uint32_t y, BYTE* out) {
        const COLORREF c = picture.GetPixel(x, y);
        out[0] = GetRValue(c), out[1] = GetGValue(c), out[2] = GetBValue(c);
    };
    if (layout.tile) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, layout.tile);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, layout.tile);
        std::vector<BYTE> tile(size_t(layout.tile) * layout.tile * 3);
        for (uint32_t ty = 0; ty < height; ty += layout.tile)
            for (uint32_t tx = 0; tx < width; tx += layout.tile) {
                std::fill(tile.begin(), tile.end(), BYTE(0));
                for (uint32_t y = ty; y < std::min(height, ty + layout.tile); ++y)
                    for (uint32_t x = tx; x < std::min(width, tx + layout.tile); ++x)
                        rgb(x, y, tile.data() + (size_t(y - ty) * layout.tile + (x - tx)) * 3);
                TIFFWriteTile(tif, tile.data(), tx, ty, 0, 0);
            }
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip ? layout.rowsPerStrip : height);
        std::vector<BYTE> line(size_t(width) * 3);
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x)
                rgb(x, y, line.data() + size_t(x) * 3);
            TIFFWriteScanline(tif, line.data(), y, 0);
        }
    }
    TIFFClose(tif);
    const std::string bytes = TempFolder::Read(path);
    return Bytes(bytes.begin(), bytes.end());
}

void AppendPng(png_structp png, png_bytep data, size_t count)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

// A 24-bit picture as an interlaced PNG file, its passes each over the whole picture.
Bytes InterlacedPng(const SECImage& picture)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng wrote no file");
    }
    png_set_write_fn(png, &out, AppendPng, nullptr);
    png_set_IHDR(png, info, picture.GetWidth(), picture.GetHeight(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (DWORD y = 0; y < picture.GetHeight(); ++y)
            png_write_row(png, const_cast<BYTE*>(picture.GetRow(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

// A PNG of a 4608 x 3456 photo cost 1.6 s and 210 MB more in a person box than its 600 x 400 copy: every
// format but JPEG was decoded whole, copied twice, made 32-bit and then scaled. Each now reduces the
// picture to its fit as the rows come, holding a row of it: each new pixel the mean of the area it
// covers, every old pixel weighed by how much of it lies there, and little memory is asked for.
TEST(PictureReading, EveryFormatIsReducedAsItIsReadToTheMeanOfEachArea)
{
    // Each larger than a picture held whole and scaled once (SECRowSink::kScaledWholeBytes).
    const SECDib colour = Smooth(1200, 800, 24), palette = Smooth(2400, 1600, 8), mono = Smooth(4800, 3200, 1),
                 sixteen = Smooth(2400, 1600, 4), odd = Smooth(1001, 701, 24), alpha = Smooth(1200, 800, 32);
    // What a reading may ask for besides a megabyte (the whole picture would be 2.9 MB at 24 bits): a file
    // of a format read whole, a TIFF strip's compressed bytes (libtiff reads them in two parts as its rows
    // are decoded), an interlaced PNG held whole at its own depth. FreeImage asks for
    // memory as it decodes a GIF's codes, over and over: only its picture's size is checked.
    const auto whole = [](const Bytes& file) { return file.size(); };
    const auto dib = [] { return std::make_unique<SECDib>(); };
    const auto tiff = [] { return std::make_unique<SECTiff>(); };
    const auto png = [] { return std::make_unique<SECPng>(); };
    const Bytes colourBmp = Encoded<SECDib>(colour), rleBmp = Rle8Bmp(palette), pcx = Encoded<SECPcx>(palette),
                targa = Encoded<SECTarga>(colour), gif = Encoded<SECGif>(palette), jpeg = Encoded<SECJpeg>(colour),
                oneStrip = TiffOf(colour, {});
    struct Row {
        const char* name;
        std::function<std::unique_ptr<SECImage>()> reader;
        Bytes file;
        const SECDib& whole;
        CSize box;
        CSize fitted;
        int tolerance;
        size_t mayAlsoAsk;
    } rows[] = {
        { "a 24-bit BMP", dib, colourBmp, colour, CSize(240, 240), CSize(240, 160), 1, 0 },
        { "a BMP of 1,001 x 701 into a box of 240 x 240", dib, Encoded<SECDib>(odd), odd, CSize(240, 240),
            CSize(240, 168), 1, 0 },
        { "a tall box", dib, colourBmp, colour, CSize(90, 1000), CSize(90, 60), 1, 0 },
        { "a box of a pixel", dib, colourBmp, colour, CSize(1, 1), CSize(1, 1), 1, 0 },
        { "a 32-bit BMP", dib, Encoded<SECDib>(alpha), alpha, CSize(240, 240), CSize(240, 160), 1, 0 },
        { "an 8-bit BMP", dib, Encoded<SECDib>(palette), palette, CSize(240, 240), CSize(240, 160), 1, 0 },
        { "a 4-bit BMP", dib, Encoded<SECDib>(sixteen), sixteen, CSize(333, 333), CSize(333, 222), 1, 0 },
        { "a 1-bit BMP", dib, Encoded<SECDib>(mono), mono, CSize(240, 240), CSize(240, 160), 1, 0 },
        { "an RLE8 BMP", dib, rleBmp, palette, CSize(240, 240), CSize(240, 160), 1, whole(rleBmp) },
        { "an 8-bit PCX", [] { return std::make_unique<SECPcx>(); }, pcx, palette, CSize(240, 240), CSize(240, 160),
            1, whole(pcx) },
        { "a 24-bit Targa", [] { return std::make_unique<SECTarga>(); }, targa, colour, CSize(240, 240),
            CSize(240, 160), 1, whole(targa) },
        { "a TIFF of small strips", tiff, TiffOf(colour, { 8 }), colour, CSize(240, 240), CSize(240, 160), 1, 0 },
        { "a TIFF of one strip", tiff, oneStrip, colour, CSize(240, 240), CSize(240, 160), 1, 2 * whole(oneStrip) },
        { "a tiled TIFF", tiff, TiffOf(colour, { 0, 64 }), colour, CSize(240, 240), CSize(240, 160), 1, 0 },
        { "a 24-bit PNG", png, Encoded<SECPng>(colour), colour, CSize(240, 240), CSize(240, 160), 1, 0 },
        { "a 1-bit PNG", png, Encoded<SECPng>(mono), mono, CSize(240, 240), CSize(240, 160), 1, 0 },
        { "an interlaced PNG", png, InterlacedPng(colour), colour, CSize(240, 240), CSize(240, 160), 1, 1200 * 800 * 3 },
        { "a GIF", [] { return std::make_unique<SECGif>(); }, gif, palette, CSize(240, 240), CSize(240, 160), 1,
            SIZE_MAX / 2 },
        { "a JPEG", [] { return std::make_unique<SECJpeg>(); }, jpeg, colour, CSize(240, 240), CSize(240, 160), 6,
            whole(jpeg) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<SECImage> reader = row.reader();
        reader->SetFitBox(DWORD(row.box.cx), DWORD(row.box.cy));
        size_t asked = 0;
        {
            AllocationCounter counter;
            ASSERT_TRUE(reader->LoadImage(Over(row.file), row.file.size()));
            asked = counter.BytesAsked();
        }
        EXPECT_EQ(CSize(int(reader->GetWidth()), int(reader->GetHeight())), row.fitted);
        EXPECT_TRUE(IsAreaMean(*reader, row.whole, row.tolerance));
        EXPECT_LT(asked, (size_t(1) << 20) + row.mayAlsoAsk);
    }
    // A small picture is held whole and scaled once by Qt's smooth scaling, as every picture was, so that
    // the pictures of a chart keep their look to the pixel.
    const SECDib small = Smooth(300, 200, 24);
    const Bytes smallBmp = Encoded<SECDib>(small);
    SECDib read, scaled;
    read.SetFitBox(100, 100);
    ASSERT_TRUE(read.LoadImage(Over(smallBmp), smallBmp.size()));
    ASSERT_TRUE(scaled.FromQImage(small.ToQImage().scaled(100, 67, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    EXPECT_TRUE(SamePixels(read, scaled));
}

namespace {

// A JPEG file with an EXIF segment that gives the orientation, right after its start.
Bytes WithExifOrientation(Bytes jpeg, WORD orientation, bool littleEndian)
{
    const auto u16 = [littleEndian](unsigned v) {
        return littleEndian ? Bytes { BYTE(v), BYTE(v >> 8) } : Bytes { BYTE(v >> 8), BYTE(v) };
    };
    const auto u32 = [&u16, littleEndian](uint32_t v) {
        Bytes high = u16(v >> 16), low = u16(v & 0xFFFF);
        Bytes out = littleEndian ? low : high;
        const Bytes& rest = littleEndian ? high : low;
        out.insert(out.end(), rest.begin(), rest.end());
        return out;
    };
    // A first directory of two entries: the picture's description, then its orientation.
    Bytes exif { 'E', 'x', 'i', 'f', 0, 0 };
    for (const Bytes& part : { littleEndian ? Bytes { 'I', 'I', 42, 0 } : Bytes { 'M', 'M', 0, 42 }, u32(8), u16(2),
             u16(0x010E), u16(2), u32(4), Bytes { 'f', 'a', 'm', 0 }, u16(0x0112), u16(3), u32(1), u16(orientation),
             u16(0), u32(0) })
        exif.insert(exif.end(), part.begin(), part.end());
    Bytes segment { 0xFF, 0xE1, BYTE((exif.size() + 2) >> 8), BYTE(exif.size() + 2) };
    segment.insert(segment.end(), exif.begin(), exif.end());
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// A picture of four quarters, red, green, blue and white from its top left, as a camera's sensor stores it.
SECDib Quarters(DWORD width, DWORD height)
{
    SECDib picture;
    EXPECT_TRUE(picture.Create(width, height, 24));
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            picture.SetPixel(x, y,
                y < height / 2 ? (x < width / 2 ? RGB(255, 0, 0) : RGB(0, 255, 0))
                               : (x < width / 2 ? RGB(0, 0, 255) : RGB(255, 255, 255)));
    return picture;
}

// The quarter a colour is nearest to: R, G, B or W.
char QuarterAt(const SECImage& picture, double fx, double fy)
{
    const COLORREF c = picture.GetPixel(DWORD(fx * picture.GetWidth()), DWORD(fy * picture.GetHeight()));
    const bool r = GetRValue(c) > 128, g = GetGValue(c) > 128, b = GetBValue(c) > 128;
    return r && g && b ? 'W' : r ? 'R' : g ? 'G' : b ? 'B' : '?';
}

} // namespace

// A phone's portrait photo, its sensor's rows stored across and tagged Orientation=6, stood on its side in
// the window, the exported pictures and print preview. A JPEG file's EXIF orientation and a TIFF file's
// orientation now turn the picture as it is read, and a turned picture fits its box as it is shown.
TEST(PictureReading, PicturesStandAsTheirOrientationSays)
{
    const SECDib stored = Quarters(64, 32);
    const struct Row {
        WORD orientation;
        const char* shown; // the quarters from the top left, along the top row first
    } rows[] = {
        { 1, "RGBW" }, { 2, "GRWB" }, { 3, "WBGR" }, { 4, "BWRG" },
        { 5, "RBGW" }, { 6, "BRWG" }, { 7, "WGBR" }, { 8, "GWRB" },
        { 0, "RGBW" }, { 9, "RGBW" }, // no orientation there is
    };
    for (const Row& row : rows) {
        for (const bool tiff : { false, true }) {
            SCOPED_TRACE(std::string(tiff ? "TIFF" : "JPEG") + " of orientation " + std::to_string(row.orientation));
            const Bytes file = tiff ? TiffOf(stored, { 0, 0, COMPRESSION_LZW, row.orientation >= 1 && row.orientation <= 8 ? row.orientation : WORD(1) })
                                    : WithExifOrientation(Encoded<SECJpeg>(stored), row.orientation, row.orientation % 2);
            std::unique_ptr<SECImage> picture = tiff ? std::unique_ptr<SECImage>(new SECTiff) : std::make_unique<SECJpeg>();
            ASSERT_TRUE(picture->LoadImage(Over(file), file.size()));
            const bool upright = row.orientation >= 5 && row.orientation <= 8;
            EXPECT_EQ(picture->GetWidth(), upright ? 32u : 64u);
            EXPECT_EQ(picture->GetHeight(), upright ? 64u : 32u);
            const std::string shown
                = { QuarterAt(*picture, 0.25, 0.25), QuarterAt(*picture, 0.75, 0.25), QuarterAt(*picture, 0.25, 0.75),
                      QuarterAt(*picture, 0.75, 0.75) };
            EXPECT_EQ(shown, row.shown);
        }
    }
    // A photo of 2400 x 1600 stored, 1600 x 2400 shown, fits a box of 240 x 240 as 160 x 240.
    SECJpeg photo;
    photo.SetFitBox(240, 240);
    const Bytes file = WithExifOrientation(Encoded<SECJpeg>(Quarters(2400, 1600)), 6, true);
    ASSERT_TRUE(photo.LoadImage(file.data(), file.size()));
    EXPECT_EQ(CSize(int(photo.GetWidth()), int(photo.GetHeight())), CSize(160, 240));
    EXPECT_EQ(QuarterAt(photo, 0.25, 0.25), 'B');
}
