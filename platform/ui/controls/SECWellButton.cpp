/*
 * Draws the colour well and runs the colour dialog when the button's own BN_CLICKED is reflected
 * back to it. The colour lives in m_color: SetColor stores it and asks for a repaint, DrawItem
 * paints it, and DDX_ColorWell copies it to or from a dialog's variable.
 */
#include "platform/ui/controls/SECWellButton.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/dialogs/CColorDialog.h"
#include "platform/ui/dialogs/CDataExchange.h"

IMPLEMENT_DYNAMIC(SECWellButton, CButton)

BEGIN_MESSAGE_MAP(SECWellButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void SECWellButton::SetColor(COLORREF color)
{
    // Before a window is attached the colour is only stored; the first DrawItem shows it.
    m_color = color;
    if (m_hWnd)
        Invalidate(FALSE);
}

void SECWellButton::OnClicked()
{
    CColorDialog dialog(m_color, CC_FULLOPEN, GetParent());
    // The window is checked again because messages run while the dialog is open and may destroy
    // the button.
    if (dialog.DoModal() != IDOK || dialog.GetColor() == m_color || !m_hWnd)
        return;
    // Stored before the parent is told, so that a handler calling GetColor gets the new colour.
    SetColor(dialog.GetColor());
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_WELL_COLORCHANGED, WPARAM(GetDlgCtrlID()), LPARAM(m_color));
}

void SECWellButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = dis->hDC;
    CRect r(dis->rcItem);
    bool disabled = dis->itemState & ODS_DISABLED;
    dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    // A pressed button swaps the light and dark edges, which makes it look sunken.
    if (dis->itemState & ODS_SELECTED)
        dc->Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else
        dc->Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    CRect well = r;
    well.DeflateRect(4, 4);
    // A disabled well shows no colour, so that it does not look choosable.
    CBrush frame(GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    if (!disabled)
        dc->FillSolidRect(&well, m_color);
    dc->FrameRect(&well, &frame);
    if (dis->itemState & ODS_FOCUS) {
        CRect focus = r;
        // The focus rectangle lies 2 pixels in, between the button's edge and the well at 4.
        focus.DeflateRect(2, 2);
        dc->DrawFocusRect(&focus);
    }
}

void DDX_ColorWell(CDataExchange* pDX, int nIDC, COLORREF& color)
{
    HWND hwnd = pDX->PrepareCtrl(nIDC);
    // Only a C++ object attached for good is found here, so the button must be subclassed before
    // this exchange runs.
    auto* well = dynamic_cast<SECWellButton*>(CWnd::FromHandlePermanent(hwnd));
    if (!well)
        return; // no colour well attached to the button
    if (pDX->m_bSaveAndValidate)
        color = well->GetColor();
    else
        well->SetColor(color);
}
