#pragma once
// The Line page: pen colour, transparency, style and width. A dashed or dotted pen is one pixel wide,
// so picking a style other than solid disables the width list and a width above 0 disables the style
// list; "Transparent" (no outline) disables everything else.
#include "diagram/edit/pickers/CODLineSizeLB.h"
#include "diagram/edit/pickers/CODLineStyleLB.h"
#include "diagram/edit/sheets/CODPropertyPage.h"
#include "diagram/edit/sheets/ODPageValues.h"
#include "platform/ui/controls/SECWellButton.h"

class CODLineCompPP : public CODPropertyPage {
    DECLARE_DYNAMIC(CODLineCompPP)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = 22023 };

    explicit CODLineCompPP(ODLinePageValues* pValues = nullptr);

    void SetValues(const ODLinePageValues& values);
    void GetValues(ODLinePageValues& values);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void TakeSnapshot() override;
    void OnStyleChange();
    void OnWidthChange();
    void OnTransparentClicked();
    LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);

private:
    // The controls "Transparent" governs, enabled as it stands.
    void EnableForTransparent();

    ODLinePageValues* m_pValues;
    std::unique_ptr<ODLinePageValues> m_pSnapshot;
    COLORREF m_crColor = 0;
    int m_nTransparent = 0;
    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    int m_nInitialStyle = -1;
    int m_nInitialWidth = -1;
    // Which list may be used: a dashed or dotted style rules out widths, a width above 0 styles.
    BOOL m_bStyleListOn = TRUE;
    BOOL m_bWidthListOn = TRUE;
    BOOL m_bColorMark = FALSE;
    BOOL m_bStyleMark = FALSE;
    BOOL m_bWidthMark = FALSE;
    BOOL m_bTransparentMark = FALSE;
    SECWellButton m_colorWell;
    CODLineStyleLB m_styleList;
    CODLineSizeLB m_widthList;
};
