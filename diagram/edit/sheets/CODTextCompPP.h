#pragma once
// The Text page: the text of the text components, whether it runs over several lines with word breaks,
// and its horizontal and vertical alignment. Word breaks go with several lines: the one box follows the
// other and is enabled only while several lines are on.
#include "diagram/edit/sheets/CODPropertyPage.h"
#include "diagram/edit/sheets/ODPageValues.h"

class CODTextCompPP : public CODPropertyPage {
    DECLARE_DYNAMIC(CODTextCompPP)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = 22044 };

    explicit CODTextCompPP(ODTextPageValues* pValues = nullptr);

    void SetValues(const ODTextPageValues& values);
    void GetValues(ODTextPageValues& values);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void TakeSnapshot() override;
    void OnTextChange();
    void OnMultilineClicked();
    void OnWordbreakClicked();
    void OnHorzAlignClicked(UINT nId);
    void OnVertAlignClicked(UINT nId);

private:
    ODTextPageValues* m_pValues;
    std::unique_ptr<ODTextPageValues> m_pSnapshot;
    CString m_strText;
    int m_nMultiline = 0;
    int m_nWordbreak = 0;
    int m_nHorz = 0; // radio index: left, centre, right; -1 none
    int m_nVert = 1; // radio index: top, centre, bottom; -1 none
    BOOL m_bTextMark = FALSE;
    BOOL m_bMultilineMark = FALSE;
    BOOL m_bWordbreakMark = FALSE;
    BOOL m_bHorzMark = FALSE;
    BOOL m_bVertMark = FALSE;
};
