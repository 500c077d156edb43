#include "diagram/edit/pickers/ODTransparentBitmap.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

namespace {

// The raster operation that keeps the target where the source is black and clears it where white.
constexpr DWORD kKeepWhereBlack = 0x00220326;

} // namespace

void CreateBitmapMask(CBitmap* pPicture, CBitmap& mask)
{
    BITMAP bm {};
    if (!pPicture || !pPicture->GetBitmap(&bm))
        return;
    mask.DeleteObject();
    mask.CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr);
    CDC source, target;
    source.CreateCompatibleDC(nullptr);
    target.CreateCompatibleDC(nullptr);
    CBitmap* pOldSource = source.SelectObject(pPicture);
    CBitmap* pOldTarget = target.SelectObject(&mask);
    // The background colour becomes white in the monochrome copy, which is then inverted.
    source.SetBkColor(source.GetPixel(0, 0));
    target.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &source, 0, 0, NOTSRCCOPY);
    source.SelectObject(pOldSource);
    target.SelectObject(pOldTarget);
}

void DrawTransparentBitmap(CDC* pDC, CBitmap* pPicture, CBitmap* pMask, int x, int y, int width, int height)
{
    if (!pDC || !pPicture || !pMask)
        return;
    CDC picture, mask;
    picture.CreateCompatibleDC(pDC);
    mask.CreateCompatibleDC(pDC);
    CBitmap* pOldPicture = picture.SelectObject(pPicture);
    CBitmap* pOldMask = mask.SelectObject(pMask);
    COLORREF crOldBack = pDC->SetBkColor(RGB(255, 255, 255));
    COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    // picture ^ target, cleared under the picture's own pixels, ^ picture again: the target where the
    // mask is black, the picture elsewhere.
    pDC->BitBlt(x, y, width, height, &picture, 0, 0, SRCINVERT);
    pDC->BitBlt(x, y, width, height, &mask, 0, 0, kKeepWhereBlack);
    pDC->BitBlt(x, y, width, height, &picture, 0, 0, SRCINVERT);
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
    picture.SelectObject(pOldPicture);
    mask.SelectObject(pOldMask);
}
