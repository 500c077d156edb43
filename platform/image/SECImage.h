#pragma once
// The picture library's image: an uncompressed device-independent bitmap (1, 4, 8, 24 or 32 bits per
// pixel, rows stored bottom-up and padded to four bytes, with a colour table for 8 bits or fewer) and
// the loading and saving that each file format class (SECDib, SECJpeg, SECPcx ...) supplies.
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/gdi/DibTypes.h"
#include "platform/image/SECPictureSize.h"
#include "platform/image/SECPixelBuffer.h"
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

class CBitmap;
class SECRowWriter;
class CDC;
class QImage;

class SECImage : public CObject {
    DECLARE_DYNAMIC(SECImage)

public:
    // Limits on what a picture file may ask for; files asking for more are refused before anything
    // is allocated. Pictures made by the program itself (Create) are bounded only by memory.
    static constexpr DWORD kMaxDimension = 30000;
    static constexpr size_t kMaxPixelBytes = size_t(1) << 30;
    // The largest picture file read: the most pixels a picture may have and room for its headers.
    static constexpr size_t kMaxFileBytes = kMaxPixelBytes + (size_t(1) << 20);
    // What reading a picture may hold at once, so that no picture file costs more than 256 MB: the
    // file, where its format is read whole rather than by parts (TIFF, PNG and uncompressed BMP are
    // read by parts), is at most kMaxWholeFileBytes; the file and what its decoder holds besides the
    // rows it hands on (a progressive JPEG's coefficients, a TIFF strip, an interlaced PNG, a picture
    // FreeImage decodes) at most kMaxDecodingBytes; and the picture kept, at most kMaxKeptPixels at
    // four bytes each where a caller asks for that limit (SetMostPixels).
    static constexpr size_t kMaxWholeFileBytes = size_t(128) << 20;
    static constexpr size_t kMaxDecodingBytes = size_t(192) << 20;
    static constexpr uint64_t kMaxKeptPixels = uint64_t(1) << 24;

    SECImage();
    virtual ~SECImage();
    SECImage(const SECImage&) = default;
    SECImage& operator=(const SECImage&) = default;

    // Reads a picture in this class's format; on failure the image is left empty and FALSE returned.
    // The file is read as SECPictureFile opens it.
    BOOL LoadImage(LPCTSTR fileName);
    BOOL LoadImage(const BYTE* data, size_t size);
    // Reads the picture from a file of size bytes, by parts where the format is read by parts, else
    // whole (at most kMaxWholeFileBytes, else refused and noted).
    BOOL LoadImage(const SECReadAt& read, uint64_t size);

    // A picture shown within a box much smaller than itself need not be kept whole: with a box set, a
    // larger picture is reduced as it is read to the largest size within the box, its proportions kept,
    // and with a limit of pixels set, to the largest within that too. A JPEG file is decoded at a
    // fraction of its size as far as that allows. No box (0 x 0) and no limit (0), the defaults, keep
    // its own size. A picture turned by its orientation fits the box as it is shown.
    void SetFitBox(DWORD width, DWORD height);
    void SetMostPixels(uint64_t pixels) { m_mostPixels = pixels; }
    DWORD GetFitWidth() const { return m_fitWidth; }
    DWORD GetFitHeight() const { return m_fitHeight; }
    uint64_t GetMostPixels() const { return m_mostPixels; }
    // Writes the picture in this class's format; FALSE for an empty image or a write error. The file is
    // written as every output is (CReplacingFile): a failure leaves the old file as it was, and only a
    // regular file that is not write-protected is replaced. pError, when given, gets the system's error
    // number of a failure (0 when the picture itself could not be made).
    BOOL SaveImage(LPCTSTR fileName, int* pError = nullptr) const;
    BOOL SaveImage(std::vector<BYTE>& out) const;
    // The same to a file open for writing, which stays open: closing it tells whether the last bytes
    // were written too.
    BOOL SaveImage(FILE* file) const;
    // Whether this format can hold a picture of the size: SaveImage refuses one it cannot, and a
    // caller can ask before it makes one. Any size by default.
    virtual BOOL CanSave(DWORD width, DWORD height) const;
    // Whether the format writes its file row by row (BeginRows); one that needs the whole picture at
    // once (GIF, for its palette) does not.
    virtual bool CanWriteRows() const { return false; }
    // A writer of the format's file for a 24-bit picture of the size, with this picture's resolution
    // and the format's settings, that has written the file's header; null when the format cannot
    // write rows or the write failed. The file stays the caller's to close.
    virtual std::unique_ptr<SECRowWriter> BeginRows(FILE* file, DWORD width, DWORD height) const;

    // A new picture of the given size and depth, every pixel index 0 (black). Palette-based depths
    // get a grey ramp. FALSE for a bad depth or size, or when memory runs out.
    BOOL Create(DWORD width, DWORD height, WORD bitCount);
    // Copies the pixels and colour table of any picture (the format settings stay as they were).
    BOOL CopyImage(const SECImage* source);
    // Moves the pixels and colour table of another picture into this one, leaving it empty; for
    // pictures too large to have twice.
    void TakeImage(SECImage& source);
    // Drops the picture; the image is empty afterwards.
    BOOL FreeImage();
    BOOL IsEmpty() const { return m_bits.IsEmpty(); }

    DWORD GetWidth() const { return DWORD(m_info.header.biWidth); }
    DWORD GetHeight() const { return DWORD(m_info.header.biHeight); }
    WORD GetBitCount() const { return m_info.header.biBitCount; }
    // Entries of the colour table: 2, 16 or 256 for 1, 4 and 8 bits per pixel, else 0.
    int GetColorCount() const { return ColorCountFor(GetBitCount()); }
    RGBQUAD* GetColorTable() { return m_info.colors; }
    const RGBQUAD* GetColorTable() const { return m_info.colors; }
    // Copies up to GetColorCount() entries; the rest of the table is left as it was.
    void SetColorTable(const RGBQUAD* colors, int count);
    DWORD GetRowBytes() const { return DibRowBytes(m_info.header.biWidth, GetBitCount()); }

    // Header and colour table in one block, with the bits, as StretchDIBits takes them.
    const BITMAPINFO* GetBitmapInfo() const { return reinterpret_cast<const BITMAPINFO*>(&m_info); }
    const BITMAPINFOHEADER& GetInfoHeader() const { return m_info.header; }
    BYTE* GetBits() { return m_bits.Data(); }
    const BYTE* GetBits() const { return m_bits.Data(); }
    size_t GetBitsSize() const { return m_bits.Size(); }
    // The stored bytes of pixel row y, counted from the top of the picture.
    BYTE* GetRow(DWORD y) { return m_bits.Data() + size_t(GetHeight() - 1 - y) * GetRowBytes(); }
    const BYTE* GetRow(DWORD y) const { return m_bits.Data() + size_t(GetHeight() - 1 - y) * GetRowBytes(); }

    // The colour of a pixel (through the colour table for palette-based pictures); 0 outside.
    COLORREF GetPixel(DWORD x, DWORD y) const;
    // Sets a pixel of a 24- or 32-bit picture to a colour, or of a palette-based one to the index
    // given in the colour's low byte.
    void SetPixel(DWORD x, DWORD y, COLORREF color);
    int GetPixelIndex(DWORD x, DWORD y) const;

    // Resolution kept from a file or set by the program, in pixels per metre (0 = unspecified).
    void SetResolution(LONG xPelsPerMeter, LONG yPelsPerMeter);

    // Conversions between depths: 24 or 32 bits from any depth (colours through the table).
    BOOL ConvertToBitCount(WORD bitCount);
    // Whether a 32-bit picture carries alpha: the fourth byte of a pixel is reserved (0) in most
    // 32-bit pictures, so only a picture with some non-zero fourth byte is taken to have alpha.
    bool HasAlpha() const;

    // Qt images: 32-bit pictures keep their alpha; palette-based ones become indexed images.
    QImage ToQImage() const;
    BOOL FromQImage(const QImage& image);

    // Device bitmaps (every device here is true-colour, so the DC only stands for the device): the
    // picture from a bitmap as 24-bit pixels, and a new bitmap of the picture that the caller owns
    // (null for an empty picture).
    BOOL CreateFromBitmap(CBitmap* bitmap, CDC* dc);
    CBitmap* MakeBitmap(CDC* dc) const;

    static int ColorCountFor(WORD bitCount) { return bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0; }
    // Whether a file may ask for a picture of this size and depth (see the limits above).
    static bool IsSaneSize(uint64_t width, uint64_t height, WORD bitCount);
    // The size of the last picture that a reader on this thread refused for its size, so that the
    // caller can say so; false when none was refused since ForgetRefusals.
    static bool GetRefusedSize(uint64_t& width, uint64_t& height);
    static void NoteRefusedSize(uint64_t width, uint64_t height);
    // Whether the JPEG reader on this thread refused a file since ForgetRefusals for holding more scans
    // than encoders make (SECJpeg::kMaxScans), or scans that would take more work than a picture may
    // (SECJpeg::kMaxScanBlocks): no other reader is to be given that file.
    static bool WasRefusedForScans();
    static void NoteRefusedForScans();
    static bool GetRefusedScanWork(uint64_t& blocks);
    static void NoteRefusedScanWork(uint64_t blocks);
    // The memory a reader refused to take for a picture (its decoder's beyond kMaxDecodingBytes, or
    // the file's beyond kMaxWholeFileBytes, as whole says), so that the caller can say so; false when
    // none was refused.
    static bool GetRefusedMemory(uint64_t& bytes, bool& whole);
    static void NoteRefusedMemory(uint64_t bytes, bool whole = false);
    // What a library said while it read a picture on this thread, to go into the reason a picture is
    // refused for instead of onto standard error: its first error, else its first warning; empty when
    // it said nothing.
    static CString GetLibraryMessage();
    static void NoteLibraryMessage(const CString& text, bool error);
    static void ForgetRefusals();

protected:
    // The format's own reader and writer. The reader sees the whole file and must check every size
    // it reads against the bytes there; the writer appends the file's bytes to out.
    virtual BOOL DoLoadImage(const BYTE* data, size_t size) = 0;
    virtual BOOL DoSaveImage(std::vector<BYTE>& out) const = 0;
    // Writes the file's bytes to an open file; by default through DoSaveImage. A format whose
    // file holds the pixels as they are may write them directly, without a copy of the picture.
    virtual BOOL DoSaveFile(FILE* file) const;

    // Writes the picture through the format's row writer, rows of other depths as 24-bit ones.
    BOOL WriteRows(FILE* file) const;

    // The file as a reader that reads it by parts gets it; by default it is read whole and given to
    // DoLoadImage.
    virtual BOOL DoLoadFile(const SECReadAt& read, uint64_t size);
    // What the decoder may hold besides the file the reading holds (kMaxDecodingBytes less it).
    size_t DecodingBytesLeft() const { return kMaxDecodingBytes - std::min(m_fileBytesHeld, kMaxDecodingBytes); }

    // Allocation for readers: like Create, but refuses sizes beyond the limits. No grey ramp.
    BOOL CreateForReading(uint64_t width, uint64_t height, WORD bitCount);

private:
    struct Info {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    };
    BOOL Allocate(DWORD width, DWORD height, WORD bitCount);
    // Row y's pixels as blue, green, red (and a zero byte when step is 4), whatever the depth.
    void CopyRowAs(DWORD y, BYTE* dst, int step) const;

    Info m_info;
    SECPixelBuffer m_bits;
    DWORD m_fitWidth = 0;
    DWORD m_fitHeight = 0;
    uint64_t m_mostPixels = 0;
    size_t m_fileBytesHeld = 0;
};
