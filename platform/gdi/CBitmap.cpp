/*
 * Creates bitmaps from raw pixel rows and reports their measurements. The other creators go
 * through CreateBitmap, which checks the arguments, unpacks the rows to 32-bit pixels and attaches
 * a new GdiBitmapData. The depth asked for is stored beside the image, and GetBitmap works out its
 * answer from it.
 */
#include "platform/gdi/CBitmap.h"

#include "platform/gdi/CDC.h"

QImage* CBitmap::GetImage() const
{
    auto* b = static_cast<GdiBitmapData*>(m_hObject);
    return b ? &b->m_image : nullptr;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    (void)dc; // every device here is true-colour
    return CreateBitmap(width, height, 1, 32, nullptr);
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    // The product is taken in 64 bits: 70000 x 70000 would overflow an int, but here gives
    // 4,900,000,000 and is refused.
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPixels || planes != 1)
        return FALSE;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24
        && bitsPerPixel != 32)
        return FALSE;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return FALSE;
    image.fill(Qt::black);
    if (bits) {
        const auto* src = static_cast<const uint8_t*>(bits);
        // Rows fill whole 16-bit words: 3 pixels at 24 bits give (72 + 15) / 16 = 5 words, so 10
        // bytes.
        size_t stride = ((size_t(width) * bitsPerPixel + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = src + stride * size_t(y);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                switch (bitsPerPixel) {
                // The leftmost pixel is the highest bit: x = 10 tests byte 1 with 0x80 >> 2 =
                // 0x20.
                case 1: out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? qRgb(255, 255, 255) : qRgb(0, 0, 0); break;
                case 4: {
                    // Even pixels sit in the high half of the byte. Times 17 stretches 0..15 to
                    // 0..255, read as grey since there is no palette.
                    int v = (x % 2 ? row[x / 2] & 0xF : row[x / 2] >> 4) * 17;
                    out[x] = qRgb(v, v, v);
                    break;
                }
                case 8: out[x] = qRgb(row[x], row[x], row[x]); break;
                case 16: {
                    int v = row[2 * x] | (row[2 * x + 1] << 8);
                    // Five bits per channel, red highest, and the top bit is ignored; a channel of
                    // 16 becomes 16 * 255 / 31 = 131.
                    out[x] = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
                    break;
                }
                case 24: out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
                default: out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]); break;
                }
            }
        }
    }
    auto* b = new GdiBitmapData;
    b->m_image = std::move(image);
    b->m_bitsPixel = int(bitsPerPixel);
    return AttachNew(b);
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bitmap)
{
    // bmWidthBytes is not consulted, so the rows at bmBits must have the 16-bit padding
    // CreateBitmap computes.
    return bitmap && CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

int CBitmap::GetBitmap(BITMAP* bitmap) const
{
    auto* b = static_cast<GdiBitmapData*>(m_hObject);
    if (!b || !bitmap)
        return 0;
    *bitmap = BITMAP {};
    bitmap->bmWidth = b->m_image.width();
    bitmap->bmHeight = b->m_image.height();
    // Follows the depth asked for, not the 32-bit image: 10 pixels at 1 bit report 2 bytes. bmBits
    // stays null.
    bitmap->bmWidthBytes = LONG(((int64_t(bitmap->bmWidth) * b->m_bitsPixel + 15) / 16) * 2);
    bitmap->bmPlanes = 1;
    bitmap->bmBitsPixel = WORD(b->m_bitsPixel);
    return sizeof(BITMAP);
}
