/*
 * Turns device-independent bitmaps in memory into 32-bit QImages: whole, cut to a part, or scaled
 * and mirrored for a destination. The image functions first open a DibRows, which validates the
 * header and then decodes rows on request, counted from the top whatever the stored order. Scaling
 * uses two Taps, one per axis, listing the source pixels that feed each destination pixel and
 * their weights. Failure comes back as 0, an invalid QSize or a null QImage.
 */
#include "platform/gdi/GdiDib.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Pictures larger than this many pixels are refused rather than allocated.
constexpr int64_t kMaxPixels = int64_t(1) << 28;

// biClrUsed 0 stands for the full table, 256 entries at 8 bits. A larger count than the depth can
// index is cut to that size.
int ColorCount(const BITMAPINFOHEADER& h)
{
    if (h.biBitCount <= 8)
        return h.biClrUsed ? int(std::min<DWORD>(h.biClrUsed, 1u << h.biBitCount)) : 1 << h.biBitCount;
    return 0; // true-colour DIBs carry no table we use
}

// Counts the zero bits below the mask. A zero mask gives 0; without that test the loop would not
// end.
int Shift(DWORD mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// Stretches a channel, already shifted down, to 0..255 with rounding: 16 under a five-bit mask
// gives (16 * 255 + 15) / 31 = 132. The product is 64-bit because a wide mask would overflow 32
// bits.
int Scale(DWORD value, DWORD mask)
{
    if (!mask)
        return 0;
    DWORD m = mask >> Shift(mask);
    return int((uint64_t(value) * 255 + m / 2) / m);
}

} // namespace

// Answers the bytes the header and its tables need, which may exceed available; the caller has to
// compare. An 8-bit DIB with a 40-byte header and biClrUsed 0 needs 40 + 256 * 4 = 1064.
size_t GdiDibInfoBytes(const BITMAPINFO* info, size_t available)
{
    if (!info || available < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER h;
    std::memcpy(&h, info, sizeof(h));
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > available)
        return 0;
    size_t n = h.biSize + size_t(ColorCount(h)) * sizeof(RGBQUAD);
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER))
        n += 3 * sizeof(DWORD);
    return n;
}

size_t GdiDibBitsBytes(const BITMAPINFOHEADER& h)
{
    int64_t width = h.biWidth;
    // Widened before negating, since the lowest LONG has no positive counterpart. The product of
    // two 32-bit sizes then fits in 64 bits as well.
    int64_t height = h.biHeight < 0 ? -int64_t(h.biHeight) : h.biHeight;
    if (width <= 0 || height <= 0 || width * height > kMaxPixels)
        return 0;
    return size_t(DibRowBytes(LONG(width), h.biBitCount)) * size_t(height);
}

namespace {

// The rows of a DIB as 32-bit pixels, its sizes checked once against the bytes given.
class DibRows {
public:
    // False when the DIB is malformed, truncated or of a kind not read.
    bool Open(const BITMAPINFO* info, size_t infoBytes, const void* bits, size_t bitsBytes, UINT usage)
    {
        size_t needInfo = GdiDibInfoBytes(info, infoBytes);
        if (!needInfo || needInfo > infoBytes || !bits || usage != DIB_RGB_COLORS)
            return false;
        std::memcpy(&m_header, info, sizeof(m_header));
        const WORD bpp = m_header.biBitCount;
        // Run-length compressed DIBs fail here. Read relies on this list, as its default case
        // takes any other depth for 32 bits.
        bool supported = (m_header.biCompression == BI_RGB && (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32))
            || (m_header.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32));
        size_t needBits = GdiDibBitsBytes(m_header);
        if (!supported || m_header.biPlanes != 1 || !needBits || needBits > bitsBytes)
            return false;

        const auto* base = reinterpret_cast<const uint8_t*>(info);
        m_table.resize(size_t(ColorCount(m_header)));
        for (size_t i = 0; i < m_table.size(); ++i) {
            const uint8_t* q = base + m_header.biSize + i * 4;
            // Table entries are stored blue, green, red, reserved, so red is the third byte.
            m_table[i] = qRgb(q[2], q[1], q[0]);
        }
        // 16-bit pixels keep the five-bit masks the member starts with.
        if (bpp == 32) {
            m_masks[0] = 0xFF0000;
            m_masks[1] = 0x00FF00;
            m_masks[2] = 0x0000FF;
        }
        if (m_header.biCompression == BI_BITFIELDS)
            std::memcpy(m_masks, base + m_header.biSize, sizeof(m_masks)); // within needInfo, checked above
        m_width = m_header.biWidth;
        // The pixel limit in GdiDibBitsBytes has already refused heights too large to negate.
        m_height = m_header.biHeight < 0 ? -m_header.biHeight : m_header.biHeight;
        m_stride = DibRowBytes(m_width, bpp);
        m_bits = static_cast<const uint8_t*>(bits);
        return true;
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Pixels x0 .. x0 + n - 1 of row y, counted from the top, into out.
    void Read(int y, int x0, int n, QRgb* out) const
    {
        // A positive height means bottom-up storage: with 3 rows, y 0 reads stored row 2. Neither
        // y nor the columns are checked, so callers must stay inside the picture.
        const uint8_t* row = m_bits + m_stride * size_t(m_header.biHeight > 0 ? m_height - 1 - y : y);
        for (int i = 0; i < n; ++i) {
            const int x = x0 + i;
            size_t index = 0;
            switch (m_header.biBitCount) {
            // The leftmost pixel sits in the highest bits: x 10 is byte 1 shifted right by 5. At 4
            // bits an even x takes the upper half of the byte.
            case 1: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
            case 4: index = (x % 2) ? row[x / 2] & 0xF : row[x / 2] >> 4; break;
            case 8: index = row[x]; break;
            case 16: out[i] = Masked(DWORD(row[2 * x] | (row[2 * x + 1] << 8))); continue;
            case 24: out[i] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); continue;
            default: {
                DWORD v;
                std::memcpy(&v, row + 4 * x, 4);
                out[i] = Masked(v);
                continue;
            }
            }
            // Reached by the indexed depths alone, as the others continue the loop. An index past
            // a short table reads as black.
            out[i] = index < m_table.size() ? m_table[index] : qRgb(0, 0, 0);
        }
    }

private:
    QRgb Masked(DWORD v) const
    {
        return qRgb(Scale((v & m_masks[0]) >> Shift(m_masks[0]), m_masks[0]),
            Scale((v & m_masks[1]) >> Shift(m_masks[1]), m_masks[1]), Scale((v & m_masks[2]) >> Shift(m_masks[2]), m_masks[2]));
    }

    BITMAPINFOHEADER m_header {};
    std::vector<QRgb> m_table;
    DWORD m_masks[3] = { 0x7C00, 0x03E0, 0x001F };
    int m_width = 0;
    int m_height = 0;
    size_t m_stride = 0;
    // Borrowed from the caller, whose memory must stay valid while rows are read.
    const uint8_t* m_bits = nullptr;
};

// How the pixels along one axis of a destination take the source's: each pixel the source pixels it
// covers, weighted by how much of it each covers (a mean), or the two nearest its middle, weighted by
// their nearness (an enlargement, smoothed), or the one under its middle.
class Taps {
public:
    // The destination [origin, origin + length) shows the source [from, from + size), reversed when
    // mirrored; the taps are those of its pixels [first, first + count).
    Taps(int from, int size, int origin, int length, bool mirrored, int first, int count, bool smooth)
    {
        // One entry more than there are pixels: the closing one lets End(i) read the start of
        // pixel i + 1.
        m_starts.reserve(size_t(count) + 1);
        const int last = from + size - 1;
        // Indices outside the source are clamped, so at the borders the edge pixel takes the
        // weight of its absent neighbour.
        auto add = [&](int index, double weight) { m_taps.push_back({ std::clamp(index, from, last), float(weight) }); };
        for (int d = first; d < first + count; ++d) {
            m_starts.push_back(m_taps.size());
            double f0 = double(d - origin) / length, f1 = double(d + 1 - origin) / length;
            if (mirrored)
                std::tie(f0, f1) = std::make_pair(1 - f1, 1 - f0);
            const double u0 = from + f0 * size, u1 = from + f1 * size;
            if (!smooth) {
                add(int(std::floor((u0 + u1) / 2)), 1);
            } else if (size >= length) {
                // Shrinking 3 pixels to 2, the first destination pixel spans 0 to 1.5 and takes
                // source 0 with weight 2/3 and source 1 with 1/3.
                for (int i = int(std::floor(u0)); i < u1; ++i) {
                    const double covered = std::min<double>(u1, i + 1) - std::max<double>(u0, i);
                    if (covered > 0)
                        add(i, covered / (u1 - u0));
                }
            } else {
                // The middle of source pixel i lies at i + 0.5, hence the - 0.5. Enlarging 2
                // pixels to 4, destination pixel 1 spans 0.5 to 1, so middle is 0.25 and sources 0
                // and 1 weigh 0.75 and 0.25.
                const double middle = (u0 + u1) / 2 - 0.5, i = std::floor(middle);
                add(int(i), 1 - (middle - i));
                add(int(i) + 1, middle - i);
            }
        }
        m_starts.push_back(m_taps.size());
        // front() needs at least one tap, so count must not be 0.
        m_lowest = m_highest = m_taps.front().index;
        for (const Tap& tap : m_taps) {
            m_lowest = std::min(m_lowest, tap.index);
            m_highest = std::max(m_highest, tap.index);
        }
    }

    struct Tap {
        int index;
        float weight;
    };
    const Tap* Begin(int i) const { return m_taps.data() + m_starts[size_t(i)]; }
    const Tap* End(int i) const { return m_taps.data() + m_starts[size_t(i) + 1]; }
    int Lowest() const { return m_lowest; }
    int Highest() const { return m_highest; }

private:
    std::vector<Tap> m_taps;
    std::vector<size_t> m_starts;
    int m_lowest = 0;
    int m_highest = 0;
};

} // namespace

QSize GdiDibSize(const BITMAPINFO* info, size_t infoBytes, const void* bits, size_t bitsBytes, UINT usage)
{
    DibRows dib;
    return dib.Open(info, infoBytes, bits, bitsBytes, usage) ? QSize(dib.Width(), dib.Height()) : QSize();
}

QImage GdiDibToImage(const BITMAPINFO* info, size_t infoBytes, const void* bits, size_t bitsBytes, UINT usage)
{
    return GdiDibPartToImage(info, infoBytes, bits, bitsBytes, usage, QRect(0, 0, INT_MAX, INT_MAX));
}

QImage GdiDibPartToImage(const BITMAPINFO* info, size_t infoBytes, const void* bits, size_t bitsBytes, UINT usage,
    const QRect& part)
{
    DibRows dib;
    if (!dib.Open(info, infoBytes, bits, bitsBytes, usage))
        return QImage();
    // Clipping to the picture keeps Read within its rows, and lets GdiDibToImage pass a huge
    // rectangle to mean all of it.
    const QRect inside = part.intersected(QRect(0, 0, dib.Width(), dib.Height()));
    QImage image(inside.size(), QImage::Format_RGB32);
    if (inside.isEmpty() || image.isNull())
        return QImage();
    for (int y = 0; y < inside.height(); ++y)
        dib.Read(inside.y() + y, inside.x(), inside.width(), reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

QImage GdiDibToDevice(const BITMAPINFO* info, size_t infoBytes, const void* bits, size_t bitsBytes, UINT usage,
    const QRect& src, const QRect& dst, bool mirrorX, bool mirrorY, const QRect& shown, bool smooth)
{
    DibRows dib;
    // src must lie wholly inside the picture and shown inside dst; neither is clipped. An empty
    // shown would leave Taps without a first tap.
    if (!dib.Open(info, infoBytes, bits, bitsBytes, usage) || shown.isEmpty()
        || !QRect(0, 0, dib.Width(), dib.Height()).contains(src) || !dst.contains(shown))
        return QImage();
    QImage image(shown.size(), QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    const Taps xs(src.x(), src.width(), dst.x(), dst.width(), mirrorX, shown.x(), shown.width(), smooth);
    const Taps ys(src.y(), src.height(), dst.y(), dst.height(), mirrorY, shown.y(), shown.height(), smooth);
    // Holds just the columns the taps touch, so tap indices are offset by Lowest() when looked up.
    std::vector<QRgb> row(size_t(xs.Highest() - xs.Lowest() + 1));
    std::vector<float> sums(size_t(shown.width()) * 3);
    for (int y = 0; y < shown.height(); ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        // The weights along each axis add up to 1, so the products of row and column weights do
        // too, and the sums are weighted means of the channels.
        for (const Taps::Tap* ty = ys.Begin(y); ty != ys.End(y); ++ty) {
            dib.Read(ty->index, xs.Lowest(), int(row.size()), row.data());
            for (int x = 0; x < shown.width(); ++x) {
                float* sum = &sums[size_t(x) * 3];
                for (const Taps::Tap* tx = xs.Begin(x); tx != xs.End(x); ++tx) {
                    const QRgb c = row[size_t(tx->index - xs.Lowest())];
                    const float weight = ty->weight * tx->weight;
                    sum[0] += weight * float(qRed(c));
                    sum[1] += weight * float(qGreen(c));
                    sum[2] += weight * float(qBlue(c));
                }
            }
        }
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Float sums can stray slightly from the exact mean, so they are rounded and held to
        // 0..255.
        auto channel = [](float v) { return std::clamp(int(std::lround(v)), 0, 255); };
        for (int x = 0; x < shown.width(); ++x)
            out[x] = qRgb(channel(sums[size_t(x) * 3]), channel(sums[size_t(x) * 3 + 1]), channel(sums[size_t(x) * 3 + 2]));
    }
    return image;
}
