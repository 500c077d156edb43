/*
 * Shows the edit permissions as check boxes and reports them with a mark for each box that was
 * clicked. SetValues sets the boxes from a record and reads them back into m_checks; a click goes
 * through OnBoxClicked, which sets m_marks, and GetValues gives both arrays to Report. The record,
 * kBoxes, m_checks and m_marks share one index, so their orders must stay equal.
 */
#include "diagram/edit/sheets/CODEditCompPP.h"
#include "platform/ui/controls/WinControls.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CODEditCompPP, CODPropertyPage)

namespace {

typedef ODEditPageValues V;

// The check box of each permission, in the record's order.
constexpr int kBoxes[V::kCount] = { 1034, 1035, 1033, 1036, 1037, 1038, 1039, 1040, 1030 };
// What "Read Only" overrides: disabled while it is checked.
constexpr int kOverridden[]
    = { V::CanEditProps, V::CanMove, V::CanRotate, V::CanScale, V::CanStretch, V::CanEditVertices, V::CanContain };

// The message map's range 1030 to 1040 also takes in 1031 and 1032, which are not in kBoxes. For
// them find stops at the end and the result is kCount, which OnBoxClicked rejects.
int IndexOf(UINT nId) { return int(std::find(std::begin(kBoxes), std::end(kBoxes), int(nId)) - std::begin(kBoxes)); }

} // namespace

BEGIN_MESSAGE_MAP(CODEditCompPP, CODPropertyPage)
ON_CONTROL_RANGE(BN_CLICKED, 1030, 1040, OnBoxClicked)
END_MESSAGE_MAP()

CODEditCompPP::CODEditCompPP(ODEditPageValues* pValues)
    : CODPropertyPage(IDD)
    , m_pValues(pValues)
{
}

BOOL CODEditCompPP::OnInitDialog()
{
    CLoading loading(*this);
    CODPropertyPage::OnInitDialog();
    if (m_pValues)
        SetValues(*m_pValues);
    return TRUE;
}

void CODEditCompPP::DoDataExchange(CDataExchange* pDX)
{
    CODPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < V::kCount; ++i)
        DDX_Check(pDX, kBoxes[i], m_checks[i]);
}

void CODEditCompPP::SetValues(const ODEditPageValues& values)
{
    CLoading loading(*this);
    for (int i = 0; i < V::kCount; ++i) {
        BOOL bValue = values.values[i];
        // Stretching shows as allowed only together with scaling, whatever the record says.
        if (i == V::CanStretch)
            bValue = bValue && values.values[V::CanScale];
        ShowCheck(kBoxes[i], bValue, values.flags[i]);
    }
    UpdateData(TRUE);
    // Showing what "Read Only" and a cleared "Allow Scaling" mean changes no value: only a click marks.
    EnableDependents();
    // This must come last: EnableDependents enables boxes again.
    if (!values.bEnabled)
        EnableControls(FALSE);
}

void CODEditCompPP::EnableDependents()
{
    BOOL bReadOnly = IsDlgButtonChecked(kBoxes[V::EditReadOnly]) == BST_CHECKED;
    for (int i : kOverridden)
        EnableItem(kBoxes[i], !bReadOnly);
    // The loop has just enabled the stretch box, so scaling is looked at afterwards. A scaling box
    // in the undetermined state still leaves it enabled.
    if (!bReadOnly)
        EnableItem(kBoxes[V::CanStretch], IsDlgButtonChecked(kBoxes[V::CanScale]) != BST_UNCHECKED);
}

void CODEditCompPP::GetValues(ODEditPageValues& values)
{
    BOOL bChanged = std::any_of(std::begin(m_marks), std::end(m_marks), [](BOOL b) { return b; });
    Report(values, m_pSnapshot, bChanged, [this](ODEditPageValues& v) {
        for (int i = 0; i < V::kCount; ++i) {
            v.values[i] = m_checks[i] == BST_CHECKED;
            // Coming in, the flag goes to ShowCheck beside the value; going out, it tells whether
            // the box was marked.
            v.flags[i] = m_marks[i];
        }
        if (m_checks[V::CanScale] != BST_CHECKED)
            v.values[V::CanStretch] = FALSE;
    });
}

void CODEditCompPP::TakeSnapshot() { Snapshot(*this, m_pValues, m_pSnapshot); }

void CODEditCompPP::OnBoxClicked(UINT nId)
{
    int i = IndexOf(nId);
    if (i >= V::kCount || IsLoading())
        return;
    ClickedCheck(kBoxes[i]);
    Mark(m_marks[i]);
    if (i == V::EditReadOnly)
        OnReadOnlyClicked();
    else if (i == V::CanScale)
        OnScalingClicked();
}

void CODEditCompPP::OnReadOnlyClicked() { EnableDependents(); }

void CODEditCompPP::OnScalingClicked()
{
    // Stretching goes with scaling: a stretch allowed until now is given up with it.
    if (IsDlgButtonChecked(kBoxes[V::CanScale]) == BST_UNCHECKED
        && IsDlgButtonChecked(kBoxes[V::CanStretch]) == BST_CHECKED)
        Mark(m_marks[V::CanStretch]);
    EnableDependents();
}
