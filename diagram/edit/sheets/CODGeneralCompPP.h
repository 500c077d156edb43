#pragma once
// The General page: the components' name and type, and for images whether they are drawn with a
// transparent colour and which. The name can be changed only when all components share it.
#include "diagram/edit/sheets/CODPropertyPage.h"
#include "diagram/edit/sheets/ODPageValues.h"
#include "platform/ui/controls/SECWellButton.h"

class CODGeneralCompPP : public CODPropertyPage {
    DECLARE_DYNAMIC(CODGeneralCompPP)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = 22021 };

    // The record is the sheet's (null: a page of its own, with the defaults).
    explicit CODGeneralCompPP(ODGeneralPageValues* pValues = nullptr);

    void SetValues(const ODGeneralPageValues& values);
    void GetValues(ODGeneralPageValues& values);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void TakeSnapshot() override;
    void OnNameChange();
    void OnTransparentClicked();
    LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);

private:
    // The "Bitmap Properties" group goes just under the Type field, its controls with it.
    void ShowBitmapGroup();

    ODGeneralPageValues* m_pValues;
    std::unique_ptr<ODGeneralPageValues> m_pSnapshot;
    CString m_strName;
    CString m_strType;
    int m_nTransparent = 0;
    COLORREF m_crTransparent = 0xFFFFFF;
    BOOL m_bNameMark = FALSE;
    BOOL m_bTransparentMark = FALSE;
    BOOL m_bColorMark = FALSE;
    SECWellButton m_colorWell;
};
