#include "diagram/view/CODBandRenderer.h"
#include "diagram/model/CODModel.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECImage.h"
#include "platform/image/SECRowWriter.h"

#include <QImage>
#include <QRegion>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// 32-bit pixels (blue, green, red, unused) into 24-bit ones (blue, green, red).
void CopyPixels(const uchar* src, BYTE* dst, int width)
{
    for (int x = 0; x < width; ++x, src += 4, dst += 3) {
        dst[0] = src[0];
        dst[1] = src[1];
        dst[2] = src[2];
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Eight pixels: a byte shuffle in each half, then the halves' twelve bytes put side by side. Stores
// 32 bytes of which the first 24 are the pixels.
__attribute__((target("avx2"), always_inline)) inline void ShuffleEight(const uchar* src, BYTE* dst)
{
    const __m256i order = _mm256_setr_epi8(
        0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i together = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    __m256i pixels = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src)), order);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_permutevar8x32_epi32(pixels, together));
}

// The same as CopyPixels, eight pixels a step (a picture has hundreds of millions).
__attribute__((target("avx2"))) void CopyPixelsShuffledWide(const uchar* src, BYTE* dst, int width)
{
    int x = 0;
    // A step writes 8 bytes past its pixels: the steps stop while those still lie in the row. Four
    // steps a round while they can: the loop's own counting is a good part of the work.
    for (; x + 35 <= width; x += 32, src += 128, dst += 96) {
        ShuffleEight(src, dst);
        ShuffleEight(src + 32, dst + 24);
        ShuffleEight(src + 64, dst + 48);
        ShuffleEight(src + 96, dst + 72);
    }
    for (; x + 11 <= width; x += 8, src += 32, dst += 24)
        ShuffleEight(src, dst);
    CopyPixels(src, dst, width - x);
}
#endif

using CopyFunction = void (*)(const uchar* src, BYTE* dst, int width);

CopyFunction FastestCopy()
{
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2"))
        return &CopyPixelsShuffledWide;
#endif
    return &CopyPixels;
}

// Rows into a 24-bit picture in memory.
class PictureRows : public SECRowWriter {
public:
    explicit PictureRows(SECImage& picture)
        : m_picture(picture)
    {
    }
    bool IsBottomUp() const override { return false; }
    BOOL WriteRows(const BYTE* rows, DWORD count) override
    {
        if (count > m_picture.GetHeight() - m_nNext)
            return FALSE;
        for (DWORD n = 0; n < count; ++n, rows += m_picture.GetRowBytes())
            std::memcpy(m_picture.GetRow(m_nNext++), rows, m_picture.GetRowBytes());
        return TRUE;
    }
    BOOL Finish() override { return m_nNext == m_picture.GetHeight(); }

private:
    SECImage& m_picture;
    DWORD m_nNext = 0;
};

// The resolution a drawn image has: the screen's.
void SetDrawnResolution(SECImage& picture)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    picture.SetResolution(probe.dotsPerMeterX(), probe.dotsPerMeterY());
}

} // namespace

CODBandRenderer::CODBandRenderer(CODModel* pModel, SetUpFunction setUp, BackgroundFunction background)
    : m_pModel(pModel)
    , m_setUp(std::move(setUp))
    , m_background(std::move(background))
{
}

BOOL CODBandRenderer::Render(SECImage* pImage, CSize deviceSize)
{
    if (!pImage)
        return FALSE;
    if (!m_pModel || deviceSize.cx <= 0 || deviceSize.cy <= 0
        || !pImage->Create(DWORD(deviceSize.cx), DWORD(deviceSize.cy), 24)) {
        pImage->FreeImage();
        return FALSE;
    }
    SetDrawnResolution(*pImage);
    PictureRows rows(*pImage);
    if (!Render(rows, deviceSize)) {
        pImage->FreeImage();
        return FALSE;
    }
    return TRUE;
}

BOOL CODBandRenderer::Render(SECImage& format, FILE* file, CSize deviceSize)
{
    if (!m_pModel || deviceSize.cx <= 0 || deviceSize.cy <= 0)
        return FALSE;
    SetDrawnResolution(format);
    std::unique_ptr<SECRowWriter> writer = format.BeginRows(file, DWORD(deviceSize.cx), DWORD(deviceSize.cy));
    return writer && Render(*writer, deviceSize);
}

BOOL CODBandRenderer::Render(SECRowWriter& writer, CSize deviceSize)
{
    int nRows = m_nBandRows > 0 ? m_nBandRows : std::max(1, int(kBandBytes / (int64_t(deviceSize.cx) * 4)));
    nRows = std::min(nRows, int(deviceSize.cy));
    const qsizetype nRowBytes = qsizetype(deviceSize.cx) * 4;
    std::vector<uchar> bits;
    // A few of the band's rows at a time, as the writer takes them.
    const size_t nOutRowBytes = DibRowBytes(deviceSize.cx, 24);
    const int nRowsPerWrite = std::min(nRows, kRowsPerWrite);
    std::vector<BYTE> rows;
    try {
        bits.resize(size_t(nRowBytes) * size_t(nRows));
        rows.resize(nOutRowBytes * size_t(nRowsPerWrite));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    const CopyFunction copy = FastestCopy();
    const bool bBottomUp = writer.IsBottomUp();
    const int nBands = int((int64_t(deviceSize.cy) + nRows - 1) / nRows);
    for (int i = 0; i < nBands; ++i) {
        const int nTop = (bBottomUp ? nBands - 1 - i : i) * nRows;
        const int nBandRows = std::min(nRows, int(deviceSize.cy) - nTop);
        // An image as large as the picture whose rows nTop onwards are the band's memory: the
        // drawing sees the whole picture's device, and so lays out every line and glyph as one
        // drawing of the whole does (lines crossing the device's edge are cut differently); the
        // DC's system clip keeps it within the band.
        auto* first = reinterpret_cast<uchar*>(
            reinterpret_cast<uintptr_t>(bits.data()) - uintptr_t(nTop) * uintptr_t(nRowBytes));
        QImage picture(first, deviceSize.cx, deviceSize.cy, nRowBytes, QImage::Format_RGB32);
        if (picture.isNull())
            return FALSE;
        DrawBand(picture, QRect(0, nTop, deviceSize.cx, nBandRows));
        for (int j = 0; j < nBandRows; j += nRowsPerWrite) {
            const int nCount = std::min(nRowsPerWrite, nBandRows - j);
            for (int k = 0; k < nCount; ++k) {
                const int y = bBottomUp ? nBandRows - 1 - (j + k) : j + k;
                copy(bits.data() + size_t(y) * size_t(nRowBytes), rows.data() + size_t(k) * nOutRowBytes,
                    deviceSize.cx);
            }
            if (!writer.WriteRows(rows.data(), DWORD(nCount)))
                return FALSE;
        }
    }
    return writer.Finish();
}

void CODBandRenderer::DrawBand(QImage& picture, const QRect& rcBand)
{
    CDC dc;
    if (!dc.CreateForImage(&picture))
        return;
    dc.SetSystemClip(QRegion(rcBand));
    m_setUp(&dc);
    CRect rcLogical(rcBand.left(), rcBand.top(), rcBand.right() + 1, rcBand.bottom() + 1);
    dc.DPtoLP(&rcLogical);
    rcLogical.NormalizeRect();
    rcLogical.InflateRect(kMargin, kMargin);
    m_background(&dc, rcLogical);
    CODComponentSet comps;
    m_pModel->GetComponentsIntersectingRect(comps, rcLogical);
    for (int i = 0; i < comps.GetCount(); ++i)
        comps.GetAt(i)->Draw(&dc);
    dc.DeleteDC();
}
