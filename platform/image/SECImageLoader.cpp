/*
 * Recognises a picture by its first bytes, decodes it with the matching reader and moves the
 * result into the caller's image, whatever class that image has. The loading functions all end in
 * LoadAny, which picks the format, and LoadAs, which runs the reader on bytes in memory or on an
 * open file. Readers leave their reasons for refusing a picture in notes kept per thread, which
 * SECWhyNoPicture turns into a sentence. Those notes outlive a load: only loading by file name
 * clears them first, so other callers who want a reason call SECImage::ForgetRefusals beforehand.
 */
#include "platform/image/SECImageLoader.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECFreeImage.h"
#include "platform/image/SECGif.h"
#include "platform/image/SECIcon.h"
#include "platform/image/SECJpeg.h"
#include "platform/image/SECPcx.h"
#include "platform/image/SECPictureFile.h"
#include "platform/image/SECPng.h"
#include "platform/image/SECTarga.h"
#include "platform/image/SECTiff.h"
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The length is passed in because some signatures contain zero bytes, where strlen would stop
// short. Size is tested first, so a short file is never read past its end.
bool StartsWith(const BYTE* data, size_t size, const char* magic, size_t length)
{
    return size >= length && std::memcmp(data, magic, length) == 0;
}

// The byte after the digit must be white space or the start of a comment, which keeps ordinary
// text out: "P6" and a newline pass, "P65" does not.
bool IsPnm(const BYTE* data, size_t size)
{
    return size >= 3 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6'
        && (data[2] == ' ' || data[2] == '\t' || data[2] == '\r' || data[2] == '\n' || data[2] == '#');
}

// A whole 128-byte header must be there, but only its first four bytes are tested. That is weak
// evidence, so LoadAny allows for a wrong match.
bool IsPcx(const BYTE* data, size_t size)
{
    return size >= 128 && data[0] == 0x0A && data[1] <= 5 && data[2] <= 1
        && (data[3] == 1 || data[3] == 2 || data[3] == 4 || data[3] == 8);
}

// Pnm has no reader class and gives null here; LoadAs deals with it before asking.
std::unique_ptr<SECImage> ReaderFor(SECImageFormat format)
{
    switch (format) {
    case SECImageFormat::Bmp:
        return std::make_unique<SECDib>();
    case SECImageFormat::Jpeg:
        return std::make_unique<SECJpeg>();
    case SECImageFormat::Tiff:
        return std::make_unique<SECTiff>();
    case SECImageFormat::Pcx:
        return std::make_unique<SECPcx>();
    case SECImageFormat::Targa:
        return std::make_unique<SECTarga>();
    case SECImageFormat::Icon:
        return std::make_unique<SECIcon>();
    case SECImageFormat::Gif:
        return std::make_unique<SECGif>();
    case SECImageFormat::Png:
        return std::make_unique<SECPng>();
    default:
        return nullptr;
    }
}

// The picture's bytes: in memory, or in a file read by parts.
struct Source {
    const BYTE* data = nullptr;
    size_t size = 0;
    // When set, this is the source and data and size are not looked at.
    const SECPictureFile* file = nullptr;
};

// Decodes into a separate reader object, so image receives a picture only once the whole read has
// succeeded; Pnm alone is decoded straight into image.
BOOL LoadAs(SECImage& image, const Source& source, SECImageFormat format)
{
    if (format == SECImageFormat::Pnm) {
        // FreeImage reads it whole from memory.
        std::vector<BYTE> bytes;
        if (source.file && !source.file->ReadForDecoding(bytes))
            return FALSE;
        const BOOL ok = source.file ? SECDecodeWithFreeImage(image, bytes.data(), bytes.size(), SECFreeImageFormat::Pnm)
                                    : SECDecodeWithFreeImage(image, source.data, source.size, SECFreeImageFormat::Pnm);
        // Drops whatever a failed decoding may have left, so that failure means an empty image
        // here too.
        if (!ok)
            image.FreeImage();
        return ok;
    }
    std::unique_ptr<SECImage> reader = ReaderFor(format);
    if (!reader)
        return FALSE;
    // The reader does the reducing, not image, so it needs the caller's limits before it loads;
    // otherwise the picture would be kept at full size.
    reader->SetFitBox(image.GetFitWidth(), image.GetFitHeight());
    reader->SetMostPixels(image.GetMostPixels());
    if (!(source.file ? reader->LoadImage(source.file->Reader(), source.file->Size())
                      : reader->LoadImage(source.data, source.size)))
        return FALSE;
    image.TakeImage(*reader);
    return TRUE;
}

// The prefix serves only to recognise the format: it is all the data for a picture in memory, but
// just the opening bytes for a file.
BOOL LoadAny(SECImage& image, const Source& source, const BYTE* prefix, size_t prefixSize, BOOL useFreeImage,
    SECImageFormat* format)
{
    if (format)
        *format = SECImageFormat::Unknown;
    image.FreeImage();
    SECImageFormat found = SECSniffImageFormat(prefix, prefixSize);
    bool freeImageFormat = found == SECImageFormat::Gif || found == SECImageFormat::Pnm;
    // Without useFreeImage a GIF is turned down as well, although ReaderFor has a class for it.
    if (found == SECImageFormat::Unknown || (freeImageFormat && !useFreeImage))
        return FALSE;
    BOOL ok = LoadAs(image, source, found);
    // A Targa file whose ID length is 10 looks like a PCX file at first.
    if (!ok && found == SECImageFormat::Pcx && SECTarga::IsTargaHeader(prefix, prefixSize)) {
        // This is the only second attempt; any other failed read is final and its file goes to no
        // other reader. Starting over works because Source names the bytes or the file and keeps
        // no read position.
        found = SECImageFormat::Targa;
        ok = LoadAs(image, source, found);
    }
    if (ok && format)
        *format = found;
    return ok;
}

} // namespace

// The order matters: fixed signatures come first and the looser header tests after them. Moving
// Targa ahead of PCX would change which reader gets a file that passes both tests.
SECImageFormat SECSniffImageFormat(const BYTE* data, size_t size)
{
    if (!data)
        return SECImageFormat::Unknown;
    if (StartsWith(data, size, "BM", 2))
        return SECImageFormat::Bmp;
    if (StartsWith(data, size, "\xFF\xD8\xFF", 3))
        return SECImageFormat::Jpeg;
    if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6))
        return SECImageFormat::Gif;
    // Both byte orders of classic TIFF (version 42, '*') and of BigTIFF (version 43, '+').
    if (StartsWith(data, size, "II*\0", 4) || StartsWith(data, size, "MM\0*", 4) || StartsWith(data, size, "II+\0", 4)
        || StartsWith(data, size, "MM\0+", 4))
        return SECImageFormat::Tiff;
    if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8))
        return SECImageFormat::Png;
    if (SECIcon::IsIconHeader(data, size))
        return SECImageFormat::Icon;
    if (IsPcx(data, size))
        return SECImageFormat::Pcx;
    if (IsPnm(data, size))
        return SECImageFormat::Pnm;
    if (SECTarga::IsTargaHeader(data, size))
        return SECImageFormat::Targa;
    return SECImageFormat::Unknown;
}

BOOL SECLoadAnyImage(SECImage& image, const BYTE* data, size_t size, BOOL useFreeImage, SECImageFormat* format)
{
    return LoadAny(image, Source { data, size, nullptr }, data, size, useFreeImage, format);
}

BOOL SECLoadAnyImage(SECImage& image, LPCTSTR fileName, BOOL useFreeImage, SECImageFormat* format, CString* pWhyNot)
{
    if (format)
        *format = SECImageFormat::Unknown;
    // Done here as well as in LoadAny, which is not reached when the file cannot be opened.
    image.FreeImage();
    // Otherwise a note from an earlier picture on this thread could be given as the reason for
    // this failure.
    SECImage::ForgetRefusals();
    SECPictureFile file;
    CString why;
    if (!file.Open(fileName, why)) {
        if (pWhyNot)
            *pWhyNot = why;
        return FALSE;
    }
    if (SECLoadAnyImage(image, file, useFreeImage, format))
        return TRUE;
    if (pWhyNot)
        *pWhyNot = SECWhyNoPicture();
    return FALSE;
}

BOOL SECLoadAnyImage(SECImage& image, const SECPictureFile& file, BOOL useFreeImage, SECImageFormat* format)
{
    return LoadAny(image, Source { nullptr, 0, &file }, file.Prefix().data(), file.Prefix().size(), useFreeImage, format);
}

CString SECWhyNoPicture()
{
    CString why;
    uint64_t width = 0, height = 0, amount = 0;
    bool whole = false;
    // The first note found decides the sentence, so a JPEG refused for its scans is reported as
    // that even if a size was noted too.
    if (SECImage::WasRefusedForScans()) {
        why.Format("it is a JPEG picture of more than %d scans, more than encoders make", SECJpeg::kMaxScans);
    } else if (SECImage::GetRefusedScanWork(amount)) {
        why.Format("it is a JPEG picture whose scans pass over %llu blocks, more than the %llu a picture's may",
            static_cast<unsigned long long>(amount), static_cast<unsigned long long>(SECJpeg::kMaxScanBlocks));
    } else if (SECImage::GetRefusedSize(width, height)) {
        // The casts make each argument match its format specifier, since uint64_t and DWORD differ
        // in underlying type between platforms. A noted size of 40000 x 100 is reported with the
        // limit of 30000 a side.
        why.Format("it is a picture of %llu x %llu pixels: a picture may have at most %lu pixels a side and %zu "
                   "bytes of pixels",
            static_cast<unsigned long long>(width), static_cast<unsigned long long>(height),
            static_cast<unsigned long>(SECImage::kMaxDimension), SECImage::kMaxPixelBytes);
    } else if (SECImage::GetRefusedMemory(amount, whole)) {
        // The two limits differ: 134217728 bytes for a file read whole, 201326592 for decoding
        // together with its file.
        if (whole)
            why.Format("it is a file of %llu bytes in a format read whole, which may have at most %zu",
                static_cast<unsigned long long>(amount), SECImage::kMaxWholeFileBytes);
        else
            why.Format("decoding it would take %llu bytes of memory besides its file, and a picture's decoding may "
                       "take at most %zu with its file",
                static_cast<unsigned long long>(amount), SECImage::kMaxDecodingBytes);
    } else {
        why = "it is not a picture the program reads";
    }
    // Added to whichever reason was chosen, including the general one, where it may be the only
    // detail the user gets.
    const CString said = SECImage::GetLibraryMessage();
    return said.IsEmpty() ? why : why + " (" + said + ")";
}
