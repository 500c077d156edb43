#pragma once
// "Resize Drawing": the new width or height of the drawing, in the ruler's unit, and the factor it
// makes of the current one.
#include "platform/base/CString.h"
#include "platform/ui/dialogs/CDialog.h"

class ReSize : public CDialog {
public:
    enum { kHorizontal = 0, kVertical = 1 };

    explicit ReSize(CWnd* pParent = nullptr);

    // What the dialog shows: the drawing's size in the unit named.
    void SetDrawing(float fWidth, float fHeight, const CString& strUnit);

    int m_nDirection = kHorizontal;
    float m_fNewSize = 0.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    CString m_strUnit;
    // After OK: the new size over the width (Horizontal) or the height (Vertical); 1 for the size
    // left as the dialog showed it.
    float m_fFactor = 1.0f;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
