#include "platform/image/SECJpeg.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECJpegLayout.h"
#include "platform/image/SECRowSink.h"
#include "platform/image/SECRowWriter.h"
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>
#include <memory>

// libjpeg reports errors through a callback that must not return; it jumps back to the reader or
// writer. Between setjmp and the jump, the functions below make no C++ objects of their own: the
// buffers come from libjpeg's pools or belong to the image or to a row sink made before the setjmp,
// so nothing is skipped by the jump.

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

void ErrorExit(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1); }

// What libjpeg says goes into the reason a picture is refused for, not onto standard error.
void Note(j_common_ptr cinfo, bool error)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    SECImage::NoteLibraryMessage(CString("the JPEG library says: ") + text, error);
}

void LibraryErrorExit(j_common_ptr cinfo)
{
    Note(cinfo, true);
    ErrorExit(cinfo);
}

void EmitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    // A stream that ends early would be padded with grey by libjpeg: take it as the error it is.
    int code = cinfo->err->msg_code;
    Note(cinfo, code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER);
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)
        ErrorExit(cinfo);
    cinfo->err->num_warnings++;
}

void OutputMessage(j_common_ptr) { }

// The largest of libjpeg's reductions 1/1, 1/2, 1/4 and 1/8 of a width x height picture whose result
// still covers the size it is kept at.
unsigned ScaleDenominator(JDIMENSION width, JDIMENSION height, DWORD keptWidth, DWORD keptHeight)
{
    unsigned denominator = 1;
    while (denominator < 8 && (width + 2 * denominator - 1) / (2 * denominator) >= keptWidth
        && (height + 2 * denominator - 1) / (2 * denominator) >= keptHeight)
        denominator *= 2;
    return denominator;
}

void InitErrors(ErrorManager& err)
{
    jpeg_std_error(&err.pub);
    err.pub.error_exit = LibraryErrorExit;
    err.pub.emit_message = EmitMessage;
    err.pub.output_message = OutputMessage;
}

// A baseline JFIF file written through libjpeg's scanlines, top down. Each call into libjpeg sets
// its own jump target: an error of the library (a write that failed) ends the writer there.
class JpegRowWriter : public SECRowWriter {
public:
    JpegRowWriter() { InitErrors(m_err); }
    ~JpegRowWriter() override
    {
        m_cinfo.err = &m_err.pub;
        jpeg_destroy_compress(&m_cinfo);
    }

    BOOL Begin(FILE* file, DWORD width, DWORD height, int quality, int smoothing, const BITMAPINFOHEADER& info)
    {
        m_cinfo.err = &m_err.pub;
        if (setjmp(m_err.jump))
            return Fail();
        jpeg_create_compress(&m_cinfo);
        jpeg_stdio_dest(&m_cinfo, file);
        m_cinfo.image_width = width;
        m_cinfo.image_height = height;
        m_cinfo.input_components = 3;
        m_cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&m_cinfo);
        jpeg_set_quality(&m_cinfo, quality, TRUE);
        m_cinfo.smoothing_factor = smoothing;
        if (info.biXPelsPerMeter > 0 && info.biYPelsPerMeter > 0) {
            m_cinfo.density_unit = 1;
            m_cinfo.X_density = UINT16(std::min<long>(std::lround(info.biXPelsPerMeter * 0.0254), 0xFFFF));
            m_cinfo.Y_density = UINT16(std::min<long>(std::lround(info.biYPelsPerMeter * 0.0254), 0xFFFF));
        }
        jpeg_start_compress(&m_cinfo, TRUE);
        m_line = (*m_cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&m_cinfo), JPOOL_IMAGE, width * 3, 1);
        return TRUE;
    }

    bool IsBottomUp() const override { return false; }

    BOOL WriteRows(const BYTE* rows, DWORD count) override
    {
        if (m_bFailed || count > m_cinfo.image_height - m_cinfo.next_scanline)
            return FALSE;
        if (setjmp(m_err.jump))
            return Fail();
        const size_t rowBytes = DibRowBytes(LONG(m_cinfo.image_width), 24);
        for (DWORD n = 0; n < count; ++n)
            WriteScanline(rows + n * rowBytes);
        return TRUE;
    }

    BOOL Finish() override
    {
        if (m_bFailed || m_cinfo.next_scanline < m_cinfo.image_height)
            return FALSE;
        if (setjmp(m_err.jump))
            return Fail();
        jpeg_finish_compress(&m_cinfo); // flushes the file, and fails when that does
        return TRUE;
    }

private:
    // Blue, green, red into libjpeg's red, green, blue.
    void WriteScanline(const BYTE* row)
    {
        JSAMPLE* line = m_line[0];
        for (size_t i = 0; i < size_t(m_cinfo.image_width) * 3; i += 3) {
            line[i] = row[i + 2];
            line[i + 1] = row[i + 1];
            line[i + 2] = row[i];
        }
        jpeg_write_scanlines(&m_cinfo, m_line, 1);
    }

    BOOL Fail()
    {
        m_bFailed = true;
        return FALSE;
    }

    jpeg_compress_struct m_cinfo {}; // zeroed: destroying one never created is harmless
    ErrorManager m_err;
    JSAMPARRAY m_line = nullptr;
    bool m_bFailed = false;
};

} // namespace

void SECJpeg::SetQuality(int quality) { m_quality = std::clamp(quality, 1, 100); }

void SECJpeg::SetSmoothing(int smoothing) { m_smoothing = std::clamp(smoothing, 0, 100); }

bool SECJpeg::WithinBounds(const SECJpegLayout& layout) const
{
    if (layout.scans > kMaxScans) {
        NoteRefusedForScans();
        return false;
    }
    if (layout.scanBlocks > kMaxScanBlocks) {
        NoteRefusedScanWork(layout.scanBlocks);
        return false;
    }
    // A file of one scan is decoded as it is read; one of several keeps every coefficient.
    if (layout.scans > 1 && layout.coefficientBytes > DecodingBytesLeft()) {
        NoteRefusedMemory(layout.coefficientBytes);
        return false;
    }
    return true;
}

BOOL SECJpeg::DoLoadImage(const BYTE* data, size_t size)
{
    SECJpegLayout layout;
    if (!SECReadJpegLayout(data, size, layout) || !WithinBounds(layout))
        return FALSE;
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    InitErrors(err);
    cinfo.err = &err.pub;
    SECRowSink sink(*this);
    sink.SetOrientation(layout.orientation);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        FreeImage();
        return FALSE;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = long(DecodingBytesLeft());
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        ErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));

    bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    DWORD keptWidth = 0, keptHeight = 0;
    sink.TargetSize(cinfo.image_width, cinfo.image_height, keptWidth, keptHeight);
    cinfo.scale_num = 1;
    cinfo.scale_denom = ScaleDenominator(cinfo.image_width, cinfo.image_height, keptWidth, keptHeight);
    jpeg_calc_output_dimensions(&cinfo);
    if (!sink.Begin(cinfo.output_width, cinfo.output_height, grey ? 8 : 24, false, keptWidth, keptHeight))
        ErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));
    if (grey)
        for (int i = 0; i < 256; ++i)
            sink.GetColorTable()[i] = RGBQUAD { BYTE(i), BYTE(i), BYTE(i), 0 };
    if (cinfo.density_unit == 1 || cinfo.density_unit == 2) {
        double perMeter = cinfo.density_unit == 1 ? 1 / 0.0254 : 100;
        sink.SetResolution(LONG(std::lround(cinfo.X_density * perMeter)), LONG(std::lround(cinfo.Y_density * perMeter)));
    }

    jpeg_start_decompress(&cinfo);
    JDIMENSION width = cinfo.output_width;
    int components = cinfo.output_components;
    JSAMPARRAY line = (*cinfo.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, width * JDIMENSION(components), 1);
    bool inverted = cinfo.saw_Adobe_marker; // Adobe stores CMYK inverted
    while (cinfo.output_scanline < cinfo.output_height) {
        if (jpeg_read_scanlines(&cinfo, line, 1) != 1)
            ErrorExit(reinterpret_cast<j_common_ptr>(&cinfo));
        BYTE* row = sink.NextRow();
        const JSAMPLE* in = line[0];
        if (grey) {
            std::memcpy(row, in, width);
            continue;
        }
        for (JDIMENSION x = 0; x < width; ++x, in += components, row += 3) {
            if (cmyk) {
                int c = in[0], m = in[1], yl = in[2], k = in[3];
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    yl = 255 - yl;
                    k = 255 - k;
                }
                row[0] = BYTE(yl * k / 255);
                row[1] = BYTE(m * k / 255);
                row[2] = BYTE(c * k / 255);
            } else {
                row[0] = in[2];
                row[1] = in[1];
                row[2] = in[0];
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return sink.Finish();
}

BOOL SECJpeg::CanSave(DWORD width, DWORD height) const
{
    return width <= JPEG_MAX_DIMENSION && height <= JPEG_MAX_DIMENSION;
}

std::unique_ptr<SECRowWriter> SECJpeg::BeginRows(FILE* file, DWORD width, DWORD height) const
{
    if (width == 0 || height == 0 || !CanSave(width, height))
        return nullptr;
    auto writer = std::make_unique<JpegRowWriter>();
    if (!writer->Begin(file, width, height, m_quality, m_smoothing, GetInfoHeader()))
        return nullptr;
    return writer;
}

BOOL SECJpeg::DoSaveFile(FILE* file) const { return WriteRows(file); }

BOOL SECJpeg::DoSaveImage(std::vector<BYTE>& out) const
{
    char* buffer = nullptr;
    size_t size = 0;
    std::unique_ptr<FILE, int (*)(FILE*)> stream(open_memstream(&buffer, &size), &std::fclose);
    if (!stream)
        return FALSE;
    BOOL ok = WriteRows(stream.get());
    stream.reset(); // the buffer and its size are final once the stream is closed
    std::unique_ptr<char, void (*)(void*)> owned(buffer, &std::free);
    if (ok)
        SECPutBytes(out, owned.get(), size);
    return ok;
}
