#include "diagram/edit/dialogs/ODTransparentBitmap.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

#include <QImage>

namespace {

// The target kept where the source is 0 and cleared where it is 1: target AND NOT source.
constexpr DWORD kTargetAndNotSource = 0x00220326;

} // namespace

BOOL CreateBitmapMask(CBitmap& picture, CBitmap& mask)
{
    const QImage* pImage = picture.GetImage();
    if (!pImage || pImage->isNull() || !mask.CreateBitmap(pImage->width(), pImage->height(), 1, 1, nullptr))
        return FALSE;
    // As copying into a monochrome bitmap with the top-left colour as background, then inverting.
    QImage* pMask = mask.GetImage();
    const QRgb background = pImage->pixel(0, 0);
    for (int y = 0; y < pImage->height(); ++y) {
        for (int x = 0; x < pImage->width(); ++x)
            pMask->setPixel(x, y, pImage->pixel(x, y) == background ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    return TRUE;
}

void DrawTransparentBitmap(CDC* pDC, CBitmap& picture, CBitmap& mask, int x, int y, int cx, int cy)
{
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC))
        return;
    const COLORREF crOldBack = pDC->SetBkColor(RGB(255, 255, 255));
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    CBitmap* pOld = memory.SelectObject(&picture);
    pDC->BitBlt(x, y, cx, cy, &memory, 0, 0, SRCINVERT);
    memory.SelectObject(&mask);
    pDC->BitBlt(x, y, cx, cy, &memory, 0, 0, kTargetAndNotSource);
    memory.SelectObject(&picture);
    pDC->BitBlt(x, y, cx, cy, &memory, 0, 0, SRCINVERT);
    memory.SelectObject(pOld);
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
}
