/*
 * Edits a fill as two colours, a hatch and two transparency boxes, with the hatch list drawn in
 * the colours chosen. SetValues loads the controls and remembers the hatch selected; the handlers
 * then update the hatch list and set one mark per property. GetValues passes the values with those
 * marks to Report, so a property left alone can be told from one that was changed.
 */
#include "diagram/edit/sheets/CODFillCompPP.h"
#include "platform/ui/controls/WinControls.h"

IMPLEMENT_DYNAMIC(CODFillCompPP, CODPropertyPage)

namespace {

enum {
    kBackground = 1041,
    kBackgroundLabel = 1042,
    kColor = 1043,
    kColorLabel = 1044,
    kHatch = 1045,
    kHatchLabel = 1046,
    kTransparentBackground = 1048,
    kTransparentFill = 1049
};
// The "Transparent Fill" box itself is left out, or it could not be cleared again once checked.
constexpr int kBrushControls[]
    = { kColorLabel, kColor, kBackgroundLabel, kBackground, kHatchLabel, kHatch, kTransparentBackground };

} // namespace

BEGIN_MESSAGE_MAP(CODFillCompPP, CODPropertyPage)
ON_BN_CLICKED(kTransparentFill, OnTransparentFillClicked)
ON_BN_CLICKED(kTransparentBackground, OnTransparentBackgroundClicked)
ON_LBN_SELCHANGE(kHatch, OnHatchChange)
ON_MESSAGE(WM_WELL_COLORCHANGED, OnColorChanged)
END_MESSAGE_MAP()

CODFillCompPP::CODFillCompPP(ODFillPageValues* pValues)
    : CODPropertyPage(IDD)
    , m_pValues(pValues)
{
}

BOOL CODFillCompPP::OnInitDialog()
{
    CLoading loading(*this);
    CODPropertyPage::OnInitDialog();
    // The hatches must be in the list before SetValues selects one of them.
    m_hatchList.AddItems();
    if (m_pValues)
        SetValues(*m_pValues);
    return TRUE;
}

void CODFillCompPP::DoDataExchange(CDataExchange* pDX)
{
    CODPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kColor, m_colorWell);
    DDX_Control(pDX, kBackground, m_backgroundWell);
    DDX_Control(pDX, kHatch, m_hatchList);
    DDX_ColorWell(pDX, kColor, m_crColor);
    DDX_ColorWell(pDX, kBackground, m_crBackground);
    DDX_Check(pDX, kTransparentFill, m_nTransparentFill);
    DDX_Check(pDX, kTransparentBackground, m_nTransparentBackground);
}

void CODFillCompPP::SetValues(const ODFillPageValues& values)
{
    CLoading loading(*this);
    m_crColor = values.crColor;
    m_crBackground = values.crBackground;
    WriteControls();
    m_hatchList.SetForeColor(m_crColor);
    m_hatchList.SetBackColor(m_crBackground);
    m_hatchList.SetTransparent(values.bTransparentBackground);
    // The boxes are set after WriteControls because DoDataExchange also covers their members,
    // which still hold the earlier states at that point.
    ShowCheck(kTransparentBackground, values.bTransparentBackground, values.bTransparentBackgroundFlag);
    // Without the flag there is no one hatch to show, so the list is left with no selection.
    if (values.bHatchFlag)
        m_hatchList.SelectHatch(values.nHatch);
    else
        m_hatchList.SetCurSel(-1);
    // OnHatchChange compares with this index: selecting the same hatch again sets no mark. With no
    // selection at first it is -1, so choosing any hatch marks.
    m_nInitialHatch = m_hatchList.GetCurSel();
    ShowCheck(kTransparentFill, values.bTransparentFill, values.bTransparentFillFlag);
    // Brings the states ShowCheck has just set into the members that GetValues reports from.
    UpdateData(TRUE);
    EnableForTransparentFill();
    if (!values.bEnabled)
        EnableControls(FALSE);
}

void CODFillCompPP::EnableForTransparentFill()
{
    // An undetermined box counts as not transparent, so the brush controls stay usable when the
    // components differ.
    BOOL bBrush = IsDlgButtonChecked(kTransparentFill) != BST_CHECKED;
    for (int nId : kBrushControls)
        EnableItem(nId, bBrush);
}

void CODFillCompPP::GetValues(ODFillPageValues& values)
{
    BOOL bChanged
        = m_bColorMark || m_bBackgroundMark || m_bHatchMark || m_bTransparentFillMark || m_bTransparentBackgroundMark;
    Report(values, m_pSnapshot, bChanged, [this](ODFillPageValues& v) {
        v.crColor = m_crColor;
        v.crBackground = m_crBackground;
        // The hatch has no member in DoDataExchange; the list itself holds it.
        v.nHatch = m_hatchList.GetHatch();
        v.bTransparentFill = m_nTransparentFill == BST_CHECKED;
        v.bTransparentBackground = m_nTransparentBackground == BST_CHECKED;
        v.bColorFlag = m_bColorMark;
        v.bBackgroundFlag = m_bBackgroundMark;
        v.bHatchFlag = m_bHatchMark;
        v.bTransparentFillFlag = m_bTransparentFillMark;
        v.bTransparentBackgroundFlag = m_bTransparentBackgroundMark;
    });
}

void CODFillCompPP::TakeSnapshot() { Snapshot(*this, m_pValues, m_pSnapshot); }

void CODFillCompPP::OnTransparentFillClicked()
{
    if (IsLoading())
        return;
    ClickedCheck(kTransparentFill);
    ReadControls();
    Mark(m_bTransparentFillMark);
    EnableForTransparentFill();
}

void CODFillCompPP::OnTransparentBackgroundClicked()
{
    if (IsLoading())
        return;
    ClickedCheck(kTransparentBackground);
    // The member must be read from the box before the next line uses it, or the hatch list would
    // be drawn with the state from before the click.
    ReadControls();
    m_hatchList.SetTransparent(m_nTransparentBackground == BST_CHECKED);
    Mark(m_bTransparentBackgroundMark);
}

void CODFillCompPP::OnHatchChange()
{
    if (!IsLoading() && m_hatchList.GetCurSel() != m_nInitialHatch)
        Mark(m_bHatchMark);
}

LRESULT CODFillCompPP::OnColorChanged(WPARAM wParam, LPARAM lParam)
{
    // The well sends its control id in wParam and the new colour in lParam. The member and the
    // hatch list take the colour at once, so the hatches show it without a full exchange.
    if (wParam == kBackground) {
        m_crBackground = COLORREF(lParam);
        m_hatchList.SetBackColor(m_crBackground);
        Mark(m_bBackgroundMark);
    } else if (wParam == kColor) {
        m_crColor = COLORREF(lParam);
        m_hatchList.SetForeColor(m_crColor);
        Mark(m_bColorMark);
    }
    return 0;
}
