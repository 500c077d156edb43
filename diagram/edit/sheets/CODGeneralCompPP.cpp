/*
 * Shows the name and type of the components and, when an image is among them, the controls for its
 * transparent colour. SetValues writes the record to the fields, reveals the image controls if
 * needed and then settles what is enabled. The handlers merely set marks; the values travel
 * through DoDataExchange, and GetValues passes both to Report.
 */
#include "diagram/edit/sheets/CODGeneralCompPP.h"
#include "platform/ui/controls/WinControls.h"

IMPLEMENT_DYNAMIC(CODGeneralCompPP, CODPropertyPage)

namespace {

enum { kGroup = 1061, kName = 1062, kTransparent = 1064, kColor = 1065, kColorLabel = 1066, kType = 1067 };
// The group and the controls in it, hidden until an image is among the components.
constexpr int kBitmapControls[] = { kGroup, kTransparent, kColorLabel, kColor };
// Pixels between the Type field and the group under it.
constexpr int kGroupGap = 5;

} // namespace

BEGIN_MESSAGE_MAP(CODGeneralCompPP, CODPropertyPage)
ON_EN_CHANGE(kName, OnNameChange)
ON_BN_CLICKED(kTransparent, OnTransparentClicked)
ON_MESSAGE(WM_WELL_COLORCHANGED, OnColorChanged)
END_MESSAGE_MAP()

CODGeneralCompPP::CODGeneralCompPP(ODGeneralPageValues* pValues)
    : CODPropertyPage(IDD)
    , m_pValues(pValues)
{
}

BOOL CODGeneralCompPP::OnInitDialog()
{
    CLoading loading(*this);
    CODPropertyPage::OnInitDialog();
    if (m_pValues)
        SetValues(*m_pValues);
    return TRUE;
}

void CODGeneralCompPP::DoDataExchange(CDataExchange* pDX)
{
    CODPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kColor, m_colorWell);
    DDX_Text(pDX, kName, m_strName);
    DDX_Text(pDX, kType, m_strType);
    DDX_Check(pDX, kTransparent, m_nTransparent);
    DDX_ColorWell(pDX, kColor, m_crTransparent);
}

void CODGeneralCompPP::SetValues(const ODGeneralPageValues& values)
{
    // Spans the writing of the fields, during which the name field sends EN_CHANGE to OnNameChange
    // just as typing does.
    CLoading loading(*this);
    m_strName = values.strName;
    m_strType = values.strType;
    m_nTransparent = values.bTransparent ? BST_CHECKED : BST_UNCHECKED;
    m_crTransparent = values.crTransparent;
    WriteControls();
    if (values.bHasImage)
        ShowBitmapGroup();
    // The page is switched as a whole first, then name and type singly. On a disabled page the
    // second step is skipped, or it could enable those two again.
    EnableControls(values.bEnabled);
    if (values.bEnabled) {
        EnableItem(kName, values.bNameFlag);
        EnableItem(kType, values.bTypeFlag);
    }
}

void CODGeneralCompPP::ShowBitmapGroup()
{
    CWnd* pGroup = GetDlgItem(kGroup);
    CWnd* pType = GetDlgItem(kType);
    if (!pGroup || !pType)
        return;
    CRect rcType, rcGroup;
    pType->GetWindowRect(&rcType);
    pGroup->GetWindowRect(&rcGroup);
    ScreenToClient(&rcType);
    ScreenToClient(&rcGroup);
    // With the Type field ending at 60 and the group starting at 90, dy is 60 + 5 - 90 = -25, so
    // the group moves up by 25. Once it is in place dy is 0, so a further call leaves it there.
    int dy = rcType.bottom + kGroupGap - rcGroup.top;
    for (int nId : kBitmapControls) {
        CWnd* pItem = GetDlgItem(nId);
        CRect rc;
        pItem->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // The same shift for each control keeps their layout inside the group.
        rc.OffsetRect(0, dy);
        pItem->MoveWindow(&rc, FALSE);
        pItem->ShowWindow(SW_SHOW);
    }
}

void CODGeneralCompPP::GetValues(ODGeneralPageValues& values)
{
    Report(values, m_pSnapshot, m_bNameMark || m_bTransparentMark || m_bColorMark, [this](ODGeneralPageValues& v) {
        v.strName = m_strName;
        v.strType = m_strType;
        v.bTransparent = m_nTransparent == BST_CHECKED;
        v.crTransparent = m_crTransparent;
        v.bNameFlag = m_bNameMark;
        v.bTransparentFlag = m_bTransparentMark;
        v.bColorFlag = m_bColorMark;
    });
}

void CODGeneralCompPP::TakeSnapshot() { Snapshot(*this, m_pValues, m_pSnapshot); }

void CODGeneralCompPP::OnNameChange() { Mark(m_bNameMark); }

void CODGeneralCompPP::OnTransparentClicked() { Mark(m_bTransparentMark); }

LRESULT CODGeneralCompPP::OnColorChanged(WPARAM wParam, LPARAM)
{
    // The colour in the message is not used; m_crTransparent gets it from the well in
    // DoDataExchange.
    if (wParam == kColor)
        Mark(m_bColorMark);
    return 0;
}
