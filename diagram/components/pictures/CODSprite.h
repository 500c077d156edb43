#pragma once
// Draws a picture with one colour left out: a mask (white where the picture has the transparent
// colour) is ANDed onto the destination, then the picture with that colour made black is ORed in.
// The sprite does not own its source; it owns the mask and image it builds from it, so it must be
// rebuilt whenever the source's pixels or the colour change.
//
// Record: the transparent colour (32 bits); read only from old image component records.
#include "platform/base/CObject.h"
#include "platform/gdi/GdiTypes.h"
#include <memory>

class CDC;
class SECDib;

class CODSprite : public CObject {
    DECLARE_SERIAL(CODSprite)

public:
    // No source, magenta.
    CODSprite();
    CODSprite(SECDib* pSource, COLORREF crTransparent);
    ~CODSprite() override;
    CODSprite(const CODSprite&) = delete;
    CODSprite& operator=(const CODSprite&) = delete;

    void Serialize(CArchive& ar) override;

    COLORREF GetTransparentColor() const { return m_crTransparent; }
    const SECDib* GetMask() const { return m_pMask.get(); }
    const SECDib* GetImage() const { return m_pImage.get(); }

    // The source rectangle (pixels, from the top-left) stretched into the destination (logical).
    void Draw(CDC* pDC, int x, int y, int nWidth, int nHeight, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight);
    void DrawUnscaled(CDC* pDC, int x, int y, int nWidth, int nHeight, int xSrc, int ySrc);
    void FreeDibs();

protected:
    // Builds mask and image from the source; 0 when there is none (or it is empty).
    int CreateMasks();

private:
    SECDib* m_pSource = nullptr;
    COLORREF m_crTransparent = RGB(255, 0, 255);
    std::unique_ptr<SECDib> m_pMask;
    std::unique_ptr<SECDib> m_pImage;
};
