// Editing a text in place: an edit control over the text's box in the viewport's window, the text
// turned upright while it is edited.
#include "diagram/components/text/CODTextCompEdit.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODIntValueProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/mvc/MvcViewport.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"

#include <algorithm>

namespace {

// An int-valued property of the component: nDefault when it has none.
int ValueOf(CODComponent* pComp, int nId, int nDefault)
{
    // A property of another class counts as missing too: the cast then gives null and nDefault is
    // used.
    auto* pProp = dynamic_cast<CODIntValueProperty*>(pComp->FindProperty(nId));
    return pProp ? pProp->GetInt() : nDefault;
}

} // namespace

// The control scrolls sideways unless both Multiline and Wordbreak are on, because a multiline
// edit control without ES_AUTOHSCROLL wraps at its edge. Multiline on with Wordbreak off, for
// example, still scrolls.
DWORD CODTextComponent::EditStyle()
{
    DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS | ES_MULTILINE | ES_AUTOVSCROLL;
    if (!(ValueOf(this, OD_PROP_MULTILINE, 0) && ValueOf(this, OD_PROP_WORDBREAK, 0)))
        dwStyle |= ES_AUTOHSCROLL;
    int nAlign = ValueOf(this, OD_PROP_HORZ_ALIGN, 1);
    dwStyle |= nAlign == 0 ? ES_LEFT : nAlign == 2 ? ES_RIGHT : ES_CENTER;
    return dwStyle;
}

// The font belongs to the component, not to the control, which only receives its handle. It has to
// stay alive until it is replaced here or the control is destroyed.
void CODTextComponent::MakeEditFont(MvcViewport* pViewport)
{
    delete m_pEditFont;
    m_pEditFont = nullptr;
    auto* pFont = dynamic_cast<CODFontProperties*>(FindProperty(OD_PROP_FONT));
    if (!pFont)
        return;
    CODFontProperties scaled(*pFont);
    // The control does not follow the viewport's zoom, so the size is scaled by the magnification
    // in percent: 120 at 150 becomes 180. The copy keeps the component's own property unscaled,
    // and the wide product cannot overflow before the division.
    scaled.SetPointSize(int(LONGLONG(pFont->GetPointSize()) * pViewport->GetMagnification().cy / 100));
    m_pEditFont = scaled.CreateFont();
    if (m_pEditFont)
        m_pEditControl->SendMessage(WM_SETFONT, WPARAM(HFONT(*m_pEditFont)), TRUE);
}

// The result is not stored. BeginEdit, DestroyEditControl and EndEdit each ask anew, so the parent
// must not change during an edit, or another component would be turned back.
CODComponent* CODTextComponent::TurnedForEditing()
{
    CODComponent* pParent = GetParent();
    return !pParent || dynamic_cast<CODModel*>(pParent) ? this : pParent;
}

// Expects no edit under way, since it takes over m_pEditControl and m_nEditRotation. The control
// starts with an empty rectangle and without WS_VISIBLE; ShowEditControl places it later.
BOOL CODTextComponent::BeginEdit(MvcViewport* pViewport)
{
    DWORD dwStyle = EditStyle();
    m_pEditControl = new CODTextCompEdit(this);
    if (!m_pEditControl->Create(dwStyle, CRect(0, 0, 0, 0), pViewport->GetWindow(), CODTextCompEdit::kControlId)) {
        delete m_pEditControl;
        m_pEditControl = nullptr;
        return FALSE;
    }
    m_pEditControl->SendMessage(EM_FMTLINES, TRUE);
    m_pEditControl->SetWindowText(m_strText);
    MakeEditFont(pViewport);
    m_pEditControl->SendMessage(EM_SETSEL, 0, 0xFFFF);
    m_pEditControl->SendMessage(EM_SCROLLCARET);

    // Read before the turn, because GetAngle measures the box as it stands and would find it
    // upright afterwards. EndEdit needs this value to turn back.
    m_nEditRotation = GetAngle();
    if (m_nEditRotation != 0) {
        CODComponent* pTurned = TurnedForEditing();
        float cx, cy;
        pTurned->GetBoundsHandleF(8, &cx, &cy);
        // A text at 450 is turned by -450 about its centre (handle 8), so the centre stays where
        // it was.
        pTurned->Rotate(-m_nEditRotation, cx, cy, 1, 1);
        // Saved meanwhile, the chart keeps the true rotation.
        CODModel::SetPassingTurn(pTurned, m_nEditRotation);
    }
    return TRUE;
}

void CODTextComponent::ShowEditControl(CDC* pDC)
{
    if (!m_pEditControl)
        return;
    m_pEditControl->ShowWindow(SW_HIDE);
    CRect rc = GetBounds();
    CSize extent, border;
    // Measures the control's current text through LayoutText, so the placement follows what has
    // been typed.
    GetTextExtent(extent, pDC);
    GetBorderSize(border, pDC);
    LONGLONG l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    const LONGLONG bw = border.cx, bh = border.cy, w = extent.cx, h = extent.cy;
    // The border is split between opposite sides, the larger half going right and bottom, with at
    // least 1 on each: a width of 5 gives 2 and 3, a width of 0 gives 1 and 1.
    l += std::max<LONGLONG>(1, bw / 2);
    r -= std::max<LONGLONG>(1, bw - bw / 2);
    t += std::max<LONGLONG>(1, bh / 2);
    b -= std::max<LONGLONG>(1, bh - bh / 2);

    const int nStyle = GetDrawTextFlags();
    if (nStyle & DT_VCENTER) {
        // With t = 10, b = 110 and h = 20 the control spans 50 to 70. A text taller than the box
        // sticks out evenly above and below.
        t = t + (b - t - h) / 2;
        b = t + h;
    } else if (nStyle & DT_BOTTOM) {
        t = b - h;
    } else {
        b = t + h;
    }

    // The margins centre the text where the lines would stand; never below 0, which the control
    // would read as a huge 16-bit margin.
    CRect margins;
    GetTextMargins(margins, pDC);
    // With l = 0, r = 100 and margins of 10, a text 60 wide gets 9 and 9. One 90 wide gets 4 and
    // 5, which leaves room for the text and one unit more.
    LONGLONG left = std::min((r - w - l) / 2 - 1, LONGLONG(margins.left) - 1);
    LONGLONG right = std::min(r - w - left - l - 1, LONGLONG(margins.right) - 1);
    left = std::clamp<LONGLONG>(left, 0, 0xFFFF);
    right = std::clamp<LONGLONG>(right, 0, 0xFFFF);
    // A text that does not wrap gets no margins when centred and only the right one when
    // right-aligned; left-aligned it keeps both.
    if ((nStyle & DT_SINGLELINE) || !(nStyle & DT_WORDBREAK)) {
        if (nStyle & DT_CENTER)
            left = right = 0;
        else if (nStyle & DT_RIGHT)
            left = 0;
    }
    CSize deviceMargins { int(left), int(right) };
    pDC->LPtoDP(&deviceMargins);
    m_pEditControl->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
        MAKELONG(std::min<LONG>(deviceMargins.cx, 0xFFFF), std::min<LONG>(deviceMargins.cy, 0xFFFF)));

    CRect rcDevice { int(l), int(t), int(r), int(b) };
    pDC->LPtoDP(&rcDevice);
    // A mapping whose y axis points up yields a top below the bottom, which MoveWindow would take
    // as a negative height.
    rcDevice.NormalizeRect();
    m_pEditControl->MoveWindow(&rcDevice, TRUE);
    m_pEditControl->ShowWindow(SW_SHOW);
    m_pEditControl->SetFocus();
}

void CODTextComponent::SetEditText(LPCTSTR lpszText)
{
    if (m_pEditControl)
        m_pEditControl->SetWindowText(lpszText);
}

CString CODTextComponent::GetEditText() const
{
    CString strText;
    if (m_pEditControl)
        m_pEditControl->GetWindowText(strText);
    return strText;
}

CString CODTextComponent::LayoutText() const { return m_pEditControl ? GetEditText() : m_strText; }

void CODTextComponent::UpdateFromEdit()
{
    // The window can be gone while its object remains, for instance after the parent window was
    // destroyed. The component's text then stays instead of being replaced by an empty one.
    if (!m_pEditControl || !::IsWindow(m_pEditControl->GetSafeHwnd()))
        return;
    SetText(GetEditText());
    UpdateRegion(FALSE);
}

// Leaves m_nEditRotation set and turns nothing; EndEdit does both, while the destructor needs
// neither.
void CODTextComponent::DestroyEditControl()
{
    if (m_nEditRotation != 0)
        CODModel::SetPassingTurn(TurnedForEditing(), 0);
    // The control goes before the font it uses.
    delete m_pEditControl;
    m_pEditControl = nullptr;
    delete m_pEditFont;
    m_pEditFont = nullptr;
}

void CODTextComponent::EndEdit()
{
    if (!m_pEditControl)
        return;
    int nAngle = m_nEditRotation;
    DestroyEditControl();
    m_nEditRotation = 0;
    if (nAngle == 0)
        return;
    CODComponent* pTurned = TurnedForEditing();
    float cx, cy;
    // The centre is taken anew, since the box may have changed size during the edit.
    pTurned->GetBoundsHandleF(8, &cx, &cy);
    pTurned->Rotate(nAngle, cx, cy, 1, 1);
}

void CODTextComponent::UpdateEditControl(MvcViewport* pViewport)
{
    if (!m_pEditControl || !pViewport)
        return;
    DWORD dwOld = m_pEditControl->GetStyle();
    DWORD dwStyle = EditStyle();
    m_pEditControl->ModifyStyle(dwOld, dwStyle);
    int nStart = 0, nEnd = 0;
    // Selection and text are read before SetWindowText below, which resets the selection.
    m_pEditControl->GetSel(nStart, nEnd);
    CString strText = GetEditText();
    if (dwStyle == dwOld)
        return;
    m_pEditControl->SendMessage(EM_FMTLINES, TRUE);
    m_pEditControl->SetWindowText(strText);
    MakeEditFont(pViewport);
    m_pEditControl->SetSel(nStart, nEnd);
    m_pEditControl->SendMessage(EM_SCROLLCARET);
}

HBRUSH CODTextComponent::GetEditBrush(CDC* pDC)
{
    auto* pFill = dynamic_cast<CODFillProperties*>(FindProperty(OD_PROP_FILL));
    if (!pFill)
        return nullptr;
    // The edit control paints the background behind its characters in this colour and the rest
    // with the brush, so both come from the same fill.
    pDC->SetBkColor(pFill->GetColor());
    CBrush* pBrush = pFill->GetBrush(pDC);
    return pBrush ? HBRUSH(*pBrush) : nullptr;
}

void CODTextComponent::GetHandles(CODPointArray& points, BOOL bVertices)
{
    if (!m_pEditControl)
        CODPointComponent::GetHandles(points, bVertices);
}
