#pragma once
// The mapping of the device context a command measured text on, kept so that undo and redo fit text
// boxes again as the view measured them.
#include "platform/base/CRect.h"

class CDC;
class CODComponent;

class CODMeasuringState {
public:
    // With no DC: MM_TEXT.
    void Record(CDC* pDC);
    // Fits every text component of the subtree (children last to first) to its text around its centre,
    // on a memory DC mapped as recorded.
    void AutoSizeTexts(CODComponent* pComp) const;

private:
    void AutoSizeTexts(CODComponent* pComp, CDC* pDC) const;

    int m_nMapMode = 1; // MM_TEXT
    CSize m_windowExt { 1, 1 };
    CSize m_viewportExt { 1, 1 };
};
