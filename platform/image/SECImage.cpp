/*
 * Keeps a picture as an uncompressed DIB, with header and colour table in m_info and pixel rows in
 * m_bits, and supplies the frame in which the format classes load and save. The public LoadImage
 * and SaveImage calls wrap the virtual Do... steps: loads empty the picture first and again on
 * failure, and running out of memory becomes a FALSE result. Readers should get their pixels from
 * CreateForReading, which applies the size limits that Allocate does not. Reasons for a refusal
 * are kept per thread, not per picture, until they are overwritten or ForgetRefusals clears them.
 */
#include "platform/image/SECImage.h"
#include "platform/image/SECByteReader.h"
#include "platform/image/SECPictureFile.h"
#include "platform/image/SECRowWriter.h"
#include "platform/sys/CReplacingFile.h"
#include "platform/sys/RegularFile.h"
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

// 40 header bytes and 256 colours of 4 bytes: the build stops where a type has another size, such
// as an 8-byte LONG.
static_assert(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) == 1064);

IMPLEMENT_DYNAMIC(SECImage, CObject)

SECImage::SECImage() { FreeImage(); }

SECImage::~SECImage() = default;

bool SECImage::IsSaneSize(uint64_t width, uint64_t height, WORD bitCount)
{
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;
    // Multiplied in 64 bits, with the rows' padding counted: 10 pixels at 24 bits take 32 bytes,
    // not 30.
    return uint64_t(DibRowBytes(LONG(width), bitCount)) * height <= kMaxPixelBytes;
}

// Leaves a valid header of size 0 x 0 and an all-black colour table. The fit box is not touched,
// so it can be set before a load, which begins by calling this.
BOOL SECImage::FreeImage()
{
    std::memset(&m_info, 0, sizeof(m_info));
    m_info.header.biSize = sizeof(BITMAPINFOHEADER);
    m_info.header.biPlanes = 1;
    m_info.header.biCompression = BI_RGB;
    m_bits.Free();
    return TRUE;
}

// Checks only what the header and the address space can hold. The size goes into the header after
// the memory has been obtained, so a failure leaves an empty picture and never a size without
// pixels.
BOOL SECImage::Allocate(DWORD width, DWORD height, WORD bitCount)
{
    FreeImage();
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return FALSE;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return FALSE;
    uint64_t bytes = uint64_t(DibRowBytes(LONG(width), bitCount)) * height;
    if (bytes > SIZE_MAX / 2)
        return FALSE;
    try {
        m_bits.Allocate(size_t(bytes));
    } catch (const std::bad_alloc&) {
        FreeImage();
        return FALSE;
    }
    BITMAPINFOHEADER& h = m_info.header;
    h.biWidth = LONG(width);
    h.biHeight = LONG(height);
    h.biBitCount = bitCount;
    // A size beyond 32 bits is written as 0, which the DIB format permits for BI_RGB.
    h.biSizeImage = bytes <= 0xFFFFFFFF ? DWORD(bytes) : 0;
    return TRUE;
}

BOOL SECImage::Create(DWORD width, DWORD height, WORD bitCount)
{
    if (!Allocate(width, height, bitCount))
        return FALSE;
    int count = GetColorCount();
    for (int i = 0; i < count; ++i) {
        // An even grey ramp from black to white: steps of 17 at 4 bits, so index 5 is 85. Without
        // a colour table the loop does not run, so count - 1 is not 0 here.
        BYTE level = BYTE(i * 255 / (count - 1));
        m_info.colors[i] = RGBQUAD { level, level, level, 0 };
    }
    return TRUE;
}

namespace {

// The picture readers run on the thread that asked for the picture; each thread says its own.
thread_local uint64_t t_refusedWidth = 0;
thread_local uint64_t t_refusedHeight = 0;
thread_local bool t_refusedForScans = false;
thread_local uint64_t t_refusedScanWork = 0;
thread_local uint64_t t_refusedMemory = 0;
thread_local bool t_refusedWholeFile = false;
thread_local CString t_libraryMessage;
thread_local bool t_libraryError = false;

} // namespace

// Both values 0 mean that no size was refused, which is why CreateForReading does not note a size
// with an empty side.
bool SECImage::GetRefusedSize(uint64_t& width, uint64_t& height)
{
    width = t_refusedWidth;
    height = t_refusedHeight;
    return width != 0 || height != 0;
}

void SECImage::NoteRefusedSize(uint64_t width, uint64_t height)
{
    t_refusedWidth = width;
    t_refusedHeight = height;
}

bool SECImage::WasRefusedForScans() { return t_refusedForScans; }

void SECImage::NoteRefusedForScans() { t_refusedForScans = true; }

bool SECImage::GetRefusedScanWork(uint64_t& blocks)
{
    blocks = t_refusedScanWork;
    return blocks != 0;
}

void SECImage::NoteRefusedScanWork(uint64_t blocks) { t_refusedScanWork = blocks; }

bool SECImage::GetRefusedMemory(uint64_t& bytes, bool& whole)
{
    bytes = t_refusedMemory;
    whole = t_refusedWholeFile;
    return bytes != 0;
}

void SECImage::NoteRefusedMemory(uint64_t bytes, bool whole)
{
    t_refusedMemory = bytes;
    t_refusedWholeFile = whole;
}

CString SECImage::GetLibraryMessage() { return t_libraryMessage; }

void SECImage::NoteLibraryMessage(const CString& text, bool error)
{
    // The first message stays, except that the first error replaces an earlier message that was no
    // error. After a warning, error A and error B, error A is kept.
    if (t_libraryMessage.IsEmpty() || (error && !t_libraryError)) {
        t_libraryMessage = text;
        t_libraryError = error;
    }
}

// The loads here do not call this, so a caller who wants the reasons for one particular picture
// has to call it before loading, on the same thread.
void SECImage::ForgetRefusals()
{
    NoteRefusedSize(0, 0);
    t_refusedForScans = false;
    t_refusedScanWork = 0;
    NoteRefusedMemory(0);
    t_libraryMessage.Empty();
    t_libraryError = false;
}

void SECImage::SetFitBox(DWORD width, DWORD height)
{
    m_fitWidth = width;
    m_fitHeight = height;
}

BOOL SECImage::CreateForReading(uint64_t width, uint64_t height, WORD bitCount)
{
    if (!IsSaneSize(width, height, bitCount)) {
        if (width != 0 && height != 0)
            NoteRefusedSize(width, height);
        FreeImage();
        return FALSE;
    }
    return Allocate(DWORD(width), DWORD(height), bitCount);
}

BOOL SECImage::CopyImage(const SECImage* source)
{
    if (source == this)
        return !IsEmpty();
    if (!source || source->IsEmpty()) {
        FreeImage();
        return FALSE;
    }
    try {
        // Copying the pixels is the step that can run out of memory; the source is left as it was
        // either way.
        m_bits = source->m_bits;
    } catch (const std::bad_alloc&) {
        FreeImage();
        return FALSE;
    }
    m_info = source->m_info;
    return TRUE;
}

// Moves the pixels by swapping buffers, so it needs no second copy and no memory. This picture's
// former pixels land in source and are freed there, leaving source empty. Fit boxes stay where
// they are.
void SECImage::TakeImage(SECImage& source)
{
    if (&source == this)
        return;
    m_info = source.m_info;
    m_bits.Swap(source.m_bits);
    source.m_bits.Free();
    source.FreeImage();
}

void SECImage::SetColorTable(const RGBQUAD* colors, int count)
{
    // Entries beyond the depth's table are dropped: 300 colours given to a 4-bit picture set 16.
    // With fewer, the remaining entries keep their colours.
    int n = std::min(count, GetColorCount());
    if (n > 0)
        std::memcpy(m_info.colors, colors, size_t(n) * sizeof(RGBQUAD));
}

void SECImage::SetResolution(LONG xPelsPerMeter, LONG yPelsPerMeter)
{
    m_info.header.biXPelsPerMeter = xPelsPerMeter;
    m_info.header.biYPelsPerMeter = yPelsPerMeter;
}

// The leftmost pixel sits in a byte's highest bits: at 1 bit, x = 10 is byte 1 shifted right by 5.
// The result 0 also stands for a position outside the picture and for depths above 8 bits.
int SECImage::GetPixelIndex(DWORD x, DWORD y) const
{
    if (IsEmpty() || x >= GetWidth() || y >= GetHeight())
        return 0;
    const BYTE* row = GetRow(y);
    switch (GetBitCount()) {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    case 8:
        return row[x];
    default:
        return 0;
    }
}

COLORREF SECImage::GetPixel(DWORD x, DWORD y) const
{
    if (IsEmpty() || x >= GetWidth() || y >= GetHeight())
        return 0;
    WORD bits = GetBitCount();
    if (bits <= 8) {
        const RGBQUAD& q = m_info.colors[GetPixelIndex(x, y)];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    const BYTE* p = GetRow(y) + size_t(x) * (bits / 8);
    return RGB(p[2], p[1], p[0]);
}

// At 8 bits and below, color is not looked up in the table: its low byte is the index itself, so
// RGB(5, 0, 0) sets index 5. Neighbours sharing the byte keep their bits. At 32 bits the pixel's
// alpha is reset to 0.
void SECImage::SetPixel(DWORD x, DWORD y, COLORREF color)
{
    if (IsEmpty() || x >= GetWidth() || y >= GetHeight())
        return;
    BYTE* row = GetRow(y);
    BYTE index = BYTE(color & 0xFF);
    switch (GetBitCount()) {
    case 1: {
        BYTE mask = BYTE(0x80 >> (x % 8));
        row[x / 8] = BYTE((row[x / 8] & ~mask) | ((index & 1) ? mask : 0));
        break;
    }
    case 4: {
        int shift = x % 2 ? 0 : 4;
        row[x / 2] = BYTE((row[x / 2] & ~(0xF << shift)) | ((index & 0xF) << shift));
        break;
    }
    case 8:
        row[x] = index;
        break;
    default: {
        BYTE* p = row + size_t(x) * (GetBitCount() / 8);
        p[0] = GetBValue(color);
        p[1] = GetGValue(color);
        p[2] = GetRValue(color);
        if (GetBitCount() == 32)
            p[3] = 0;
        break;
    }
    }
}

// Converts only to 24 or 32 bits, and alpha is not carried over: a new fourth byte is 0. Old and
// new pixels exist together for the duration, so memory must suffice for both.
BOOL SECImage::ConvertToBitCount(WORD bitCount)
{
    if (IsEmpty() || (bitCount != 24 && bitCount != 32))
        return FALSE;
    if (bitCount == GetBitCount())
        return TRUE;
    // The old pixels are read while the new ones are written.
    struct Holder : SECImage {
        BOOL DoLoadImage(const BYTE*, size_t) override { return FALSE; }
        BOOL DoSaveImage(std::vector<BYTE>&) const override { return FALSE; }
    } old;
    old.TakeImage(*this);
    if (!Allocate(old.GetWidth(), old.GetHeight(), bitCount)) {
        // Puts the old pixels back, so a failed conversion leaves the picture unchanged.
        TakeImage(old);
        return FALSE;
    }
    SetResolution(old.m_info.header.biXPelsPerMeter, old.m_info.header.biYPelsPerMeter);
    for (DWORD y = 0; y < GetHeight(); ++y)
        old.CopyRowAs(y, GetRow(y), bitCount / 8);
    return TRUE;
}

// Writes a row as B, G, R, with a zero fourth byte when step is 4. dst needs width * step bytes
// and must not overlap this picture's row; padding at the end of dst is not written.
void SECImage::CopyRowAs(DWORD y, BYTE* dst, int step) const
{
    const BYTE* src = GetRow(y);
    const WORD bits = GetBitCount();
    for (DWORD x = 0; x < GetWidth(); ++x, dst += step) {
        if (bits <= 8) {
            const RGBQUAD& q = m_info.colors[GetPixelIndex(x, y)];
            dst[0] = q.rgbBlue;
            dst[1] = q.rgbGreen;
            dst[2] = q.rgbRed;
        } else {
            const BYTE* s = src + size_t(x) * (bits / 8);
            dst[0] = s[0];
            dst[1] = s[1];
            dst[2] = s[2];
        }
        if (step == 4)
            dst[3] = 0;
    }
}

// One nonzero alpha byte is enough; if all are 0, the fourth byte counts as unused. A picture
// without alpha is scanned to its end, so avoid calling this per row or per pixel.
bool SECImage::HasAlpha() const
{
    if (GetBitCount() != 32)
        return false;
    for (DWORD y = 0; y < GetHeight(); ++y) {
        const BYTE* row = GetRow(y);
        for (DWORD x = 0; x < GetWidth(); ++x)
            if (row[4 * size_t(x) + 3] != 0)
                return true;
    }
    return false;
}

QImage SECImage::ToQImage() const
{
    if (IsEmpty())
        return QImage();
    int width = int(GetWidth()), height = int(GetHeight());
    WORD bits = GetBitCount();
    // 4-bit pictures are widened to one index per byte here, keeping their 16 colours.
    QImage::Format format = bits == 1 ? QImage::Format_Mono
        : bits <= 8                   ? QImage::Format_Indexed8
        : bits == 24                  ? QImage::Format_RGB888
        : HasAlpha()                  ? QImage::Format_ARGB32
                                      : QImage::Format_RGB32;
    QImage image(width, height, format);
    if (image.isNull())
        return image;
    if (bits <= 8) {
        QList<QRgb> table;
        for (int i = 0; i < GetColorCount(); ++i)
            table.append(qRgb(m_info.colors[i].rgbRed, m_info.colors[i].rgbGreen, m_info.colors[i].rgbBlue));
        image.setColorTable(table);
    }
    for (int y = 0; y < height; ++y) {
        const BYTE* src = GetRow(DWORD(y));
        uchar* dst = image.scanLine(y);
        switch (bits) {
        case 1:
            std::memcpy(dst, src, size_t((width + 7) / 8));
            break;
        case 4:
            for (int x = 0; x < width; ++x)
                dst[x] = BYTE((src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
            break;
        case 8:
            std::memcpy(dst, src, size_t(width));
            break;
        case 24:
            for (int x = 0; x < width; ++x) {
                // The DIB holds B, G, R and Format_RGB888 holds R, G, B, so the outer two are
                // exchanged.
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
            break;
        default: // 32 bits: B, G, R, A in memory is (A)RGB32 on a little-endian machine
            std::memcpy(dst, src, size_t(width) * 4);
            // The fourth byte is 0 throughout in this case; it is filled so that the pixels read
            // as opaque.
            if (format == QImage::Format_RGB32)
                for (int x = 0; x < width; ++x)
                    dst[4 * x + 3] = 0xFF;
            break;
        }
    }
    if (m_info.header.biXPelsPerMeter > 0 && m_info.header.biYPelsPerMeter > 0) {
        image.setDotsPerMeterX(m_info.header.biXPelsPerMeter);
        image.setDotsPerMeterY(m_info.header.biYPelsPerMeter);
    }
    return image;
}

BOOL SECImage::FromQImage(const QImage& image)
{
    if (image.isNull()) {
        FreeImage();
        return FALSE;
    }
    QImage source;
    WORD bits;
    // Only these two indexed formats keep their depth. Others become 24 bits, or 32 with alpha,
    // since their bit order or layout may differ from a DIB row.
    if (image.format() == QImage::Format_Mono) {
        source = image;
        bits = 1;
    } else if (image.format() == QImage::Format_Indexed8) {
        source = image;
        bits = 8;
    } else if (image.hasAlphaChannel()) {
        source = image.convertToFormat(QImage::Format_ARGB32);
        bits = 32;
    } else {
        source = image.convertToFormat(QImage::Format_RGB888);
        bits = 24;
    }
    if (source.isNull() || !Allocate(DWORD(source.width()), DWORD(source.height()), bits))
        return FALSE;
    if (bits <= 8) {
        QList<QRgb> table = source.colorTable();
        // Colours missing from a short table stay black, as Allocate left them.
        for (int i = 0; i < int(table.size()) && i < GetColorCount(); ++i)
            m_info.colors[i] = RGBQUAD { BYTE(qBlue(table[i])), BYTE(qGreen(table[i])), BYTE(qRed(table[i])), 0 };
    }
    int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const uchar* src = source.constScanLine(y);
        BYTE* dst = GetRow(DWORD(y));
        switch (bits) {
        case 1:
            std::memcpy(dst, src, size_t((width + 7) / 8));
            break;
        case 8:
            std::memcpy(dst, src, size_t(width));
            break;
        case 24:
            for (int x = 0; x < width; ++x) {
                dst[3 * x] = src[3 * x + 2];
                dst[3 * x + 1] = src[3 * x + 1];
                dst[3 * x + 2] = src[3 * x];
            }
            break;
        default:
            std::memcpy(dst, src, size_t(width) * 4);
            break;
        }
    }
    if (source.dotsPerMeterX() > 0 && source.dotsPerMeterY() > 0)
        SetResolution(source.dotsPerMeterX(), source.dotsPerMeterY());
    return TRUE;
}

BOOL SECImage::LoadImage(const BYTE* data, size_t size)
{
    FreeImage();
    if (!data || size == 0)
        return FALSE;
    BOOL ok = FALSE;
    // Tells DoLoadImage how many file bytes are in memory beside the picture; set back to 0 below
    // even after a failed allocation.
    m_fileBytesHeld = size;
    try {
        ok = DoLoadImage(data, size);
    } catch (const std::bad_alloc&) {
        ok = FALSE;
    }
    m_fileBytesHeld = 0;
    // A reader that reports success without making any pixels counts as failed.
    if (!ok || IsEmpty()) {
        FreeImage();
        return FALSE;
    }
    return TRUE;
}

bool SECReadWholeFile(const char* fileName, std::vector<BYTE>& bytes, CString* pWhyNot)
{
    bytes.clear();
    CString why;
    SECPictureFile file;
    // The reason is handed out only on failure; on success *pWhyNot is left alone.
    if (file.Open(fileName, why) && file.ReadWhole(bytes, SECImage::kMaxFileBytes, why))
        return true;
    if (pWhyNot)
        *pWhyNot = why;
    return false;
}

BOOL SECImage::LoadImage(LPCTSTR fileName)
{
    FreeImage();
    SECPictureFile file;
    CString why;
    // file has to live until the load returns, because the pixels are read through its Reader. The
    // reason for a failed opening is dropped.
    return file.Open(fileName, why) && LoadImage(file.Reader(), file.Size());
}

BOOL SECImage::LoadImage(const SECReadAt& read, uint64_t size)
{
    FreeImage();
    if (size == 0)
        return FALSE;
    BOOL ok = FALSE;
    try {
        ok = DoLoadFile(read, size);
    } catch (const std::bad_alloc&) {
        ok = FALSE;
    }
    if (!ok || IsEmpty()) {
        FreeImage();
        return FALSE;
    }
    return TRUE;
}

// The fallback for formats that do not read in pieces: the whole file is taken into memory and
// passed to the in-memory load, which also sets m_fileBytesHeld. The limit is tested before the
// buffer is made, and a refusal is noted as concerning the whole file.
BOOL SECImage::DoLoadFile(const SECReadAt& read, uint64_t size)
{
    if (size > kMaxWholeFileBytes) {
        NoteRefusedMemory(size, true);
        return FALSE;
    }
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    return read(0, bytes.data(), bytes.size()) && LoadImage(bytes.data(), bytes.size());
}

BOOL SECImage::CanSave(DWORD, DWORD) const { return TRUE; }

// Appends to out. On failure out is cut back to its former length, so bytes the caller already had
// there survive and no partial picture follows them.
BOOL SECImage::SaveImage(std::vector<BYTE>& out) const
{
    if (IsEmpty() || !CanSave(GetWidth(), GetHeight()))
        return FALSE;
    size_t before = out.size();
    BOOL ok = FALSE;
    try {
        ok = DoSaveImage(out);
    } catch (const std::bad_alloc&) {
        ok = FALSE;
    }
    if (!ok)
        out.resize(before);
    return ok;
}

// The fallback encodes the whole picture in memory first, so an encoding failure writes nothing to
// the stream.
BOOL SECImage::DoSaveFile(FILE* file) const
{
    std::vector<BYTE> bytes;
    if (!SaveImage(bytes))
        return FALSE;
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// Null means that the format has no row writer, and WriteRows then fails.
std::unique_ptr<SECRowWriter> SECImage::BeginRows(FILE*, DWORD, DWORD) const { return nullptr; }

// Feeds the writer one 24-bit row at a time, so other depths need only a single converted row in
// memory, and rows already at 24 bits are passed without copying.
BOOL SECImage::WriteRows(FILE* file) const
{
    std::unique_ptr<SECRowWriter> writer = BeginRows(file, GetWidth(), GetHeight());
    if (!writer)
        return FALSE;
    const DWORD height = GetHeight();
    std::vector<BYTE> row(DibRowBytes(LONG(GetWidth()), 24));
    for (DWORD i = 0; i < height; ++i) {
        // For a height of 3, a bottom-up writer receives rows 2, 1, 0.
        const DWORD y = writer->IsBottomUp() ? height - 1 - i : i;
        const BYTE* pixels = GetRow(y);
        if (GetBitCount() != 24) {
            CopyRowAs(y, row.data(), 3);
            pixels = row.data();
        }
        if (!writer->WriteRows(pixels, 1))
            return FALSE;
    }
    return writer->Finish();
}

// The stream stays open and belongs to the caller; after a failure it may already hold part of the
// picture.
BOOL SECImage::SaveImage(FILE* file) const
{
    if (!file || IsEmpty() || !CanSave(GetWidth(), GetHeight()))
        return FALSE;
    try {
        return DoSaveFile(file);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

namespace {

constexpr int kPictureNotMade = -1;

// Writes the picture to the file through a file that replaces it: 0 when it holds the picture; else the
// system's error number, or kPictureNotMade when the picture itself could not be made.
int SaveReplacing(const SECImage& picture, LPCTSTR fileName)
{
    CReplacingFile file(fileName);
    if (!file.IsValid())
        return file.GetError();
    FILE* stream = OpenStream(file.GetDescriptor(), "wb");
    if (!stream)
        return errno;
    const BOOL bSaved = picture.SaveImage(stream);
    int error = std::ferror(stream) ? errno : 0;
    // fclose writes out what is still buffered, so a full disk may show only here. The earlier
    // error is kept if there was one.
    if (std::fclose(stream) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return error;
    // Tested after the system's errors, so that a failed write is reported by its number and not
    // as a picture that could not be made.
    if (!bSaved)
        return kPictureNotMade;
    // Reached only after the stream has been written and closed without error, so an incomplete
    // picture is not committed.
    return file.Commit() ? 0 : file.GetError();
}

} // namespace

// A *pError of 0 does not mean success: it is also 0 when the picture is empty, too large for the
// format or could not be encoded. Check the return value first.
BOOL SECImage::SaveImage(LPCTSTR fileName, int* pError) const
{
    const int error
        = fileName && !IsEmpty() && CanSave(GetWidth(), GetHeight()) ? SaveReplacing(*this, fileName) : kPictureNotMade;
    if (pError)
        *pError = error == kPictureNotMade ? 0 : error;
    return error == 0;
}
