#include "platform/gdi/CBitmap.h"
#include "platform/image/SECImage.h"
#include <QImage>
#include <algorithm>
#include <cmath>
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
    return bitmap.release();
}

BOOL SECImage::ShrinkToFit(DWORD width, DWORD height)
{
    if (IsEmpty() || width == 0 || height == 0 || (GetWidth() <= width && GetHeight() <= height))
        return TRUE;
    const double ratio = std::min(double(width) / GetWidth(), double(height) / GetHeight());
    const auto side = [ratio](DWORD own) { return std::max(1, int(std::lround(own * ratio))); };
    // Qt's smooth scaling averages the pixels each new one covers where a picture shrinks to less than
    // half, and interpolates between neighbours where it shrinks less.
    const QImage shrunk
        = ToQImage().scaled(side(GetWidth()), side(GetHeight()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return !shrunk.isNull() && FromQImage(shrunk);
}
