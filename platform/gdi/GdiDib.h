#pragma once
// Turning a device-independent bitmap (header, colour table, bits) into a QImage, with every size
// checked against the bytes actually given.
#include "platform/gdi/DibTypes.h"

#include <QImage>

// Bytes of the header and colour table that info needs; 0 when the header is not one we read.
size_t GdiDibInfoBytes(const BITMAPINFO* info, size_t available);
// Bytes of pixel data the image needs; 0 when its sizes are absurd.
size_t GdiDibBitsBytes(const BITMAPINFOHEADER& header);
// A 32-bit top-down image of the DIB, or a null image when the DIB is malformed or truncated.
// infoBytes and bitsBytes are how many bytes may be read at info and bits.
QImage GdiDibToImage(const BITMAPINFO* info, size_t infoBytes, const void* bits, size_t bitsBytes, UINT usage);
// The DIB's width and height, or an empty size when GdiDibToImage would answer a null image.
QSize GdiDibSize(const BITMAPINFO* info, size_t infoBytes, const void* bits, size_t bitsBytes, UINT usage);
// The part (top-down pixels, cut to the picture), at the picture's own pixels.
QImage GdiDibPartToImage(const BITMAPINFO* info, size_t infoBytes, const void* bits, size_t bitsBytes, UINT usage,
    const QRect& part);
// What a device shows of the picture: the destination dst (device pixels) shows the source src (top-down
// picture pixels, inside the picture), reversed along an axis that is mirrored, and the image holds the
// pixels shown (inside dst). Each pixel is the mean of the source pixels it covers, or where the picture is
// enlarged a blend of the two nearest its middle (smooth), else the source pixel under its middle. Only
// the part of the picture that shows is read, so a picture far larger than the device costs no more
// memory than the device.
QImage GdiDibToDevice(const BITMAPINFO* info, size_t infoBytes, const void* bits, size_t bitsBytes, UINT usage,
    const QRect& src, const QRect& dst, bool mirrorX, bool mirrorY, const QRect& shown, bool smooth);
