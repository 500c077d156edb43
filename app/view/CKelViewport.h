#pragma once
// The chart window's viewport: the diagram viewport with rulers and off-screen buffering, its own zoom
// limits, display switches kept in the profile ("Switch"), cut marks on printed pages, and the
// rendering of the whole chart into a 24-bit picture for the picture exports.
#include "diagram/view/CODViewport.h"
#include "diagram/view/wrappers/CODRulerWrapper_T.h"
#include "diagram/view/wrappers/MvcBufferedWrapper_T.h"

#include <cstdio>
#include <functional>

class CODBandRenderer;
class SECImage;

class CKelViewport : public MvcBufferedWrapper_T<CODRulerWrapper_T<CODViewport>> {
    typedef MvcBufferedWrapper_T<CODRulerWrapper_T<CODViewport>> Base;

public:
    // Reads the "Switch" values of the profile.
    CKelViewport();
    // Writes the "Switch" values and the ruler's unit of measure back.
    ~CKelViewport() override;

    using Base::Create;
    BOOL Create(CWnd* pWnd, CMvcVisualPart* pContainer) override;
    BOOL CreateController() override;
    void DrawPageBounds(CDC* pDC, const CRect& rcLogical) override;
    void DrawModel(CDC* pDC) override;

    using Base::DrawToDib;
    // Renders the chart's canvas, one logical unit a pixel, into the picture (24 bits). 1 on success,
    // 0 when the picture cannot be made (too large for memory, an empty canvas).
    virtual int DrawToDib(SECImage* pImage, CDC* pDC = nullptr);
    // Renders the same picture straight into the file, in the format of the (empty) picture given and
    // with its settings, band by band: the whole picture is never held. 1 when every row was written.
    int DrawToFile(SECImage* pFormat, FILE* file);
    // The canvas DrawToDib renders, in logical units (one a pixel).
    CRect GetDibRect();
    // The model's background colour over the rectangle, in tiles of at most 16000 units a side, then
    // the background component where it meets the rectangle.
    virtual void FillBackground(CDC* pDC, const CRect& rcLogical);

    BOOL m_bCutMarks = TRUE;

    static constexpr int kTile = 16000;

private:
    // Saves the switches to the profile; once, at destruction.
    void SaveSwitches();
    // Renders the canvas, its top-left corner at the picture's, with the renderer set up for it; 0
    // for an empty canvas.
    int RenderCanvas(const std::function<BOOL(CODBandRenderer& renderer, CSize size)>& render);

    BOOL m_bRulersVisible = FALSE;
};
