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
