/*
 * Writes four measures as text when the dialog opens; nothing is read back, so there are no marks
 * and no report.
 */
#include "diagram/edit/sheets/CODPosSizeCompPP.h"
#include "platform/base/CString.h"

IMPLEMENT_DYNAMIC(CODPosSizeCompPP, CODPropertyPage)

namespace {

// The value text and the unit text of left, top, width and height.
constexpr int kValueTexts[] = { 1144, 1145, 1146, 1147 };
constexpr int kUnitTexts[] = { 1138, 1139, 1148, 1149 };

} // namespace

CODPosSizeCompPP::CODPosSizeCompPP(ODPosSizePageValues* pValues)
    : CODPropertyPage(IDD)
    , m_pValues(pValues)
{
}

BOOL CODPosSizeCompPP::OnInitDialog()
{
    CODPropertyPage::OnInitDialog();
    if (m_pValues)
        SetValues(*m_pValues);
    return TRUE;
}

void CODPosSizeCompPP::SetValues(const ODPosSizePageValues& values)
{
    // The order must match both id tables: index 2 is the width, shown in 1146 with its unit in
    // 1148.
    const CODMeasure* measures[] = { &values.left, &values.top, &values.width, &values.height };
    for (int i = 0; i < 4; ++i) {
        CString strValue;
        // Six significant digits without trailing zeros: 2.50 shows as 2.5, 1234.567 as 1234.57.
        strValue.Format("%g", double(measures[i]->GetValue()));
        SetDlgItemText(kValueTexts[i], strValue);
        CString strUnit;
        strUnit.LoadString(CODMeasure::GetUnitNameId(measures[i]->GetUnit()));
        SetDlgItemText(kUnitTexts[i], strUnit);
    }
}
