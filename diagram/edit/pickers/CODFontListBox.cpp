/*
 * Runs an owner-drawn list of font faces in which each item's data pointer owns a heap block.
 * AddFont attaches the block, the getters and DrawItem read it, and DeleteItem frees it whenever
 * an item goes, so no other code may delete it. The TrueType picture and its mask are loaded once,
 * in the constructor, and used for each item drawn.
 */
#include "diagram/edit/pickers/CODFontListBox.h"
#include "diagram/edit/pickers/ODPickerResources.h"
#include "diagram/edit/pickers/ODTransparentBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/controls/WinControls.h"
#include "platform/ui/dialogs/FontEnumeration.h"

#include <new>

IMPLEMENT_DYNAMIC(CODFontListBox, CListBox)

namespace {

constexpr UINT kTrueTypePicture = 22014;
constexpr int kPictureWidth = 20;
constexpr int kPictureHeight = 12;
constexpr int kItemWidth = 500;

} // namespace

CODFontListBox::CODFontListBox()
{
    if (ODLoadPickerBitmap(kTrueTypePicture, m_trueType))
        CreateBitmapMask(&m_trueType, m_trueTypeMask);
}

CODFontListBox::~CODFontListBox()
{
    // Done here because the DeleteItem override is no longer reached once the base destructor
    // runs; the blocks would then leak.
    if (m_hWnd)
        ResetContent();
}

int CODFontListBox::AddFont(const LOGFONT* pLogFont, int nFontType)
{
    if (!pLogFont || !m_hWnd)
        return -1;
    // Only the same name counts as listed: "Arial" is a face of its own beside "Arial Black".
    if (FindStringExact(-1, pLogFont->lfFaceName) != LB_ERR)
        return -1;
    auto* pData = new (std::nothrow) FontData { nFontType, *pLogFont };
    if (!pData)
        return -1;
    int nIndex = AddString(pLogFont->lfFaceName);
    // Until this call succeeds the item does not own the block. On failure the item is taken out
    // again and the block is deleted here, once.
    if (nIndex < 0 || SetItemDataPtr(nIndex, pData) == LB_ERR) {
        if (nIndex >= 0)
            DeleteString(UINT(nIndex));
        delete pData;
        return -1;
    }
    return nIndex;
}

CODFontListBox::FontData* CODFontListBox::GetFontData(int nIndex) const
{
    if (nIndex == -1) {
        nIndex = GetCurSel();
        if (nIndex == LB_ERR) {
            CString strName;
            GetWindowText(strName);
            nIndex = strName.IsEmpty() ? LB_ERR : FindStringExact(-1, strName);
        }
        if (nIndex == LB_ERR)
            nIndex = 0;
    }
    // Also catches the fallback to 0 when the list is empty.
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return static_cast<FontData*>(GetItemDataPtr(nIndex));
}

const LOGFONT* CODFontListBox::GetLogFont(int nIndex) const
{
    FontData* pData = GetFontData(nIndex);
    return pData ? &pData->logFont : nullptr;
}

int CODFontListBox::GetFontType(int nIndex) const
{
    FontData* pData = GetFontData(nIndex);
    return pData ? pData->nFontType : 0;
}

int CODFontListBox::GetTextHeight()
{
    CDC* pDC = GetDC();
    if (!pDC)
        return 0;
    // The window's DC does not come with the list's font selected, so it is selected for
    // measuring; otherwise the height would belong to another font.
    CFont* pOld = GetFont() ? pDC->SelectObject(GetFont()) : nullptr;
    TEXTMETRIC tm {};
    pDC->GetTextMetrics(&tm);
    if (pOld)
        pDC->SelectObject(pOld);
    ReleaseDC(pDC);
    return tm.tmHeight;
}

void CODFontListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    lpMIS->itemWidth = kItemWidth;
    lpMIS->itemHeight = UINT(GetTextHeight());
}

void CODFontListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // An item ID of -1 means there is no item to draw, as when an empty list gets the focus.
    if (int(lpDIS->itemID) < 0)
        return;
    CDC* pDC = lpDIS->hDC;
    CRect rcItem(lpDIS->rcItem);
    BOOL bSelected = lpDIS->itemState & ODS_SELECTED;
    COLORREF crBack = GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    COLORREF crText = GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    COLORREF crOldBack = pDC->SetBkColor(crBack);
    COLORREF crOldText = pDC->SetTextColor(crText);
    // The low word is the average character width of the system font, so this is one horizontal
    // dialog unit. With a width of 8 it gives 2: the picture starts 2 pixels in and the name at 2
    // * 2 + 20 = 24.
    int nQuarter = LOWORD(GetDialogBaseUnits()) / 4;
    CString strName;
    GetText(int(lpDIS->itemID), strName);
    TEXTMETRIC tm {};
    pDC->GetTextMetrics(&tm);
    int y = rcItem.top + (rcItem.Height() - tm.tmHeight) / 2;
    // ETO_OPAQUE fills the whole item with the background colour, so no separate erase is needed,
    // but the picture has to be drawn afterwards or it would be painted over.
    pDC->ExtTextOut(rcItem.left + 2 * nQuarter + kPictureWidth, y, ETO_OPAQUE | ETO_CLIPPED, &rcItem, strName, nullptr);
    if (lpDIS->itemData
        && (static_cast<FontData*>(reinterpret_cast<void*>(lpDIS->itemData))->nFontType & TRUETYPE_FONTTYPE))
        DrawTransparentBitmap(pDC, &m_trueType, &m_trueTypeMask, rcItem.left + nQuarter,
            rcItem.top + (rcItem.Height() - kPictureHeight) / 2, kPictureWidth, kPictureHeight);
    if (lpDIS->itemState & ODS_FOCUS)
        pDC->DrawFocusRect(&rcItem);
    // The DC belongs to the caller, so its colours are put back.
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
}

void CODFontListBox::DeleteItem(LPDELETEITEMSTRUCT lpDIS)
{
    delete static_cast<FontData*>(reinterpret_cast<void*>(lpDIS->itemData));
    CListBox::DeleteItem(lpDIS);
}
