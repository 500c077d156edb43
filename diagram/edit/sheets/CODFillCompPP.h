#pragma once
// The Fill page: fill colour, background colour (behind a hatch), hatch, and whether the fill or its
// background is transparent. A transparent fill disables everything else.
#include "diagram/edit/pickers/CODHatchLB.h"
#include "diagram/edit/sheets/CODPropertyPage.h"
#include "diagram/edit/sheets/ODPageValues.h"
#include "platform/ui/controls/SECWellButton.h"

class CODFillCompPP : public CODPropertyPage {
    DECLARE_DYNAMIC(CODFillCompPP)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = 22019 };

    explicit CODFillCompPP(ODFillPageValues* pValues = nullptr);

    void SetValues(const ODFillPageValues& values);
    void GetValues(ODFillPageValues& values);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void TakeSnapshot() override;
    void OnTransparentFillClicked();
    void OnTransparentBackgroundClicked();
    void OnHatchChange();
    LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);

private:
    // The controls "Transparent Fill" governs, enabled as it stands.
    void EnableForTransparentFill();

    ODFillPageValues* m_pValues;
    std::unique_ptr<ODFillPageValues> m_pSnapshot;
    COLORREF m_crColor = 0;
    COLORREF m_crBackground = 0xFFFFFF;
    int m_nTransparentFill = 0;
    int m_nTransparentBackground = 0;
    int m_nInitialHatch = -1;
    BOOL m_bColorMark = FALSE;
    BOOL m_bBackgroundMark = FALSE;
    BOOL m_bHatchMark = FALSE;
    BOOL m_bTransparentFillMark = FALSE;
    BOOL m_bTransparentBackgroundMark = FALSE;
    SECWellButton m_colorWell;
    SECWellButton m_backgroundWell;
    CODHatchLB m_hatchList;
};
