// Bit-block transfers, DIBs and metafile playback of the device context.
#include "platform/gdi/CDC.h"

#include "platform/gdi/CDCState.h"
#include "platform/gdi/GdiDib.h"

namespace {

bool PatternOnly(DWORD rop)
{
    return rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS;
}

} // namespace

// Raster operations that need a source answer FALSE here; StretchBlt takes those and sends the
// pattern-only ones back to this method.
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    if (!m_backend || !PatternOnly(rop))
        return FALSE;
    m_backend->PatBlt(ToDeviceRect(x, y, x + width, y + height), rop, DrawState());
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
    // Tested before the source, so that a pattern-only operation works with a null src.
    if (PatternOnly(rop))
        return PatBlt(x, y, width, height, rop);
    if (!src || !src->m_backend)
        return FALSE;
    QImage* image = src->m_backend->GetImage();
    if (!image)
        return FALSE;
    // Ends pending painting on the source so that its pixels can be read. This matters above all
    // when src is this DC itself.
    src->m_backend->Flush();
    // Source corners go through the source's mapping and target corners through this DC's, so the
    // two may differ in scale or direction.
    QPoint s0 = src->ToDevice(xSrc, ySrc), s1 = src->ToDevice(xSrc + srcWidth, ySrc + srcHeight);
    QPoint d0 = ToDevice(x, y), d1 = ToDevice(x + width, y + height);
    // A copy of the source part, so that a DC may copy onto itself.
    QRect srcRect = QRect(s0, s1 - QPoint(1, 1)).normalized();
    QImage part = image->copy(srcRect);
    // Mirroring depends on the two directions together: when source and target both run backwards,
    // the flips cancel and the picture stays as it is.
    bool mirrorX = (s1.x() < s0.x()) != (d1.x() < d0.x());
    bool mirrorY = (s1.y() < s0.y()) != (d1.y() < d0.y());
    QRect dst(std::min(d0.x(), d1.x()), std::min(d0.y(), d1.y()), std::abs(d1.x() - d0.x()), std::abs(d1.y() - d0.y()));
    // The back end reads a negative width as a mirror: a target over x 10..29 becomes left 30,
    // width -20, which normalizes to 10..29 again.
    if (mirrorX)
        dst = QRect(dst.x() + dst.width(), dst.y(), -dst.width(), dst.height());
    if (mirrorY)
        dst = QRect(dst.x(), dst.y() + dst.height(), dst.width(), -dst.height());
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
    int top = h.biHeight > 0 ? image.height() - ySrc - srcHeight : ySrc;
    // With 100 rows, ySrc 10 and srcHeight 20, a bottom-up DIB gives top 70, so rows 70..89 are
    // taken.
    QRect srcRect(xSrc, top, srcWidth, srcHeight);
    bool flipSrcX = srcWidth < 0, flipSrcY = srcHeight < 0;
    srcRect = srcRect.normalized();
    QImage part = image.copy(srcRect);
    if (flipSrcX || flipSrcY)
        part = part.mirrored(flipSrcX, flipSrcY);
    QPoint d0 = ToDevice(x, y), d1 = ToDevice(x + width, y + height);
    // The differences keep their sign, so an axis that runs backwards reaches StretchImage as a
    // negative size and mirrors there.
    QRect dst(d0.x(), d0.y(), d1.x() - d0.x(), d1.y() - d0.y());
    if (PatternOnly(rop))
        m_backend->PatBlt(dst.normalized(), rop, DrawState());
    else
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
    // An axis whose window and viewport extents differ in sign runs backwards, so the size is
    // negated there to make up for the direction when StretchDIBits maps it back.
    int lw = (m_state->viewportExt.cx < 0) != (m_state->windowExt.cx < 0) ? -size.cx : size.cx;
    int lh = (m_state->viewportExt.cy < 0) != (m_state->windowExt.cy < 0) ? -size.cy : size.cy;
    // StretchDIBits answers the height of the DIB; a success is reported here as scanLines
    // instead.
    return StretchDIBits(x, y, lw, lh, xSrc, ySrc, int(width), int(height), bits, info, usage, SRCCOPY) ? int(scanLines) : 0;
}

BOOL CDC::PlayMetaFile(HENHMETAFILE metafile, LPCRECT rect)
{
    return PlayEnhMetaFile(this, metafile, rect);
}
