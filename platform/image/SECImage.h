#pragma once
// The picture library's image: an uncompressed device-independent bitmap (1, 4, 8, 24 or 32 bits per
// pixel, rows stored bottom-up and padded to four bytes, with a colour table for 8 bits or fewer) and
// the loading and saving that each file format class (SECDib, SECJpeg, SECPcx ...) supplies.
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/gdi/DibTypes.h"
#include "platform/image/SECPixelBuffer.h"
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

    SECImage();
    virtual ~SECImage();
    SECImage(const SECImage&) = default;
    SECImage& operator=(const SECImage&) = default;

    // Reads a picture in this class's format; on failure the image is left empty and FALSE returned.
    BOOL LoadImage(LPCTSTR fileName);
    BOOL LoadImage(const BYTE* data, size_t size);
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
    // Scales the picture down, once, to the largest size that fits within width x height with its
    // proportions kept (at least a pixel each way), smoothly; 24 or 32 bits afterwards. A picture that
    // fits already, or an empty box, leaves it as it is.
    BOOL ShrinkToFit(DWORD width, DWORD height);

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
    // than encoders make (SECJpeg::kMaxScans): no other reader is to be given that file.
    static bool WasRefusedForScans();
    static void NoteRefusedForScans();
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
};
