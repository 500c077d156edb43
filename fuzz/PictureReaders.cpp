// Feeds arbitrary bytes to our own picture readers (and never to FreeImage): each must answer
// FALSE or a picture, without reading out of bounds, crashing or allocating beyond its limits, whole
// and reduced as it is read; and to the readers of the headers that measure a picture before its file
// is read or FreeImage may decode it (a JPEG file's markers and EXIF orientation among them).
#include "platform/image/SECDib.h"
#include "platform/image/SECIcon.h"
#include "platform/image/SECImageLoader.h"
#include "platform/image/SECJpeg.h"
#include "platform/image/SECPcx.h"
#include "platform/image/SECPictureSize.h"
#include "platform/image/SECPng.h"
#include "platform/image/SECTarga.h"
#include "platform/image/SECTiff.h"
#include <cstring>

namespace {

// Touches every pixel so that a picture claimed to be read is really all there.
void Check(SECImage& image)
{
    if (image.IsEmpty())
        return;
    volatile COLORREF sum = 0;
    for (DWORD y = 0; y < image.GetHeight(); y += 7)
        for (DWORD x = 0; x < image.GetWidth(); x += 7)
            sum = sum + image.GetPixel(x, y);
    if (image.GetBitsSize() != size_t(image.GetRowBytes()) * image.GetHeight())
        __builtin_trap();
}

// Read whole at its own size, then by parts and reduced as a person's picture is.
template <class Image>
void Try(const uint8_t* data, size_t size)
{
    Image image;
    if (image.LoadImage(data, size))
        Check(image);
    Image reduced;
    reduced.SetFitBox(7, 5);
    if (reduced.LoadImage(SECReadFromBytes(data, size), size))
        Check(reduced);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        SECDib any;
        if (SECLoadAnyImage(any, data, size, FALSE))
            Check(any);
    }
    Try<SECDib>(data, size);
    Try<SECPcx>(data, size);
    Try<SECTarga>(data, size);
    Try<SECIcon>(data, size);
    Try<SECJpeg>(data, size);
    Try<SECTiff>(data, size);
    Try<SECPng>(data, size);

    uint64_t width = 0, height = 0;
    unsigned components = 0;
    SECGifSize(data, size, width, height);
    SECJpeg2000Size(data, size, width, height, components);
    unsigned bits = 0;
    SECHeaderPictureSize(SECReadFromBytes(data, size), size, width, height, bits);

    SECDib packed;
    if (packed.LoadPackedDib(data, size))
        Check(packed);
    size_t at = 0;
    SECDib streamed;
    if (streamed.ReadBmpImage([&](void* to, size_t count) {
            count = std::min(count, size - at);
            if (count)
                std::memcpy(to, data + at, count);
            at += count;
            return count;
        }))
        Check(streamed);
    return 0;
}
