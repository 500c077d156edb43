/*
 * Lets a font be chosen from the screen's faces and draws a sample of it. OnInitDialog lists the
 * faces, and FillSizesAndStyles rebuilds the size and style lists whenever another face is taken,
 * through the callback AddStyle. The handlers keep the choice in members, mark what changed and
 * call UpdateSample, which makes the font OnPaint draws with. GetValues reads face and size from
 * the text of their lists, so that text must be kept in step with the selection.
 */
#include "diagram/edit/sheets/CODFontCompPP.h"
#include "platform/gdi/CDC.h"
#include "platform/sys/CStringTable.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/dialogs/FontEnumeration.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CODFontCompPP, CODPropertyPage)

namespace {

typedef ODFontPageValues V;

enum {
    kColor = 1050,
    kFace = 1052,
    kSize = 1054,
    kSampleArea = 1055,
    kStrikeout = 1057,
    kStyle = 1058,
    kUnderline = 1060
};
constexpr UINT kSampleText = 22081;
constexpr UINT kDefaultSize = 22134;

// The style word of a face: what its styles offer.
enum { kHasItalic = 0x1, kHasBold = 0x20, kHasRegular = 0x40 };

struct StyleItem {
    UINT nText;
    int nCode;
};
// Each item pairs the string shown in the style list with the code stored as its item data.
const StyleItem kRegular { 22107, V::kRegular };
const StyleItem kBold { 22068, V::kBold };
const StyleItem kItalic { 22090, V::kItalic };
const StyleItem kBoldItalic { 22069, V::kBoldItalic };

// The style item a style code stands for.
const StyleItem& StyleOf(int nCode)
{
    // The pair is tested before the single bits; otherwise a bold italic code would be taken for
    // bold.
    if ((nCode & V::kBold) && (nCode & V::kItalic))
        return kBoldItalic;
    if (nCode & V::kBold)
        return kBold;
    if (nCode & V::kItalic)
        return kItalic;
    return kRegular;
}

} // namespace

BEGIN_MESSAGE_MAP(CODFontCompPP, CODPropertyPage)
ON_LBN_SELCHANGE(kFace, OnFaceChange)
ON_LBN_SELCHANGE(kStyle, OnStyleChange)
ON_LBN_SELCHANGE(kSize, OnSizeChange)
ON_BN_CLICKED(kStrikeout, OnStrikeoutClicked)
ON_BN_CLICKED(kUnderline, OnUnderlineClicked)
ON_MESSAGE(WM_WELL_COLORCHANGED, OnColorChanged)
ON_WM_PAINT()
END_MESSAGE_MAP()

CODFontCompPP::CODFontCompPP(ODFontPageValues* pValues, int nFontTypes)
    : CODPropertyPage(IDD)
    , m_pValues(pValues)
    , m_nFontTypes(nFontTypes)
{
    // Gives FillSizesAndStyles a size to select before a record has been loaded.
    m_strSize = CStringTable::Find(kDefaultSize);
}

BOOL CODFontCompPP::OnInitDialog()
{
    CLoading loading(*this);
    CODPropertyPage::OnInitDialog();
    FillFontList();
    // With no face to choose, the font controls are disabled, while the colour well stays usable.
    if (m_faceList.GetCount() == 0) {
        for (int nId : { int(kFace), int(kSize), int(kStyle), int(kStrikeout), int(kUnderline) })
            EnableItem(nId, FALSE);
    } else {
        // Selecting a first face fills the style and size lists. SetValues refills them only when
        // it finds its face, so without this a record with mixed faces would meet empty lists.
        m_faceList.SetCurSel(0);
        FillSizesAndStyles();
    }
    if (m_pValues) {
        SetValues(*m_pValues);
    } else {
        m_styleList.SetCurSel(0);
        WriteControls();
        UpdateSample();
    }
    return TRUE;
}

void CODFontCompPP::DoDataExchange(CDataExchange* pDX)
{
    CODPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kFace, m_faceList);
    DDX_Control(pDX, kStyle, m_styleList);
    DDX_Control(pDX, kSize, m_sizeList);
    DDX_Control(pDX, kColor, m_colorWell);
    DDX_ColorWell(pDX, kColor, m_crColor);
    DDX_Check(pDX, kStrikeout, m_nStrikeout);
    DDX_Check(pDX, kUnderline, m_nUnderline);
}

BOOL CODFontCompPP::PassesFilter(DWORD nFontType) const
{
    // The types are bits: a filter of TRUETYPE_FONTTYPE (4) rejects a raster font (1), as 1 & 4 is
    // 0. A font whose type is 0 passes only with -1.
    return m_nFontTypes == -1 || (nFontType & DWORD(m_nFontTypes)) != 0;
}

int CODFontCompPP::AddFamily(const LOGFONT* pLogFont, const TEXTMETRIC*, DWORD nFontType, LPARAM lParam)
{
    auto* pPage = reinterpret_cast<CODFontCompPP*>(lParam);
    if (pPage->PassesFilter(nFontType))
        pPage->m_faceList.AddFont(pLogFont, int(nFontType));
    // A nonzero result keeps the enumeration going; 0 would end it at this face.
    return 1;
}

void CODFontCompPP::FillFontList()
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // A null family name asks for one font of each family. The memory device context is compatible
    // with the screen, so these are the screen's faces.
    EnumFontFamilies(dc, nullptr, AddFamily, LPARAM(this));
}

int CODFontCompPP::AddStyle(const LOGFONT* pLogFont, const TEXTMETRIC* pMetrics, DWORD nFontType, LPARAM lParam)
{
    auto* pPage = reinterpret_cast<CODFontCompPP*>(lParam);
    if (!pPage->PassesFilter(nFontType))
        return 1;
    BOOL bItalic = pLogFont->lfItalic;
    // For a TrueType font the metrics are really a NEWTEXTMETRIC, whose ntmFlags tell the style. A
    // font with both flags sets both bits, one with neither counts as regular. No size is added,
    // as the font scales.
    if (nFontType & TRUETYPE_FONTTYPE) {
        DWORD nFlags = reinterpret_cast<const NEWTEXTMETRIC*>(pMetrics)->ntmFlags;
        if (!(nFlags & (NTM_ITALIC | NTM_BOLD)))
            pPage->m_nStyleWord |= kHasRegular;
        if (nFlags & NTM_ITALIC)
            pPage->m_nStyleWord |= kHasItalic;
        if (nFlags & NTM_BOLD)
            pPage->m_nStyleWord |= kHasBold;
        return 1;
    }
    // A raster font exists in fixed sizes, so each one enumerated adds its own. The height without
    // internal leading is the character height: a cell of 16 with a leading of 3 gives 13.
    if (nFontType & RASTER_FONTTYPE)
        pPage->m_sizeList.AddHeight(pMetrics->tmHeight - pMetrics->tmInternalLeading);
    if (pLogFont->lfWeight >= FW_BOLD)
        pPage->m_nStyleWord |= bItalic ? (kHasBold | kHasItalic) : kHasBold;
    else
        pPage->m_nStyleWord |= bItalic ? kHasItalic : kHasRegular;
    return 1;
}

void CODFontCompPP::FillSizesAndStyles()
{
    m_sizeList.ResetContent();
    m_styleList.ResetContent();
    // AddStyle only adds bits, so those of the previous face must be cleared first.
    m_nStyleWord = 0;
    CString strFace;
    if (m_faceList.GetCurSel() >= 0)
        m_faceList.GetText(m_faceList.GetCurSel(), strFace);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EnumFontFamilies(dc, strFace, AddStyle, LPARAM(this));
    // A raster face has had its sizes added by AddStyle during the enumeration; other faces get
    // the standard ones.
    if (!(m_faceList.GetFontType() & RASTER_FONTTYPE))
        for (int nPoints : kStandardSizes)
            m_sizeList.AddSize(nPoints);
    // The system makes the styles a face lacks: a regular face offers all four, and any face the
    // bold italic.
    bool bRegular = m_nStyleWord & kHasRegular;
    // A face with kHasBold alone gives bBold true, bRegular and bItalic false, so the list offers
    // Bold and Bold Italic.
    bool bBold = bRegular || (m_nStyleWord & kHasBold);
    bool bItalic = bRegular || (m_nStyleWord & kHasItalic);
    const std::pair<bool, StyleItem> offered[]
        = { { bRegular, kRegular }, { bBold, kBold }, { bItalic, kItalic }, { bBold || bItalic, kBoldItalic } };
    for (const auto& [bOffered, item] : offered) {
        if (!bOffered)
            continue;
        // The code goes to the index AddString returns, as a sorted list may not put the string at
        // the end.
        int nIndex = m_styleList.AddString(CStringTable::Find(item.nText));
        m_styleList.SetItemData(nIndex, DWORD_PTR(item.nCode));
    }
    // A size the face does not have is not found, which gives -1 and clears the selection.
    m_sizeList.SetCurSel(m_sizeList.FindStringExact(-1, m_strSize));
    // The style is looked for by its code, because its position depends on which styles this face
    // offers.
    int nStyle = -1;
    for (int i = 0; i < m_styleList.GetCount(); ++i)
        if (int(m_styleList.GetItemData(i)) == m_nRequestedStyle)
            nStyle = i;
    if (nStyle < 0 && m_styleList.GetCount() > 0) {
        nStyle = 0;
        m_nStyle = V::kRegular;
    }
    m_styleList.SetCurSel(nStyle);
    UpdateSample();
}

void CODFontCompPP::SetValues(const ODFontPageValues& values)
{
    CLoading loading(*this);
    m_nStrikeout = values.bStrikeout ? BST_CHECKED : BST_UNCHECKED;
    m_nUnderline = values.bUnderline ? BST_CHECKED : BST_UNCHECKED;
    m_crColor = values.crColor;
    // The text holds the size even if the list does not offer it: a 13 is in no row of the
    // standard sizes, yet GetValues reads 13 back from the text.
    m_strSize.Format("%i", values.nSize);
    m_sizeList.SetWindowText(m_strSize);
    WriteControls();
    // Both mixed faces and a face absent from this list end as LB_ERR, which clears the selection.
    int nFace = values.bFaceFlag ? m_faceList.FindStringExact(-1, values.strFace) : LB_ERR;
    m_faceList.SetCurSel(nFace);
    m_nInitialFace = nFace;
    if (nFace != LB_ERR) {
        m_faceList.SetWindowText(values.strFace);
        // Needs the face selected above, since it takes the face from the list's selection.
        FillSizesAndStyles();
    }
    // Style and size are selected again here, because FillSizesAndStyles chose them by the style
    // requested before this record.
    const StyleItem& style = StyleOf(values.nStyle);
    int nStyle = values.bStyleFlag ? m_styleList.FindStringExact(-1, CStringTable::Find(style.nText)) : LB_ERR;
    m_styleList.SetCurSel(nStyle);
    m_nInitialStyle = nStyle;
    m_nStyle = m_nRequestedStyle = style.nCode;
    int nSize = values.bSizeFlag ? m_sizeList.FindStringExact(-1, m_strSize) : LB_ERR;
    m_sizeList.SetCurSel(nSize);
    m_nInitialSize = nSize;
    // The boxes may have to show that the components differ, while m_nUnderline and m_nStrikeout
    // keep the plain values for the sample.
    ShowCheck(kUnderline, values.bUnderline, values.bUnderlineFlag);
    ShowCheck(kStrikeout, values.bStrikeout, values.bStrikeoutFlag);
    UpdateSample();
    if (!values.bEnabled)
        EnableControls(FALSE);
}

void CODFontCompPP::GetValues(ODFontPageValues& values)
{
    BOOL bChanged = m_bFaceMark || m_bSizeMark || m_bStyleMark || m_bStrikeoutMark || m_bUnderlineMark || m_bColorMark;
    Report(values, m_pSnapshot, bChanged, [this](ODFontPageValues& v) {
        // A page that was never opened has no list windows. The face then stays as the record has
        // it, and the size comes from m_strSize.
        if (m_faceList.m_hWnd)
            m_faceList.GetWindowText(v.strFace);
        v.nStyle = m_nStyle;
        CString strSize = m_strSize;
        if (m_sizeList.m_hWnd)
            m_sizeList.GetWindowText(strSize);
        // Text that does not start with a number gives 0.
        v.nSize = std::atoi(strSize);
        v.bStrikeout = m_nStrikeout == BST_CHECKED;
        v.bUnderline = m_nUnderline == BST_CHECKED;
        v.crColor = m_crColor;
        v.bFaceFlag = m_bFaceMark;
        v.bSizeFlag = m_bSizeMark;
        v.bStyleFlag = m_bStyleMark;
        v.bStrikeoutFlag = m_bStrikeoutMark;
        v.bUnderlineFlag = m_bUnderlineMark;
        v.bColorFlag = m_bColorMark;
    });
}

void CODFontCompPP::TakeSnapshot() { Snapshot(*this, m_pValues, m_pSnapshot); }

void CODFontCompPP::OnFaceChange()
{
    if (IsLoading())
        return;
    int nFace = m_faceList.GetCurSel();
    if (nFace != m_nInitialFace)
        Mark(m_bFaceMark);
    CString strFace;
    if (nFace >= 0)
        m_faceList.GetText(nFace, strFace);
    // GetValues takes the face from this text, not from the selection. With nothing selected it
    // becomes empty.
    m_faceList.SetWindowText(strFace);
    FillSizesAndStyles();
}

void CODFontCompPP::OnStyleChange()
{
    if (IsLoading())
        return;
    int nStyle = m_styleList.GetCurSel();
    // The request is kept apart from the current style so that FillSizesAndStyles can look for it
    // again in the next face.
    if (nStyle >= 0)
        m_nStyle = m_nRequestedStyle = int(m_styleList.GetItemData(nStyle));
    if (nStyle != m_nInitialStyle)
        Mark(m_bStyleMark);
    UpdateSample();
}

void CODFontCompPP::OnSizeChange()
{
    if (IsLoading())
        return;
    int nSize = m_sizeList.GetCurSel();
    // With nothing selected, the last size and its text remain.
    if (nSize >= 0) {
        m_sizeList.GetText(nSize, m_strSize);
        m_sizeList.SetWindowText(m_strSize);
        UpdateSample();
    }
    if (nSize != m_nInitialSize)
        Mark(m_bSizeMark);
}

void CODFontCompPP::OnStrikeoutClicked()
{
    if (IsLoading())
        return;
    m_nStrikeout = ClickedCheck(kStrikeout);
    Mark(m_bStrikeoutMark);
    UpdateSample();
}

void CODFontCompPP::OnUnderlineClicked()
{
    if (IsLoading())
        return;
    m_nUnderline = ClickedCheck(kUnderline);
    Mark(m_bUnderlineMark);
    UpdateSample();
}

LRESULT CODFontCompPP::OnColorChanged(WPARAM wParam, LPARAM lParam)
{
    if (wParam != kColor)
        return 0;
    m_crColor = COLORREF(lParam);
    UpdateSample();
    Mark(m_bColorMark);
    return 0;
}

CRect CODFontCompPP::SampleRect() const
{
    CRect rc;
    if (CWnd* pArea = GetDlgItem(kSampleArea)) {
        pArea->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    return rc;
}

void CODFontCompPP::UpdateSample()
{
    const LOGFONT* pFace = m_faceList.m_hWnd ? m_faceList.GetLogFont() : nullptr;
    // Without a face the earlier sample font, if there is one, stays in use.
    if (!pFace)
        return;
    LOGFONT lf = *pFace;
    lf.lfHeight = m_sizeList.GetHeight();
    // A width of 0 lets the system choose the width that suits the height.
    lf.lfWidth = 0;
    lf.lfStrikeOut = m_nStrikeout == BST_CHECKED;
    lf.lfUnderline = m_nUnderline == BST_CHECKED;
    lf.lfItalic = (m_nStyle & V::kItalic) != 0;
    lf.lfWeight = (m_nStyle & V::kBold) ? FW_BOLD : FW_NORMAL;
    // The CFont object holds one font at a time, so the old one is released before the new one is
    // made.
    m_sampleFont.DeleteObject();
    m_sampleFont.CreateFontIndirect(&lf);
    CRect rc = SampleRect();
    InvalidateRect(&rc, TRUE);
    // Draws the sample at once instead of waiting for the message queue to run empty.
    UpdateWindow();
}

void CODFontCompPP::OnPaint()
{
    CPaintDC dc(this);
    // No font exists until UpdateSample has found a face. The paint context above is created even
    // so, since it validates the window; otherwise WM_PAINT would keep coming.
    if (!m_sampleFont.GetSafeHandle())
        return;
    CRect rc = SampleRect();
    CString strText = CStringTable::Find(kSampleText);
    CFont* pOld = dc.SelectObject(&m_sampleFont);
    TEXTMETRIC tm {};
    dc.GetTextMetrics(&tm);
    CSize extent = dc.GetTextExtent(strText);
    // Text 60 wide in an area of 100 starts 20 from the left. Text that does not fit starts at the
    // left edge and is clipped on the right.
    int x = extent.cx < rc.Width() ? rc.left + (rc.Width() - extent.cx) / 2 : rc.left;
    // The baseline centres the letters' ascent in the area, without going below it.
    int nBaseline = std::min(rc.bottom - (rc.Height() - (tm.tmAscent - tm.tmInternalLeading)) / 2, rc.bottom);
    dc.SetTextColor(m_crColor);
    dc.SetBkMode(TRANSPARENT);
    // The y passed is the top of the text cell, hence the baseline less the ascent. In an area
    // from 100 to 140 with an ascent of 16 and a leading of 4, the baseline is 140 - (40 - 12) / 2
    // = 126 and the cell starts at 110.
    dc.ExtTextOut(x, nBaseline - tm.tmAscent, ETO_CLIPPED, &rc, strText, nullptr);
    // The font must be out of the device context before UpdateSample can delete it.
    dc.SelectObject(pOld);
}
