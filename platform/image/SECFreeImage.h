#pragma once
// The bridge to FreeImage, for the formats our own code does not read (PNG, GIF, PNM) and for GIF
// writing. Only the picture classes use it, and only after sniffing the file's signature: FreeImage's
// loaders are not trusted with arbitrary bytes.
#include "platform/image/SECImage.h"

enum class SECFreeImageFormat {
    Png,
    Gif,
    Pnm
};

// Decodes bytes of the given format into image (1-, 4-, 8-, 24- or 32-bit, alpha kept).
BOOL SECDecodeWithFreeImage(SECImage& image, const BYTE* data, size_t size, SECFreeImageFormat format);
// Encodes image in the given format; for GIF, pictures above 8 bits are reduced to 256 colours.
BOOL SECEncodeWithFreeImage(const SECImage& image, SECFreeImageFormat format, std::vector<BYTE>& out);
