#pragma once
// "Coordinate Mapping": the mapping mode and the physical and logical extents of the viewport, with
// the length of one logical unit along each axis. The measurement sheet keeps its values without
// showing it; shown, the extents can be edited only for the two scalable modes.
#include "diagram/edit/dialogs/CODMeasurePropPage.h"
#include "platform/base/CSize.h"
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

class CODCoordinateMappingPage : public CODMeasurePropPage {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = 22041 };

    explicit CODCoordinateMappingPage(IODRuler* pRuler);

    int m_nMapMode = MM_ANISOTROPIC;
    CSize m_physical { 1000, 1000 };
    CSize m_logical { 1000, 1000 };
    int m_bPositiveYUp = FALSE;
    CString m_strXUnit;
    CString m_strYUnit;

    // The length of one logical unit along each axis, in the ruler's unit.
    void UpdateUnitTexts();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A new mode or extent: the controls are read, the unit texts follow, and the extents are enabled
    // for MM_ANISOTROPIC and MM_ISOTROPIC only.
    void OnMappingChange();
    // The list item holding the mode, or -1.
    int FindMapMode(int nMapMode);
};
