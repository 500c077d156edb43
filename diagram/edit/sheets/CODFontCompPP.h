#pragma once
// The Font page: face, style, size, underline, strike-out and colour of the text, with a sample of the
// font as chosen. The faces are those of the screen whose type passes the page's filter; the sizes and
// styles are those of the face chosen.
#include "diagram/edit/pickers/CODFontListBox.h"
#include "diagram/edit/pickers/CODSizeListBox.h"
#include "diagram/edit/sheets/CODPropertyPage.h"
#include "diagram/edit/sheets/ODPageValues.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/controls/SECWellButton.h"

class CODFontCompPP : public CODPropertyPage {
    DECLARE_DYNAMIC(CODFontCompPP)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = 22020 };
    // The sizes in points the size list offers for a face that is not a raster font.
    static constexpr int kStandardSizes[] = { 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48 };

    // nFontTypes: the font types (RASTER_FONTTYPE, DEVICE_FONTTYPE, TRUETYPE_FONTTYPE) the face list
    // offers; -1 every type.
    explicit CODFontCompPP(ODFontPageValues* pValues = nullptr, int nFontTypes = -1);

    void SetValues(const ODFontPageValues& values);
    void GetValues(ODFontPageValues& values);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void TakeSnapshot() override;
    void OnFaceChange();
    void OnStyleChange();
    void OnSizeChange();
    void OnStrikeoutClicked();
    void OnUnderlineClicked();
    LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
    void OnPaint();

private:
    // Lists the screen's faces that pass the filter.
    void FillFontList();
    // Lists the sizes and styles of the face chosen and selects those the page holds.
    void FillSizesAndStyles();
    // The sample font follows the choices and the sample is drawn again.
    void UpdateSample();
    // The sample area in the page's client coordinates.
    CRect SampleRect() const;
    BOOL PassesFilter(DWORD nFontType) const;
    static int AddFamily(const LOGFONT* pLogFont, const TEXTMETRIC* pMetrics, DWORD nFontType, LPARAM lParam);
    static int AddStyle(const LOGFONT* pLogFont, const TEXTMETRIC* pMetrics, DWORD nFontType, LPARAM lParam);

    ODFontPageValues* m_pValues;
    std::unique_ptr<ODFontPageValues> m_pSnapshot;
    int m_nFontTypes;
    int m_nStyle = ODFontPageValues::kRegular;
    int m_nRequestedStyle = ODFontPageValues::kRegular;
    int m_nStyleWord = 0; // what FillSizesAndStyles found the face to offer
    CString m_strSize;
    COLORREF m_crColor = 0;
    int m_nStrikeout = 0;
    int m_nUnderline = 0;
    int m_nInitialFace = 0;
    int m_nInitialStyle = -1;
    int m_nInitialSize = 0;
    BOOL m_bFaceMark = FALSE;
    BOOL m_bSizeMark = FALSE;
    BOOL m_bStyleMark = FALSE;
    BOOL m_bStrikeoutMark = FALSE;
    BOOL m_bUnderlineMark = FALSE;
    BOOL m_bColorMark = FALSE;
    CODFontListBox m_faceList;
    CListBox m_styleList;
    CODSizeListBox m_sizeList;
    SECWellButton m_colorWell;
    CFont m_sampleFont;
};
