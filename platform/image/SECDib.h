#pragma once
// The Windows BMP format. A picture is written as a complete BMP file image: the 14-byte file header,
// a 40-byte BITMAPINFOHEADER, the full colour table (2, 16 or 256 entries for 1, 4 and 8 bits per
// pixel, none otherwise; biClrUsed 0) and the rows bottom-up, each padded to four bytes. Reading also
// takes the OS/2 12-byte header, the larger V4/V5 headers, top-down rows, 16-bit pixels, bit-field
// masks and RLE4/RLE8 compression; 16-bit and bit-field pictures become 24- or 32-bit ones. A picture
// larger than its fit (SECImage::SetFitBox) is reduced as its rows are read.
#include "platform/image/SECImage.h"
#include <functional>

// A sequential source of bytes (a file or an archive): answers how many bytes it delivered.
using SECReadFunction = std::function<size_t(void* buffer, size_t count)>;
// A sequential sink of bytes; it reports its own errors (an archive throws).
using SECWriteFunction = std::function<void(const void* data, size_t count)>;

class SECDib : public SECImage {
    DECLARE_DYNAMIC(SECDib)

public:
    // Reads a BMP file image from a stream positioned at its file header, as a chart file stores
    // it: the file header, (bfOffBits - 14) bytes of header and colour table, then the rows. Only
    // uncompressed images; bytes are read as they arrive, so a lying header cannot make it
    // allocate more than the stream holds.
    BOOL ReadBmpImage(const SECReadFunction& read);
    // Writes the BMP file image described above; FALSE for an empty picture.
    BOOL WriteBmpImage(const SECWriteFunction& write) const;

    // Reads a packed DIB, as a bitmap resource or the clipboard holds it: the info header, the
    // colour table (or bit-field masks) and the bits, without a file header.
    BOOL LoadPackedDib(const BYTE* data, size_t size);

    bool CanWriteRows() const override { return true; }
    std::unique_ptr<SECRowWriter> BeginRows(FILE* file, DWORD width, DWORD height) const override;

protected:
    BOOL DoLoadImage(const BYTE* data, size_t size) override;
    // An uncompressed file's rows are read one by one; a run-length-encoded file is read whole.
    BOOL DoLoadFile(const SECReadAt& read, uint64_t size) override;
    BOOL DoSaveImage(std::vector<BYTE>& out) const override;
    BOOL DoSaveFile(FILE* file) const override;

private:
    void WriteHeaders(std::vector<BYTE>& out) const;
    // Parses an info header, colour table and bits; bitsOffset is where the bits start, counted
    // from the info header, or SIZE_MAX for a packed DIB (bits right after the colour table).
    BOOL ParseDib(const BYTE* data, size_t size, size_t bitsOffset);
};
