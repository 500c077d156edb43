// Bit-block transfers, DIBs and metafile playback of the device context.
#include "platform/gdi/CDC.h"

#include "platform/gdi/CDC.State.h"
#include "platform/gdi/GdiDib.h"
#include "platform/gdi/GdiObjectData.h"

#include <cmath>
#include <tuple>

namespace {

// a + b without overflow, kept inside the range the mapping and Qt's rectangles work in.
int Add(int a, int b)
{
    return int(std::clamp<int64_t>(int64_t(a) + b, -(1 << 28), 1 << 28));
}

bool PatternOnly(DWORD rop)
{
    return rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS;
}

// Keeps the part of the source rectangle (normalised) that lies in the picture, and the matching part of
// the destination, so that a source rectangle far outside a small picture never asks for a huge copy.
// flipX/flipY: the source is mirrored onto the destination. False when nothing of the source remains.
bool ClipSource(QRect& src, QRect& dst, const QRect& bounds, bool flipX, bool flipY)
{
    QRect inside = src.intersected(bounds);
    if (inside.isEmpty() || src.isEmpty())
        return false;
    if (inside == src)
        return true;
    double fx0 = double(inside.left() - src.left()) / src.width();
    double fx1 = double(inside.left() + inside.width() - src.left()) / src.width();
    double fy0 = double(inside.top() - src.top()) / src.height();
    double fy1 = double(inside.top() + inside.height() - src.top()) / src.height();
    if (flipX)
        std::tie(fx0, fx1) = std::make_pair(1 - fx1, 1 - fx0);
    if (flipY)
        std::tie(fy0, fy1) = std::make_pair(1 - fy1, 1 - fy0);
    int x0 = dst.x() + int(std::lround(fx0 * dst.width())), x1 = dst.x() + int(std::lround(fx1 * dst.width()));
    int y0 = dst.y() + int(std::lround(fy0 * dst.height())), y1 = dst.y() + int(std::lround(fy1 * dst.height()));
    dst = QRect(x0, y0, x1 - x0, y1 - y0);
    src = inside;
    return true;
}

bool IsMonochrome(const GdiBitmapData* bitmap) { return bitmap && !bitmap->m_stock && bitmap->m_bitsPixel == 1; }

// Colour to monochrome: the source's pixels of the source DC's background colour become white (1),
// all others black (0).
void ToMonochrome(QImage& part, COLORREF background)
{
    QRgb key = qRgb(GetRValue(background), GetGValue(background), GetBValue(background));
    for (int y = 0; y < part.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            row[x] = (row[x] & 0xFFFFFF) == (key & 0xFFFFFF) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
}

// Monochrome to colour: black (0) becomes the target DC's text colour, white (1) its background colour.
void FromMonochrome(QImage& part, COLORREF text, COLORREF background)
{
    QRgb zero = qRgb(GetRValue(text), GetGValue(text), GetBValue(text));
    QRgb one = qRgb(GetRValue(background), GetGValue(background), GetBValue(background));
    for (int y = 0; y < part.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            row[x] = (row[x] & 0xFFFFFF) ? one : zero;
    }
}

} // namespace

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    if (!m_backend || !PatternOnly(rop))
        return FALSE;
    m_backend->PatBlt(ToDeviceRect(x, y, Add(x, width), Add(y, height)), rop, DrawState());
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop)
{
    return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
    int srcHeight, DWORD rop)
{
    if (!m_backend)
        return FALSE;
    if (PatternOnly(rop))
        return PatBlt(x, y, width, height, rop);
    if (!src || !src->m_backend)
        return FALSE;
    QImage* image = src->m_backend->GetImage();
    if (!image)
        return FALSE;
    src->m_backend->Flush();
    QPoint s0 = src->ToDevice(xSrc, ySrc), s1 = src->ToDevice(Add(xSrc, srcWidth), Add(ySrc, srcHeight));
    QPoint d0 = ToDevice(x, y), d1 = ToDevice(Add(x, width), Add(y, height));
    QRect srcRect(std::min(s0.x(), s1.x()), std::min(s0.y(), s1.y()), std::abs(s1.x() - s0.x()), std::abs(s1.y() - s0.y()));
    bool mirrorX = (s1.x() < s0.x()) != (d1.x() < d0.x());
    bool mirrorY = (s1.y() < s0.y()) != (d1.y() < d0.y());
    QRect dst(std::min(d0.x(), d1.x()), std::min(d0.y(), d1.y()), std::abs(d1.x() - d0.x()), std::abs(d1.y() - d0.y()));
    if (mirrorX)
        dst = QRect(dst.x() + dst.width(), dst.y(), -dst.width(), dst.height());
    if (mirrorY)
        dst = QRect(dst.x(), dst.y() + dst.height(), dst.width(), -dst.height());
    if (!ClipSource(srcRect, dst, image->rect(), false, false))
        return TRUE; // nothing of the source lies in the picture
    // A copy of the source part, so that a DC may copy onto itself.
    QImage part = image->copy(srcRect);
    bool monoSource = IsMonochrome(src->m_state->bitmap.Get());
    bool monoTarget = IsMonochrome(m_state->bitmap.Get());
    if (monoTarget != monoSource)
        part = part.convertToFormat(QImage::Format_RGB32);
    if (monoTarget && !monoSource)
        ToMonochrome(part, src->m_state->bkColor);
    else if (monoSource && !monoTarget)
        FromMonochrome(part, m_state->textColor, m_state->bkColor);
    m_backend->StretchImage(dst, part, part.rect(), rop, DrawState());
    return TRUE;
}

int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
    const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    if (!m_backend || !info || !bits)
        return 0;
    // The caller vouches for the sizes; the header still has to make sense.
    size_t infoBytes = GdiDibInfoBytes(info, SIZE_MAX);
    BITMAPINFOHEADER h = info->bmiHeader;
    size_t bitsBytes = GdiDibBitsBytes(h);
    QImage image = GdiDibToImage(info, infoBytes, bits, bitsBytes, usage);
    if (image.isNull())
        return 0;
    // For a bottom-up DIB the source y counts from the bottom row.
    auto limit = [](int64_t v) { return int(std::clamp<int64_t>(v, -(1 << 28), 1 << 28)); };
    int top = h.biHeight > 0 ? limit(int64_t(image.height()) - ySrc - srcHeight) : limit(ySrc);
    QRect srcRect(limit(xSrc), top, limit(srcWidth), limit(srcHeight));
    bool flipSrcX = srcWidth < 0, flipSrcY = srcHeight < 0;
    srcRect = srcRect.normalized();
    QPoint d0 = ToDevice(x, y), d1 = ToDevice(Add(x, width), Add(y, height));
    QRect dst(d0.x(), d0.y(), d1.x() - d0.x(), d1.y() - d0.y());
    if (PatternOnly(rop)) {
        m_backend->PatBlt(dst.normalized(), rop, DrawState());
        return image.height();
    }
    if (!ClipSource(srcRect, dst, image.rect(), flipSrcX, flipSrcY))
        return image.height(); // the source lies outside the picture: nothing to draw
    QImage part = image.copy(srcRect);
    if (flipSrcX || flipSrcY)
        part = part.mirrored(flipSrcX, flipSrcY);
    m_backend->StretchImage(dst, part, part.rect(), rop, DrawState());
    return image.height();
}

int CDC::SetDIBitsToDevice(int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
    UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    if (!info || startScan != 0 || scanLines == 0)
        return 0; // banded transfers are not used here
    // One source pixel per device pixel: convert the device size back to logical units.
    SIZE size { LONG(width), LONG(height) };
    DPtoLP(&size);
    int lw = (m_state->viewportExt.cx < 0) != (m_state->windowExt.cx < 0) ? -size.cx : size.cx;
    int lh = (m_state->viewportExt.cy < 0) != (m_state->windowExt.cy < 0) ? -size.cy : size.cy;
    return StretchDIBits(x, y, lw, lh, xSrc, ySrc, int(width), int(height), bits, info, usage, SRCCOPY) ? int(scanLines) : 0;
}

BOOL CDC::PlayMetaFile(HENHMETAFILE metafile, LPCRECT rect)
{
    return PlayEnhMetaFile(this, metafile, rect);
}
