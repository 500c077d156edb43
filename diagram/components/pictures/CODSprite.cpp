/*
 * Splits a source picture into a monochrome mask and a 24-bit image, then paints the two in turn
 * so that the transparent colour leaves the destination showing. The constructor builds both at
 * once, and drawing uses just these two, not the source. When they are absent, Draw does nothing.
 */
#include "diagram/components/pictures/CODSprite.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include "platform/image/SECDib.h"

IMPLEMENT_SERIAL(CODSprite, CObject, 1)

CODSprite::CODSprite() = default;

CODSprite::CODSprite(SECDib* pSource, COLORREF crTransparent)
    : m_pSource(pSource)
    , m_crTransparent(crTransparent)
{
    CreateMasks();
}

CODSprite::~CODSprite() = default;

void CODSprite::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << DWORD(m_crTransparent);
    else
        ar >> m_crTransparent;
}

int CODSprite::CreateMasks()
{
    // The old pair is dropped first, so an early return leaves a sprite that draws nothing rather
    // than an outdated picture.
    FreeDibs();
    if (!m_pSource || m_pSource->IsEmpty())
        return 0;
    DWORD width = m_pSource->GetWidth(), height = m_pSource->GetHeight();
    auto mask = std::make_unique<SECDib>();
    auto image = std::make_unique<SECDib>();
    if (!mask->Create(width, height, 1) || !image->Create(width, height, 24))
        return 0;
    // Every device is true-colour, so comparing the source's colours is what copying it to a
    // monochrome bitmap against the transparent background colour gives.
    RGBQUAD blackWhite[2] = { { 0, 0, 0, 0 }, { 255, 255, 255, 0 } };
    mask->SetColorTable(blackWhite, 2);
    // The top byte of a COLORREF can carry a palette flag, which would spoil the comparison:
    // 0x02FF00FF is compared as 0x00FF00FF.
    COLORREF transparent = m_crTransparent & 0xFFFFFF;
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x) {
            COLORREF colour = m_pSource->GetPixel(x, y);
            bool clear = colour == transparent;
            mask->SetPixel(x, y, clear ? 1 : 0);
            image->SetPixel(x, y, clear ? RGB(0, 0, 0) : colour);
        }
    m_pMask = std::move(mask);
    m_pImage = std::move(image);
    return 1;
}

void CODSprite::Draw(CDC* pDC, int x, int y, int nWidth, int nHeight, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight)
{
    if (!pDC || !m_pMask || !m_pImage)
        return;
    // Bottom-up DIBs count source rows from the bottom.
    int ySrcDib = int(m_pImage->GetHeight()) - ySrc - nSrcHeight;
    COLORREF crOldBack = pDC->SetBkColor(m_crTransparent);
    // The AND must come first: it blackens the destination under the opaque pixels, so the OR can
    // then add their colours unchanged. In the reverse order the mask would erase the picture.
    pDC->StretchDIBits(x, y, nWidth, nHeight, xSrc, ySrcDib, nSrcWidth, nSrcHeight, m_pMask->GetBits(),
        m_pMask->GetBitmapInfo(), DIB_RGB_COLORS, SRCAND);
    pDC->StretchDIBits(x, y, nWidth, nHeight, xSrc, ySrcDib, nSrcWidth, nSrcHeight, m_pImage->GetBits(),
        m_pImage->GetBitmapInfo(), DIB_RGB_COLORS, SRCPAINT);
    pDC->SetBkColor(crOldBack);
}

void CODSprite::DrawUnscaled(CDC* pDC, int x, int y, int nWidth, int nHeight, int xSrc, int ySrc)
{
    Draw(pDC, x, y, nWidth, nHeight, xSrc, ySrc, nWidth, nHeight);
}

void CODSprite::FreeDibs()
{
    m_pImage.reset();
    m_pMask.reset();
}
