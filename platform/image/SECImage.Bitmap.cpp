/*
 * Carries pictures to and from device bitmaps through a 32-bit QImage without alpha; the device
 * context is not used. A missing or null bitmap leaves the picture empty.
 */
#include "platform/gdi/CBitmap.h"
#include "platform/image/SECImage.h"
#include <QImage>
#include <memory>

BOOL SECImage::CreateFromBitmap(CBitmap* bitmap, CDC* dc)
{
    (void)dc;
    QImage* pixels = bitmap ? bitmap->GetImage() : nullptr;
    if (!pixels || pixels->isNull()) {
        FreeImage();
        return FALSE;
    }
    // A device bitmap has no alpha: its pixels are what a screen shows.
    return FromQImage(pixels->convertToFormat(QImage::Format_RGB32));
}

CBitmap* SECImage::MakeBitmap(CDC* dc) const
{
    (void)dc;
    if (IsEmpty())
        return nullptr;
    QImage pixels = ToQImage().convertToFormat(QImage::Format_RGB32);
    auto bitmap = std::make_unique<CBitmap>();
    if (pixels.isNull() || !bitmap->CreateBitmap(pixels.width(), pixels.height(), 1, 32, nullptr))
        return nullptr;
    *bitmap->GetImage() = pixels;
    // The caller owns the bitmap from here; on the failures above, the unique_ptr deletes it.
    return bitmap.release();
}
