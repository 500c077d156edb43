#pragma once
// "Drawing Scale": a drawing length and the real length it represents, each with its unit.
#include "diagram/edit/dialogs/CODMeasurePropPage.h"
#include "platform/base/WinTypes.h"

class CODDrawingScalePage : public CODMeasurePropPage {
public:
    enum { IDD = 22042 };

    explicit CODDrawingScalePage(IODRuler* pRuler);

    float m_fDrawing = 1.0f;
    WORD m_nDrawingUnit = 0;
    float m_fReal = 1.0f;
    WORD m_nRealUnit = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
