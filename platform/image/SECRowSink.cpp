#include "platform/image/SECRowSink.h"
#include <QImage>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

namespace {

bool IsDepth(WORD bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

// The picture as its orientation shows it: every pixel where the orientation puts the stored one.
BOOL Turn(SECImage& picture, int orientation)
{
    struct Holder : SECImage {
        BOOL DoLoadImage(const BYTE*, size_t) override { return FALSE; }
        BOOL DoSaveImage(std::vector<BYTE>&) const override { return FALSE; }
    } stored;
    stored.TakeImage(picture);
    const DWORD width = stored.GetWidth(), height = stored.GetHeight();
    const bool transposed = orientation >= 5;
    const DWORD shownWidth = transposed ? height : width, shownHeight = transposed ? width : height;
    const WORD bits = stored.GetBitCount();
    if (!picture.Create(shownWidth, shownHeight, bits))
        return FALSE;
    picture.SetColorTable(stored.GetColorTable(), stored.GetColorCount());
    const BITMAPINFOHEADER& info = stored.GetInfoHeader();
    if (transposed)
        picture.SetResolution(info.biYPelsPerMeter, info.biXPelsPerMeter);
    else
        picture.SetResolution(info.biXPelsPerMeter, info.biYPelsPerMeter);
    const size_t pixelBytes = bits / 8;
    for (DWORD y = 0; y < shownHeight; ++y) {
        BYTE* row = picture.GetRow(y);
        for (DWORD x = 0; x < shownWidth; ++x) {
            // Where the stored picture keeps the pixel shown at (x, y).
            DWORD sx = x, sy = y;
            switch (orientation) {
            case 2: sx = width - 1 - x; break;
            case 3: sx = width - 1 - x; sy = height - 1 - y; break;
            case 4: sy = height - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = height - 1 - x; break;
            case 7: sx = width - 1 - y; sy = height - 1 - x; break;
            case 8: sx = width - 1 - y; sy = x; break;
            default: break;
            }
            if (bits <= 8)
                picture.SetPixel(x, y, COLORREF(stored.GetPixelIndex(sx, sy)));
            else
                std::memcpy(row + x * pixelBytes, stored.GetRow(sy) + sx * pixelBytes, pixelBytes);
        }
    }
    return TRUE;
}

// The pixels of value 1 among pixels [from, to) of a row of one bit a pixel, the first in a byte's
// highest bit.
uint64_t CountOnes(const BYTE* row, uint64_t from, uint64_t to)
{
    uint64_t ones = 0;
    for (; from < to && from % 8 != 0; ++from)
        ones += (row[from / 8] >> (7 - from % 8)) & 1;
    for (; from + 64 <= to; from += 64) {
        uint64_t word;
        std::memcpy(&word, row + from / 8, sizeof(word));
        ones += uint64_t(std::popcount(word));
    }
    for (; from + 8 <= to; from += 8)
        ones += uint64_t(std::popcount(unsigned(row[from / 8])));
    for (; from < to; ++from)
        ones += (row[from / 8] >> (7 - from % 8)) & 1;
    return ones;
}

} // namespace

SECRowSink::SECRowSink(SECImage& picture)
    : m_picture(picture)
{
    m_picture.FreeImage();
}

void SECRowSink::SetOrientation(int orientation) { m_orientation = orientation >= 1 && orientation <= 8 ? orientation : 1; }

void SECRowSink::FitSize(uint64_t width, uint64_t height, DWORD boxWidth, DWORD boxHeight, uint64_t mostPixels,
    DWORD& fitWidth, DWORD& fitHeight)
{
    double w = double(width), h = double(height);
    if (boxWidth > 0 && boxHeight > 0 && (width > boxWidth || height > boxHeight)) {
        const double ratio = std::min(boxWidth / w, boxHeight / h);
        w = std::max(1.0, double(std::lround(w * ratio)));
        h = std::max(1.0, double(std::lround(h * ratio)));
    }
    if (mostPixels > 0 && w * h > double(mostPixels)) {
        const double ratio = std::sqrt(double(mostPixels) / (w * h));
        w = std::max(1.0, std::floor(w * ratio));
        h = std::max(1.0, std::floor(h * ratio));
    }
    fitWidth = DWORD(std::min(w, double(width)));
    fitHeight = DWORD(std::min(h, double(height)));
}

void SECRowSink::TargetSize(uint64_t width, uint64_t height, DWORD& targetWidth, DWORD& targetHeight) const
{
    // The box holds the picture as it is shown.
    if (IsTransposed())
        FitSize(height, width, m_picture.GetFitWidth(), m_picture.GetFitHeight(), m_picture.GetMostPixels(),
            targetHeight, targetWidth);
    else
        FitSize(width, height, m_picture.GetFitWidth(), m_picture.GetFitHeight(), m_picture.GetMostPixels(),
            targetWidth, targetHeight);
}

BOOL SECRowSink::Begin(uint64_t width, uint64_t height, WORD bitCount, bool bottomUp)
{
    DWORD targetWidth = 0, targetHeight = 0;
    TargetSize(width, height, targetWidth, targetHeight);
    return Begin(width, height, bitCount, bottomUp, targetWidth, targetHeight);
}

BOOL SECRowSink::Begin(
    uint64_t width, uint64_t height, WORD bitCount, bool bottomUp, DWORD targetWidth, DWORD targetHeight)
{
    m_picture.FreeImage();
    if (!IsDepth(bitCount))
        return FALSE;
    const WORD fileBits = m_fileBitCount && m_fileBitCount < bitCount ? m_fileBitCount : bitCount;
    if (!SECImage::IsSaneSize(width, height, fileBits)) {
        if (width != 0 && height != 0)
            SECImage::NoteRefusedSize(width, height);
        return FALSE;
    }
    m_width = width;
    m_height = height;
    m_bitCount = bitCount;
    m_bottomUp = bottomUp;
    m_rowsAsked = 0;
    m_rowPending = false;
    const bool smaller = targetWidth > 0 && targetHeight > 0 && (targetWidth < width || targetHeight < height);
    m_scaleWhole = smaller && uint64_t(DibRowBytes(LONG(width), bitCount)) * height <= kScaledWholeBytes;
    m_reducing = smaller && !m_scaleWhole;
    m_scaledWidth = targetWidth;
    m_scaledHeight = targetHeight;
    if (!m_reducing) {
        m_outWidth = DWORD(width);
        m_outHeight = DWORD(height);
        if (!SECImage::IsSaneSize(width, height, bitCount)) {
            SECImage::NoteRefusedSize(width, height);
            return FALSE;
        }
        if (!m_picture.Create(m_outWidth, m_outHeight, bitCount))
            return FALSE;
        // The reader gives the colours; those it leaves out are black.
        std::memset(m_picture.GetColorTable(), 0, sizeof(RGBQUAD) * size_t(m_picture.GetColorCount()));
        return TRUE;
    }
    m_outWidth = std::min<DWORD>(targetWidth, DWORD(width));
    m_outHeight = std::min<DWORD>(targetHeight, DWORD(height));
    if (!m_picture.Create(m_outWidth, m_outHeight, bitCount == 32 ? 32 : 24))
        return FALSE;
    try {
        m_rowBuffer.assign(DibRowBytes(LONG(width), bitCount), 0);
        m_column.resize(size_t(width));
        m_split.resize(size_t(width));
        m_rowSums.assign(size_t(m_outWidth) * 4, 0);
        for (auto& sums : m_outSums)
            sums.assign(size_t(m_outWidth) * 4, 0);
    } catch (const std::bad_alloc&) {
        m_picture.FreeImage();
        return FALSE;
    }
    // Old column x spans [x, x + 1) of the old picture, [x * ow / w, (x + 1) * ow / w) of the new: weights
    // in units of 1 / w of a new column, so that each new column's weights add up to w.
    const uint64_t outWidth = m_outWidth;
    m_columnStart.assign(size_t(outWidth) + 1, width);
    for (uint64_t x = width; x-- > 0;) {
        const uint64_t from = x * outWidth, column = from / width, boundary = (column + 1) * width;
        m_column[x] = uint32_t(column);
        m_split[x] = uint32_t(std::min(outWidth, boundary - from));
        m_columnStart[size_t(column)] = x;
    }
    m_outRow = 0;
    std::memset(m_colors, 0, sizeof(m_colors));
    return TRUE;
}

void SECRowSink::SetResolution(LONG xPelsPerMeter, LONG yPelsPerMeter)
{
    m_picture.SetResolution(xPelsPerMeter, yPelsPerMeter);
}

BYTE* SECRowSink::NextRow()
{
    if (m_rowPending)
        TakeRow();
    if (m_rowsAsked >= m_height)
        return nullptr;
    const uint64_t index = m_rowsAsked++;
    m_rowPending = true;
    if (!m_reducing)
        return m_row = m_picture.GetRow(DWORD(m_bottomUp ? m_height - 1 - index : index));
    std::fill(m_rowBuffer.begin(), m_rowBuffer.end(), BYTE(0));
    return m_row = m_rowBuffer.data();
}

void SECRowSink::AddPixel(uint64_t x, const BYTE* c, int channels)
{
    const uint32_t split = m_split[x];
    uint64_t* sums = &m_rowSums[size_t(m_column[x]) * 4];
    for (int k = 0; k < channels; ++k)
        sums[k] += uint64_t(c[k]) * split;
    if (split < m_outWidth)
        for (int k = 0; k < channels; ++k)
            sums[4 + k] += uint64_t(c[k]) * (m_outWidth - split);
}

template <int Channels, class Pixel>
void SECRowSink::AddColumns(const Pixel& pixel)
{
    // The pixels wholly in a new column are summed as they are and weighed once; only a pixel that falls in
    // two columns is weighed on its own.
    for (uint32_t column = 0; column < m_outWidth; ++column) {
        const uint64_t from = m_columnStart[column];
        uint64_t to = m_columnStart[column + 1];
        if (to > from && m_split[to - 1] < m_outWidth) {
            --to;
            AddPixel(to, pixel(to), Channels);
        }
        uint64_t whole[Channels] = {};
        for (uint64_t x = from; x < to; ++x) {
            const BYTE* c = pixel(x);
            for (int k = 0; k < Channels; ++k)
                whole[k] += c[k];
        }
        uint64_t* sums = &m_rowSums[size_t(column) * 4];
        for (int k = 0; k < Channels; ++k)
            sums[k] += whole[k] * m_outWidth;
    }
}

void SECRowSink::AddToColumns(const BYTE* row)
{
    std::fill(m_rowSums.begin(), m_rowSums.end(), uint64_t(0));
    // A colour of the table as blue, green and red bytes, as RGBQUAD holds them.
    const auto color = [this](unsigned index) { return reinterpret_cast<const BYTE*>(&m_colors[index]); };
    switch (m_bitCount) {
    case 1: {
        // Pixels of one bit are counted a new column at a time, eight bytes at once: those of a column are
        // all of its colour 1 or its colour 0. Only a pixel that falls in two columns is added on its own.
        for (uint32_t column = 0; column < m_outWidth; ++column) {
            const uint64_t from = m_columnStart[column];
            uint64_t to = m_columnStart[column + 1];
            if (to > from && m_split[to - 1] < m_outWidth) {
                --to;
                AddPixel(to, color((row[to / 8] >> (7 - to % 8)) & 1), 3);
            }
            const uint64_t ones = CountOnes(row, from, to), zeros = (to - from) - ones;
            uint64_t* sums = &m_rowSums[size_t(column) * 4];
            for (int k = 0; k < 3; ++k)
                sums[k] += (ones * color(1)[k] + zeros * color(0)[k]) * m_outWidth;
        }
        break;
    }
    case 4:
        AddColumns<3>([&](uint64_t x) { return color((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF); });
        break;
    case 8:
        AddColumns<3>([&](uint64_t x) { return color(row[x]); });
        break;
    case 24:
        AddColumns<3>([&](uint64_t x) { return row + 3 * x; });
        break;
    default:
        AddColumns<4>([&](uint64_t x) { return row + 4 * x; });
        break;
    }
}

void SECRowSink::WriteOutputRow()
{
    const uint64_t area = m_width * m_height;
    const DWORD y = DWORD(m_bottomUp ? m_outHeight - 1 - m_outRow : m_outRow);
    BYTE* out = m_picture.GetRow(y);
    const int step = m_bitCount == 32 ? 4 : 3;
    const std::vector<uint64_t>& sums = m_outSums[0];
    for (DWORD x = 0; x < m_outWidth; ++x)
        for (int k = 0; k < step; ++k)
            out[size_t(x) * step + k] = BYTE((sums[size_t(x) * 4 + k] + area / 2) / area);
    m_outSums[0].swap(m_outSums[1]);
    std::fill(m_outSums[1].begin(), m_outSums[1].end(), uint64_t(0));
    ++m_outRow;
}

void SECRowSink::TakeRow()
{
    m_rowPending = false;
    if (!m_reducing)
        return;
    // Old row i (in the order the rows come) spans [i * oh / h, (i + 1) * oh / h) of the new rows: its
    // weight in the first new row it falls in, the rest in the next.
    const uint64_t index = m_rowsAsked - 1, outHeight = m_outHeight;
    const uint64_t from = index * outHeight, outRow = from / m_height, boundary = (outRow + 1) * m_height;
    const uint64_t split = std::min(outHeight, boundary - from);
    while (m_outRow < outRow)
        WriteOutputRow();
    AddToColumns(m_row);
    std::vector<uint64_t>& first = m_outSums[0];
    std::vector<uint64_t>& next = m_outSums[1];
    for (size_t i = 0; i < m_rowSums.size(); ++i) {
        first[i] += m_rowSums[i] * split;
        if (split < outHeight)
            next[i] += m_rowSums[i] * (outHeight - split);
    }
}

BOOL SECRowSink::Finish()
{
    if (m_picture.IsEmpty())
        return FALSE;
    if (m_rowPending)
        TakeRow();
    if (m_reducing) {
        // Rows the file never gave are zeros, as a picture kept whole has them.
        while (m_rowsAsked < m_height) {
            NextRow();
            TakeRow();
        }
        while (m_outRow < m_outHeight)
            WriteOutputRow();
    }
    m_rowsAsked = m_height;
    if (m_scaleWhole) {
        // Qt's smooth scaling averages the pixels each new one covers where a picture shrinks to less
        // than half, and interpolates between neighbours where it shrinks less.
        const QImage scaled = m_picture.ToQImage().scaled(
            int(m_scaledWidth), int(m_scaledHeight), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (scaled.isNull() || !m_picture.FromQImage(scaled))
            return FALSE;
    }
    return m_orientation == 1 || Turn(m_picture, m_orientation);
}
