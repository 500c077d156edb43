#pragma once
// A device bitmap. Its pixels are a 32-bit QImage whatever depth it was asked for, so that memory DCs
// draw in colour; GetBitmap reports the depth asked for.
#include "platform/base/CSize.h"
#include "platform/gdi/CGdiObject.h"
#include <cstdint>

class CDC;

class CBitmap : public CGdiObject {
public:
    // The most pixels a bitmap may have: a larger one is refused.
    static constexpr int64_t kMaxPixels = int64_t(1) << 28;

    static CBitmap* FromHandle(HBITMAP h) { return static_cast<CBitmap*>(CGdiObject::FromHandle(h)); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // bits: rows of width * bitsPerPixel bits, each padded to 16 bits (1, 4, 8, 16, 24 or 32 bits per
    // pixel; 1-bit: set bits white); null leaves the bitmap black.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateBitmapIndirect(const BITMAP* bitmap);
    int GetBitmap(BITMAP* bitmap) const;

    // Our own: the pixels (null without a bitmap).
    QImage* GetImage() const;
};
