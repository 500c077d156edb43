#pragma once
// The colour-well button: an owner-drawn push button (BS_OWNERDRAW) that shows a colour and, when
// clicked, lets the user pick another in the colour dialog. A new colour is shown at once and sent to
// the parent as WM_WELL_COLORCHANGED (wParam: the button's control id, lParam: the colour). Attach it
// to the dialog's button with DDX_Control or SubclassDlgItem; DDX_ColorWell exchanges its colour.
#include "platform/ui/controls/CButton.h"

#define WM_WELL_COLORCHANGED 0x0465

class CDataExchange;

class SECWellButton : public CButton {
    DECLARE_DYNAMIC(SECWellButton)
    DECLARE_MESSAGE_MAP()

public:
    SECWellButton() = default;

    // Shows the colour (no notification).
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void OnClicked();

private:
    COLORREF m_color = 0;
};

// The colour of the colour well nIDC (attached to a SECWellButton by an earlier DDX_Control).
void DDX_ColorWell(CDataExchange* pDX, int nIDC, COLORREF& color);
