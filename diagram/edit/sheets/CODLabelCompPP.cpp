/*
 * Edits where a label sits: at one of nine positions for an ordinary component, or by percentage
 * and distance for a link's label, with an offset in both cases. SetValues stores which kind it
 * is, and UpdateControls shows the matching set of controls and enables it while orientation is
 * on. Numbers pass through DoDataExchange, but the position is read straight from the buttons.
 * GetValues sends them to Report with a mark for each value changed.
 */
#include "diagram/edit/sheets/CODLabelCompPP.h"
#include "diagram/edit/pickers/ODPickerResources.h"
#include "platform/ui/controls/WinControls.h"

IMPLEMENT_DYNAMIC(CODLabelCompPP, CODPropertyPage)

namespace {

enum {
    kPicture = 1094,
    kX = 1099,
    kXLabel = 1100,
    kY = 1101,
    kYLabel = 1102,
    kPercent = 1163,
    kEnable = 1164,
    kPercentLabel = 1165,
    kDistanceLabel = 1166,
    kDistance = 1167
};
constexpr UINT kPictureId = 22001;
constexpr int kMaxOffset = 999;

// Ties a position button to the control point number kept in the record.
struct Position {
    int nId;
    int nControlPoint;
};

// The nine positions in the order in which the first checked one is looked for.
const Position kPositions[] = {
    { 1097, 0 },
    { 1096, 1 },
    { 1098, 2 },
    { 1092, 7 },
    { 1091, 8 },
    { 1093, 3 },
    { 1089, 6 },
    { 1088, 5 },
    { 1090, 4 },
};
constexpr int kLinkControls[] = { kPercentLabel, kPercent, kDistanceLabel, kDistance };

} // namespace

BEGIN_MESSAGE_MAP(CODLabelCompPP, CODPropertyPage)
ON_BN_CLICKED(kEnable, OnEnableClicked)
ON_CONTROL_RANGE(BN_CLICKED, 1088, 1098, OnPositionClicked)
ON_EN_CHANGE(kX, OnXChange)
ON_EN_CHANGE(kY, OnYChange)
ON_EN_CHANGE(kPercent, OnPercentChange)
ON_EN_CHANGE(kDistance, OnDistanceChange)
END_MESSAGE_MAP()

CODLabelCompPP::CODLabelCompPP(ODLabelsPageValues* pValues)
    : CODPropertyPage(IDD)
    , m_pValues(pValues)
{
}

BOOL CODLabelCompPP::OnInitDialog()
{
    CLoading loading(*this);
    CODPropertyPage::OnInitDialog();
    // The static control goes on using the bitmap's handle, so m_picture has to outlive this call.
    if (ODLoadPickerBitmap(kPictureId, m_picture))
        SendDlgItemMessage(kPicture, STM_SETIMAGE, IMAGE_BITMAP, LPARAM(HBITMAP(m_picture)));
    // SetValues ends in UpdateControls itself; without a record it must be called here, or both
    // sets of controls would stay as the dialog template has them.
    if (m_pValues)
        SetValues(*m_pValues);
    else
        UpdateControls();
    return TRUE;
}

void CODLabelCompPP::DoDataExchange(CDataExchange* pDX)
{
    CODPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, kEnable, m_nEnable);
    DDX_Text(pDX, kX, m_nX);
    // Each range check must directly follow the exchange of its own field, as a failed check
    // returns the focus to the field exchanged last. Offsets run from -999 to 999.
    DDV_MinMaxInt(pDX, m_nX, -kMaxOffset, kMaxOffset);
    DDX_Text(pDX, kY, m_nY);
    DDV_MinMaxInt(pDX, m_nY, -kMaxOffset, kMaxOffset);
    DDX_Text(pDX, kPercent, m_nPercent);
    DDX_Text(pDX, kDistance, m_nDistance);
}

// Values that differ among the components show those of the first.
void CODLabelCompPP::SetValues(const ODLabelsPageValues& values)
{
    CLoading loading(*this);
    m_nEnable = values.bEnableTextOrientation ? BST_CHECKED : BST_UNCHECKED;
    m_nX = values.nHorzSpacing;
    m_nY = values.nVertSpacing;
    m_nPercent = values.nPercentAlong;
    m_nDistance = values.nDistance;
    m_bLinkLabel = values.bLinkLabel;
    // DoDataExchange does not cover these buttons. A control point outside the table leaves them
    // all unchecked, and CheckedControlPoint then answers 8.
    for (const Position& position : kPositions)
        CheckDlgButton(position.nId, position.nControlPoint == values.nControlPoint ? BST_CHECKED : BST_UNCHECKED);
    WriteControls();
    UpdateControls();
    // Has to follow UpdateControls, which would enable controls again.
    if (!values.bEnabled)
        EnableControls(FALSE);
}

void CODLabelCompPP::UpdateControls()
{
    // Looks at the member, not the box, so a caller must bring m_nEnable up to date first.
    BOOL bEnable = m_nEnable == BST_CHECKED;
    // For a link label these four are shown and the nine positions hidden; otherwise the reverse.
    // The hidden set is disabled too.
    for (int nId : kLinkControls) {
        ShowItem(nId, m_bLinkLabel);
        EnableItem(nId, bEnable && m_bLinkLabel);
    }
    for (const Position& position : kPositions) {
        ShowItem(position.nId, !m_bLinkLabel);
        EnableItem(position.nId, bEnable && !m_bLinkLabel);
    }
    // The offsets apply to both kinds of label, so they depend on the orientation box alone.
    for (int nId : { int(kXLabel), int(kX), int(kYLabel), int(kY) })
        EnableItem(nId, bEnable);
}

int CODLabelCompPP::CheckedControlPoint() const
{
    for (const Position& position : kPositions)
        if (IsDlgButtonChecked(position.nId) == BST_CHECKED)
            return position.nControlPoint;
    return 8;
}

void CODLabelCompPP::GetValues(ODLabelsPageValues& values)
{
    BOOL bChanged = m_bEnableMark || m_bControlPointMark || m_bXMark || m_bYMark || m_bPercentMark || m_bDistanceMark;
    Report(values, m_pSnapshot, bChanged, [this](ODLabelsPageValues& v) {
        v.bEnableTextOrientation = m_nEnable == BST_CHECKED;
        // Without a window there are no buttons to ask, so a page never opened reports 8, the same
        // value as when none is checked.
        v.nControlPoint = m_hWnd ? CheckedControlPoint() : 8;
        v.nHorzSpacing = m_nX;
        v.nVertSpacing = m_nY;
        v.nPercentAlong = m_nPercent;
        v.nDistance = m_nDistance;
        v.bEnableTextOrientationFlag = m_bEnableMark;
        v.bControlPointFlag = m_bControlPointMark;
        v.bHorzSpacingFlag = m_bXMark;
        v.bVertSpacingFlag = m_bYMark;
        v.bPercentAlongFlag = m_bPercentMark;
        v.bDistanceFlag = m_bDistanceMark;
    });
}

void CODLabelCompPP::TakeSnapshot() { Snapshot(*this, m_pValues, m_pSnapshot); }

void CODLabelCompPP::OnEnableClicked()
{
    if (IsLoading())
        return;
    Mark(m_bEnableMark);
    // Brings the click into m_nEnable, which UpdateControls goes by.
    ReadControls();
    UpdateControls();
}

void CODLabelCompPP::OnPositionClicked(UINT nId)
{
    // The range 1088 to 1098 also includes 1094, the picture, and 1095, which is not in the table,
    // so the id is looked up before marking.
    for (const Position& position : kPositions)
        if (position.nId == int(nId))
            Mark(m_bControlPointMark);
}

// Typing only marks the value. The number is left to DoDataExchange, since a field may be half
// typed: a lone "-" is no number yet.
void CODLabelCompPP::OnXChange() { Mark(m_bXMark); }

void CODLabelCompPP::OnYChange() { Mark(m_bYMark); }

void CODLabelCompPP::OnPercentChange() { Mark(m_bPercentMark); }

void CODLabelCompPP::OnDistanceChange() { Mark(m_bDistanceMark); }
