#pragma once
// The size of a picture as the header of its file tells it, for the formats whose decoder cannot be
// asked for it before it allocates the pixels (GIF and JPEG 2000 in FreeImage): a small file may claim
// a picture of billions of pixels, and it must be refused before anything is allocated for them.
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// The largest of the logical screen's and every image's width and height; false when the bytes are not
// a GIF file with an image.
bool SECGifSize(const BYTE* data, size_t size, uint64_t& width, uint64_t& height);
// The image area and the component count of the code stream's SIZ segment, bare (J2K) or in a JP2
// file's code stream box; false when there is none.
bool SECJpeg2000Size(const BYTE* data, size_t size, uint64_t& width, uint64_t& height, unsigned& components);

// Reads count bytes at offset of the file being looked at into into; false when the file has not as many.
using SECReadAt = std::function<bool(uint64_t offset, BYTE* into, size_t count)>;

// The bits a decoded pixel of `bits` bits in its file is held with, at the least: the picture classes
// hold 1, 4 and 8 bits with a palette and anything more as 24.
unsigned SECHeldBits(unsigned bits);

// Reads from the size bytes at data, as from a file of them.
SECReadAt SECReadFromBytes(const BYTE* data, size_t size);

// The size of a picture as its file's header tells it, read before the pixels (BMP, PNG, GIF, JPEG, TIFF,
// PCX and Targa), with the fewest bits a pixel of it is held with (1, 4, 8 or 24); false for other files,
// or when the header does not tell it where it should. A picture refused for this size would be refused
// by its decoder too: the file need not be read.
bool SECHeaderPictureSize(
    const SECReadAt& read, uint64_t fileSize, uint64_t& width, uint64_t& height, unsigned& bitCount);
