#pragma once
// A page of the measurement sheet: it converts through the ruler it serves (the sheet), so that what
// it shows follows the values entered in the other pages.
#include "platform/base/WinTypes.h"
#include "platform/ui/dialogs/CPropertyPage.h"

class IODRuler;

class CODMeasurePropPage : public CPropertyPage {
public:
    CODMeasurePropPage(UINT nIDTemplate, IODRuler* pRuler)
        : CPropertyPage(nIDTemplate)
        , m_pRuler(pRuler)
    {
    }

protected:
    // Fills the list with the names of the units 0 (Inches) to 7 (Kilometers), the index being the unit.
    void FillUnitList(int nIDC);
    // The unit as the list's selection. Read back without a selection (a unit the list does not offer,
    // such as Points), the unit stays as it was.
    static void DDX_Unit(CDataExchange* pDX, int nIDC, WORD& nUnit);

    IODRuler* m_pRuler; // not owned
};
