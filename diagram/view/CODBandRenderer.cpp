#include "diagram/view/CODBandRenderer.h"
#include "diagram/model/CODModel.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECImage.h"

#include <QImage>
#include <QRegion>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#include <algorithm>
#include <cstdint>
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

void CopyRows(const uchar* band, int width, int nRows, int nTop, SECImage& picture)
{
    auto copy = &CopyPixels;
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2"))
        copy = &CopyPixelsShuffledWide;
#endif
    for (int y = 0; y < nRows; ++y)
        copy(band + size_t(y) * size_t(width) * 4, picture.GetRow(DWORD(nTop + y)), width);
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
    int nRows = m_nBandRows > 0 ? m_nBandRows : std::max(1, int(kBandBytes / (int64_t(deviceSize.cx) * 4)));
    nRows = std::min(nRows, int(deviceSize.cy));
    const qsizetype nRowBytes = qsizetype(deviceSize.cx) * 4;
    std::vector<uchar> bits;
    try {
        bits.resize(size_t(nRowBytes) * size_t(nRows));
    } catch (const std::bad_alloc&) {
        pImage->FreeImage();
        return FALSE;
    }
    // The resolution a drawn image has: the screen's.
    QImage probe(1, 1, QImage::Format_RGB32);
    pImage->SetResolution(probe.dotsPerMeterX(), probe.dotsPerMeterY());
    for (int nTop = 0; nTop < deviceSize.cy; nTop += nRows) {
        const int nBandRows = std::min(nRows, int(deviceSize.cy) - nTop);
        // An image as large as the picture whose rows nTop onwards are the band's memory: the
        // drawing sees the whole picture's device, and so lays out every line and glyph as one
        // drawing of the whole does (lines crossing the device's edge are cut differently); the
        // DC's system clip keeps it within the band.
        auto* first = reinterpret_cast<uchar*>(
            reinterpret_cast<uintptr_t>(bits.data()) - uintptr_t(nTop) * uintptr_t(nRowBytes));
        QImage picture(first, deviceSize.cx, deviceSize.cy, nRowBytes, QImage::Format_RGB32);
        if (picture.isNull()) {
            pImage->FreeImage();
            return FALSE;
        }
        DrawBand(picture, QRect(0, nTop, deviceSize.cx, nBandRows));
        CopyRows(bits.data(), deviceSize.cx, nBandRows, nTop, *pImage);
    }
    return TRUE;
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
