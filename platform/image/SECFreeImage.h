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

struct FIBITMAP;

// Decodes bytes of the given format into image (1-, 4-, 8-, 24- or 32-bit, alpha kept).
BOOL SECDecodeWithFreeImage(SECImage& image, const BYTE* data, size_t size, SECFreeImageFormat format);
// Copies a FreeImage bitmap's pixels, colour table and resolution into image, in memory, row by row at
// the bitmap's own depth, reduced as they come to the image's fit (SECImage::SetFitBox): those of more
// than 8 bits a channel, of floating point or of another depth become 24 or 32 bits first (alpha kept).
BOOL SECCopyFreeImageBitmap(SECImage& image, FIBITMAP* bitmap);
// FreeImage's bitmap of the bytes in the format (a FREE_IMAGE_FORMAT), or null; the caller unloads it.
// The picture's size is read from its header before its pixels are decoded: one beyond SECImage's
// limits is refused (noted as refused for its size), and so is one whose bitmap, which FreeImage makes
// whole, would take more than the memory a picture's decoding may take besides its file
// (SECImage::kMaxDecodingBytes; noted as refused for memory), and a format whose size cannot be read
// before its pixels.
FIBITMAP* SECFreeImageLoad(const BYTE* data, size_t size, int format, int flags = 0);
// Encodes image in the given format; for GIF, pictures above 8 bits are reduced to 256 colours.
BOOL SECEncodeWithFreeImage(const SECImage& image, SECFreeImageFormat format, std::vector<BYTE>& out);
