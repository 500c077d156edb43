/*
 * Moves the pen values between a record and the controls and turns what the user touched into a
 * report. SetValues fills the controls under the loading guard; after that the handlers set marks,
 * which GetValues hands out as value flags. Two list flags carry the rule that a patterned style
 * and a wide pen exclude each other, and a checked transparent box overrides both.
 */
#include "diagram/edit/sheets/CODLineCompPP.h"
#include "platform/ui/controls/WinControls.h"

IMPLEMENT_DYNAMIC(CODLineCompPP, CODPropertyPage)

namespace {

enum {
    kColor = 1069,
    kColorLabel = 1070,
    kStyle = 1071,
    kStyleLabel = 1072,
    kWidth = 1073,
    kWidthLabel = 1074,
    kTransparent = 1128
};
constexpr int kPenControls[] = { kColorLabel, kColor, kStyleLabel, kStyle, kWidthLabel, kWidth };

} // namespace

BEGIN_MESSAGE_MAP(CODLineCompPP, CODPropertyPage)
ON_LBN_SELCHANGE(kStyle, OnStyleChange)
ON_LBN_SELCHANGE(kWidth, OnWidthChange)
ON_BN_CLICKED(kTransparent, OnTransparentClicked)
ON_MESSAGE(WM_WELL_COLORCHANGED, OnColorChanged)
END_MESSAGE_MAP()

CODLineCompPP::CODLineCompPP(ODLinePageValues* pValues)
    : CODPropertyPage(IDD)
    , m_pValues(pValues)
{
}

BOOL CODLineCompPP::OnInitDialog()
{
    CLoading loading(*this);
    CODPropertyPage::OnInitDialog();
    // The items must be in place before SetValues, which selects by style and width and keeps the
    // resulting indexes.
    m_styleList.AddItems();
    m_widthList.AddItems();
    if (m_pValues)
        SetValues(*m_pValues);
    return TRUE;
}

void CODLineCompPP::DoDataExchange(CDataExchange* pDX)
{
    CODPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kColor, m_colorWell);
    DDX_Control(pDX, kStyle, m_styleList);
    DDX_Control(pDX, kWidth, m_widthList);
    DDX_ColorWell(pDX, kColor, m_crColor);
    DDX_Check(pDX, kTransparent, m_nTransparent);
}

void CODLineCompPP::SetValues(const ODLinePageValues& values)
{
    CLoading loading(*this);
    // A patterned pen is one pixel wide; a wide pen is solid.
    m_nStyle = values.nStyle;
    // Dash with width 3 loads as width 0 with the width list off; solid with width 3 turns the
    // style list off; solid with width 0 leaves both on.
    m_nWidth = values.nStyle != PS_SOLID ? 0 : values.nWidth;
    m_bWidthListOn = values.nStyle == PS_SOLID;
    m_bStyleListOn = values.nStyle != PS_SOLID || values.nWidth == 0;
    m_crColor = values.crColor;
    WriteControls();
    m_styleList.SetColor(m_crColor);
    m_widthList.SetColor(m_crColor);
    if (values.bStyleFlag)
        m_styleList.SelectStyle(m_nStyle);
    else
        m_styleList.SetCurSel(-1);
    if (values.bWidthFlag)
        m_widthList.SelectWidth(m_nWidth);
    else
        m_widthList.SetCurSel(-1);
    // The change handlers compare with these; -1, when the components differ, makes any pick count
    // as a change.
    m_nInitialStyle = m_styleList.GetCurSel();
    m_nInitialWidth = m_widthList.GetCurSel();
    ShowCheck(kTransparent, values.bTransparent, values.bTransparentFlag);
    // Read back, because the exchange above wrote the old member and ShowCheck may have set the
    // indeterminate state.
    m_nTransparent = IsDlgButtonChecked(kTransparent);
    EnableForTransparent();
    // Comes last, since EnableForTransparent switches controls on again.
    if (!values.bEnabled)
        EnableControls(FALSE);
}

void CODLineCompPP::EnableForTransparent()
{
    // A mixed box counts as having a pen, so the pen controls stay usable.
    BOOL bPen = IsDlgButtonChecked(kTransparent) != BST_CHECKED;
    for (int nId : kPenControls)
        EnableItem(nId, bPen);
    if (!bPen)
        return;
    EnableItem(kStyle, m_bStyleListOn);
    EnableItem(kWidth, m_bWidthListOn);
}

void CODLineCompPP::GetValues(ODLinePageValues& values)
{
    BOOL bChanged = m_bColorMark || m_bStyleMark || m_bWidthMark || m_bTransparentMark;
    Report(values, m_pSnapshot, bChanged, [this](ODLinePageValues& v) {
        v.crColor = m_crColor;
        // A marked style wins while its list is on: solid to dash reports dash and width 0.
        // Picking width 2 turns the style list off, so the second branch reports solid and 2. With
        // neither mark, style and width stay as passed in.
        if (m_bStyleMark && m_bStyleListOn) {
            v.nStyle = m_styleList.GetStyle();
            v.nWidth = 0;
        } else if (m_bWidthMark) {
            v.nStyle = PS_SOLID;
            v.nWidth = m_widthList.GetWidth();
        }
        v.bTransparent = m_nTransparent == BST_CHECKED;
        v.bColorFlag = m_bColorMark;
        v.bStyleFlag = m_bStyleMark;
        v.bWidthFlag = m_bWidthMark;
        v.bTransparentFlag = m_bTransparentMark;
    });
}

void CODLineCompPP::TakeSnapshot() { Snapshot(*this, m_pValues, m_pSnapshot); }

void CODLineCompPP::OnStyleChange()
{
    if (IsLoading())
        return;
    if (m_styleList.GetCurSel() != m_nInitialStyle)
        Mark(m_bStyleMark);
    m_bWidthListOn = m_styleList.GetStyle() == PS_SOLID;
    EnableItem(kWidth, m_bWidthListOn);
    if (m_widthList.GetWidth() != 0)
        Mark(m_bWidthMark);
}

void CODLineCompPP::OnWidthChange()
{
    if (IsLoading())
        return;
    if (m_widthList.GetCurSel() != m_nInitialWidth)
        Mark(m_bWidthMark);
    m_bStyleListOn = m_widthList.GetWidth() == 0;
    EnableItem(kStyle, m_bStyleListOn);
    if (m_styleList.GetStyle() != PS_SOLID)
        Mark(m_bStyleMark);
}

void CODLineCompPP::OnTransparentClicked()
{
    if (IsLoading())
        return;
    // ClickedCheck first settles a mixed box into two states; EnableForTransparent then reads the
    // box itself, not the member.
    m_nTransparent = ClickedCheck(kTransparent);
    Mark(m_bTransparentMark);
    EnableForTransparent();
}

LRESULT CODLineCompPP::OnColorChanged(WPARAM wParam, LPARAM lParam)
{
    if (wParam != kColor)
        return 0;
    m_crColor = COLORREF(lParam);
    m_styleList.SetColor(m_crColor);
    m_widthList.SetColor(m_crColor);
    Mark(m_bColorMark);
    return 0;
}
