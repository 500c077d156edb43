#pragma once
// "Size and Units": the canvas's width and height in the unit of measure chosen. Choosing another unit
// re-expresses the size in it.
#include "diagram/edit/dialogs/CODMeasurePropPage.h"
#include "platform/base/WinTypes.h"

class CODCanvasSizePage : public CODMeasurePropPage {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = 22040 };

    explicit CODCanvasSizePage(IODRuler* pRuler);

    // A unit the list does not offer (Points) stays as it is until another is chosen.
    WORD m_nUnit = 0;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnUnitChange();
};
