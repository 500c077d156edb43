// Bit-block transfers, DIBs and metafile playback of the device context.
#include "platform/gdi/CDC.h"

#include "platform/gdi/CDC.State.h"
#include "platform/gdi/GdiDib.h"
#include "platform/gdi/GdiObjectData.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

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

// The rectangle between a destination's edges, whichever way it runs (QRect::normalized widens a rectangle
// of negative width by two pixels).
QRect Spanned(const QRect& r)
{
    return QRect(std::min(r.x(), r.x() + r.width()), std::min(r.y(), r.y() + r.height()), std::abs(r.width()),
        std::abs(r.height()));
}

// Keeps the part of the source (normalised) whose image falls in the shown part of the destination, with a
// margin of a few pixels for the smoothing of a stretch, and the matching part of the destination. False
// when nothing shows.
bool ClipShown(QRect& src, QRect& dst, const QRect& shown, bool flipX, bool flipY)
{
    const QRect whole = Spanned(dst);
    if (shown.isEmpty())
        return false;
    if (shown == whole)
        return true;
    constexpr int kMargin = 2;
    // The source columns or rows under [v0, v1) of the destination [w0, w0 + wLength), the source running
    // against the destination when either is mirrored.
    auto span = [](int v0, int v1, int w0, int wLength, bool mirrored, int from, int length, int& s0, int& s1) {
        double f0 = double(v0 - w0) / wLength, f1 = double(v1 - w0) / wLength;
        if (mirrored)
            std::tie(f0, f1) = std::make_pair(1 - f1, 1 - f0);
        s0 = std::max(from, int(std::floor(from + f0 * length)) - kMargin);
        s1 = std::min(from + length, int(std::ceil(from + f1 * length)) + kMargin);
    };
    int x0, x1, y0, y1;
    span(shown.left(), shown.left() + shown.width(), whole.left(), whole.width(), flipX != (dst.width() < 0),
        src.left(), src.width(), x0, x1);
    span(shown.top(), shown.top() + shown.height(), whole.top(), whole.height(), flipY != (dst.height() < 0),
        src.top(), src.height(), y0, y1);
    return ClipSource(src, dst, QRect(x0, y0, x1 - x0, y1 - y0), flipX, flipY);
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
    const QSize picture = GdiDibSize(info, infoBytes, bits, bitsBytes, usage);
    if (picture.isEmpty())
        return 0;
    // For a bottom-up DIB the source y counts from the bottom row.
    auto limit = [](int64_t v) { return int(std::clamp<int64_t>(v, -(1 << 28), 1 << 28)); };
    int top = h.biHeight > 0 ? limit(int64_t(picture.height()) - ySrc - srcHeight) : limit(ySrc);
    QRect srcRect(limit(xSrc), top, limit(srcWidth), limit(srcHeight));
    bool flipSrcX = srcWidth < 0, flipSrcY = srcHeight < 0;
    srcRect = srcRect.normalized();
    QPoint d0 = ToDevice(x, y), d1 = ToDevice(Add(x, width), Add(y, height));
    QRect dst(d0.x(), d0.y(), d1.x() - d0.x(), d1.y() - d0.y());
    if (PatternOnly(rop)) {
        m_backend->PatBlt(dst.normalized(), rop, DrawState());
        return picture.height();
    }
    if (!ClipSource(srcRect, dst, QRect(QPoint(0, 0), picture), flipSrcX, flipSrcY))
        return picture.height(); // the source lies outside the picture: nothing to draw
    const int technology = GetDeviceCaps(TECHNOLOGY);
    const QRect spanned = Spanned(dst);
    const QRect shown = spanned.intersected(VisibleRegion().boundingRect());
    const bool enlarged = srcRect.width() < spanned.width() || srcRect.height() < spanned.height();
    if (technology != DT_METAFILE && (technology != DT_RASPRINTER || !enlarged)) {
        // The device's own pixels of what it shows, however large the picture: the same pixels whatever
        // part of it shows.
        if (shown.isEmpty())
            return picture.height();
        QImage pixels = GdiDibToDevice(info, infoBytes, bits, bitsBytes, usage, srcRect, spanned,
            flipSrcX != (dst.width() < 0), flipSrcY != (dst.height() < 0), shown, m_state->stretchMode == HALFTONE);
        m_backend->StretchImage(shown, pixels, pixels.rect(), rop, DrawState());
        return picture.height();
    }
    // A metafile keeps the picture's own pixels, and a printer scales up the part of them it shows.
    if (technology == DT_RASPRINTER && !ClipShown(srcRect, dst, shown, flipSrcX, flipSrcY))
        return picture.height();
    QImage part = GdiDibPartToImage(info, infoBytes, bits, bitsBytes, usage, srcRect);
    if (flipSrcX || flipSrcY)
        part = part.mirrored(flipSrcX, flipSrcY);
    m_backend->StretchImage(dst, part, part.rect(), rop, DrawState());
    return picture.height();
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
