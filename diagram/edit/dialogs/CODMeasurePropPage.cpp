/*
 * Gives the measurement pages a shared way to offer units in a combo box, where an entry's
 * position is the unit's number.
 */
#include "diagram/edit/dialogs/CODMeasurePropPage.h"
#include "diagram/components/page/CODMeasure.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/dialogs/CDataExchange.h"

void CODMeasurePropPage::FillUnitList(int nIDC)
{
    // The names must be added in ascending order without gaps, or DDX_Unit would select the wrong
    // unit.
    for (WORD nUnit = OD_INCHES; nUnit <= OD_KILOMETERS; ++nUnit) {
        CString strName;
        strName.LoadString(CODMeasure::GetUnitNameId(nUnit));
        SendDlgItemMessage(nIDC, CB_ADDSTRING, 0, LPARAM(strName.GetString()));
    }
}

void CODMeasurePropPage::DDX_Unit(CDataExchange* pDX, int nIDC, WORD& nUnit)
{
    int nIndex = nUnit;
    DDX_CBIndex(pDX, nIDC, nIndex);
    if (pDX->m_bSaveAndValidate && nIndex >= OD_INCHES && nIndex <= OD_KILOMETERS)
        nUnit = WORD(nIndex);
}
