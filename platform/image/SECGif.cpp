/*
 * Checks for the six-byte GIF87a or GIF89a signature before FreeImage sees the data, and leaves
 * both the decoding and the encoding to the shared FreeImage bridge.
 */
#include "platform/image/SECGif.h"
#include "platform/image/SECFreeImage.h"
#include <cstring>

BOOL SECGif::DoLoadImage(const BYTE* data, size_t size)
{
    if (size < 6 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0))
        return FALSE;
    return SECDecodeWithFreeImage(*this, data, size, SECFreeImageFormat::Gif);
}

BOOL SECGif::CanSave(DWORD width, DWORD height) const { return width <= 0xFFFF && height <= 0xFFFF; }

BOOL SECGif::DoSaveImage(std::vector<BYTE>& out) const
{
    return SECEncodeWithFreeImage(*this, SECFreeImageFormat::Gif, out);
}
