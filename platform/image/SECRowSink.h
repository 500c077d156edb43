#pragma once
// The picture a reader decodes, handed over row by row as the file gives them, so that a picture shown
// smaller than it is never needs to be held whole. A picture that keeps its own size gets its rows at
// the reader's depth (1, 4, 8, 24 or 32 bits), as they come. One reduced to a smaller size is averaged
// as its rows come: each new pixel the mean of the area of the old picture it covers, every old pixel
// weighed by how much of it falls there; it is 24-bit (32-bit from a 32-bit one, alpha averaged too)
// and only one row of the old picture and two of the new are held meanwhile. A small picture (at most
// kScaledWholeBytes at its own depth) is held whole and then scaled once by Qt's smooth scaling, as all
// pictures were before they were reduced as they were read, so that such a picture keeps its look to
// the pixel. Last, the picture is turned as its orientation says.
#include "platform/image/SECImage.h"
#include <cstdint>
#include <vector>

class SECRowSink {
public:
    static constexpr uint64_t kScaledWholeBytes = uint64_t(1) << 20;

    // The picture it fills: emptied now, made in Begin.
    explicit SECRowSink(SECImage& picture);
    SECRowSink(const SECRowSink&) = delete;
    SECRowSink& operator=(const SECRowSink&) = delete;

    // How the rows the reader gives stand (1 to 8, as EXIF and TIFF count orientations: 1 as they
    // are, 6 turned a quarter to the left, so that it shows turned to the right); any other value as 1.
    void SetOrientation(int orientation);

    // The fewest bits a pixel of the file takes, where the reader gives its rows deeper (a TIFF's grey
    // rows come as colour ones): the picture limits count the file's pixels at those, the picture kept
    // at its own depth.
    void SetFileDepth(WORD bitCount) { m_fileBitCount = bitCount; }

    // The size a picture of width x height rows as given is kept at, as given (before it is turned): the
    // largest within the picture's fit (SECImage::SetFitBox), turned as the orientation says.
    void TargetSize(uint64_t width, uint64_t height, DWORD& targetWidth, DWORD& targetHeight) const;
    // Starts a picture of width x height pixels of the depth, given from its top row down or from its
    // bottom row up, to be kept at targetWidth x targetHeight (at most its own size). FALSE when the size
    // is beyond the picture limits (noted as refused for it), the depth is none of the five, or memory
    // runs out.
    BOOL Begin(uint64_t width, uint64_t height, WORD bitCount, bool bottomUp, DWORD targetWidth, DWORD targetHeight);
    // The same at TargetSize.
    BOOL Begin(uint64_t width, uint64_t height, WORD bitCount, bool bottomUp = false);
    // The colour table of a picture of 8 bits or fewer, for the reader to fill before the first row.
    RGBQUAD* GetColorTable() { return m_reducing ? m_colors : m_picture.GetColorTable(); }
    void SetResolution(LONG xPelsPerMeter, LONG yPelsPerMeter);

    // The next row, in the order begun, zeroed, for the reader to fill (DibRowBytes(width, depth)
    // bytes); the row asked for before is taken as it is now.
    BYTE* NextRow();
    // Takes the last row, and rows of zeros for any never asked for, and turns the picture.
    BOOL Finish();

private:
    // The size a picture of width x height takes within the box, its proportions kept (at least a
    // pixel each way), and then within mostPixels: its own size when it fits already. A box of no size,
    // or no limit of pixels (0), leaves the picture's size as it is.
    static void FitSize(uint64_t width, uint64_t height, DWORD boxWidth, DWORD boxHeight, uint64_t mostPixels,
        DWORD& fitWidth, DWORD& fitHeight);
    // Whether the orientation puts the rows' width upright (5 to 8).
    bool IsTransposed() const { return m_orientation >= 5; }
    void TakeRow();
    // Adds the old pixel x of channels (blue, green, red, alpha) to the sums of the new columns it falls in.
    void AddPixel(uint64_t x, const BYTE* color, int channels);
    template <int Channels, class Pixel>
    void AddColumns(const Pixel& pixel);
    void AddToColumns(const BYTE* row);
    void WriteOutputRow();

    SECImage& m_picture;
    int m_orientation = 1;
    bool m_reducing = false;
    bool m_scaleWhole = false;
    DWORD m_scaledWidth = 0;
    DWORD m_scaledHeight = 0;
    bool m_bottomUp = false;
    WORD m_bitCount = 0;
    WORD m_fileBitCount = 0;
    uint64_t m_width = 0;
    uint64_t m_height = 0;
    DWORD m_outWidth = 0;
    DWORD m_outHeight = 0;
    uint64_t m_rowsAsked = 0; // rows handed to the reader so far
    bool m_rowPending = false;
    BYTE* m_row = nullptr;

    // While reducing: the row the reader fills, the colour table, where each old column falls among
    // the new ones, the weighed sums of the current old row by new column, and those of the two new
    // rows it may fall in (channels blue, green, red, alpha).
    std::vector<BYTE> m_rowBuffer;
    RGBQUAD m_colors[256] {};
    std::vector<uint32_t> m_column; // first new column of each old one
    std::vector<uint32_t> m_split; // its weight in that column; the rest (m_outWidth - it) in the next
    std::vector<uint64_t> m_columnStart; // the first old column in each new one, and the width last
    std::vector<uint64_t> m_rowSums;
    std::vector<uint64_t> m_outSums[2];
    uint64_t m_outRow = 0; // the new row m_outSums[0] is for, counted in the order the rows come
};
