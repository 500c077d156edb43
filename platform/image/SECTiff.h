#pragma once
// TIFF pictures through libtiff. Reading takes the first page in any layout libtiff's RGBA reader
// understands and gives a 24-bit picture, or a 32-bit one when the page has alpha. Writing makes a
// single page, LZW-compressed: palette-based pictures with their colour map, 24-bit ones as RGB,
// 32-bit ones as RGB plus alpha when they carry alpha.
#include "platform/image/SECImage.h"

class SECTiff : public SECImage {
protected:
    BOOL DoLoadImage(const BYTE* data, size_t size) override;
    BOOL DoSaveImage(std::vector<BYTE>& out) const override;
};
