#pragma once
// Windows icon files and icon group resources read into memory, and one of their images turned into
// a picture drawn over a background colour. The readers check every size and offset against the
// bytes there before anything is copied, so a damaged file or resource gives an error, never a read
// past its end or a huge allocation. Images stored as PNG are kept as they are and decoded when the
// icon is made.
#include "platform/base/CString.h"
#include "platform/gdi/DibTypes.h"
#include "platform/gdi/GdiIcon.h"
#include "platform/sys/DynamicLibrary.h"
#include <cstddef>
#include <vector>

class SECDib;

// One image of an icon: a copy of its bytes (header, colour table, colour bits, mask bits; or a PNG
// image, which has no header, colour bits or mask pointers) and pointers into that copy.
struct IconImage {
    IconImage() = default;
    IconImage(const IconImage&) = delete;
    IconImage& operator=(const IconImage&) = delete;
    // Moving keeps the bytes where they are, so the pointers stay valid.
    IconImage(IconImage&&) = default;
    IconImage& operator=(IconImage&&) = default;

    int width = 0;
    int height = 0; // the colour image's; the header counts colour and mask rows together
    int colorDepth = 0; // planes x bits per pixel
    std::vector<BYTE> data;
    unsigned size = 0;
    const BITMAPINFOHEADER* header = nullptr;
    const BYTE* colorBits = nullptr;
    const BYTE* maskBits = nullptr; // null for a 32-bit image without a mask
};

struct IconImageSet {
    CString name; // the file read; empty for a resource
    CString text; // always empty
    int count = 0;
    std::vector<IconImage> images;
};

// Error codes of the readers.
enum IconReadError {
    iconErrorNone = 0,
    iconErrorMemory = 1,
    iconErrorResource = 2, // resource missing, not loadable, or its group directory cut short
    iconErrorOpen = 3,
    iconErrorRead = 4, // read failure, or fewer bytes than the directory states
    iconErrorNotIcon = 5,
    iconErrorPointers = 6, // an image's header, colour bits or mask lie outside its bytes
};

// Each answers a new set the caller frees with FreeIconImages, or null with the error code set.
IconImageSet* ReadIconFile(LPCTSTR fileName, int& error);
IconImageSet* ReadIconResource(HINSTANCE module, UINT id, int& error);
// Our own: the file's bytes already in memory (the name stays empty).
IconImageSet* ReadIconData(const BYTE* data, size_t size, int& error);
void FreeIconImages(IconImageSet* set);

HICON CreateIconFromImage(const IconImage& image);
BOOL IconToDib(SECDib* dib, HICON icon, COLORREF background);
BOOL IconToDibOnWhite(SECDib* dib, HICON icon);
// FALSE for an index outside the set or an image no icon can be made of; the DIB is then unchanged.
BOOL IconImageToDib(SECDib* dib, const IconImageSet* set, int index, COLORREF background);
BOOL IconImageToDibOnWhite(SECDib* dib, const IconImageSet* set, int index);

// Header arithmetic, in 64 bits so that no header value can wrap it.
size_t IconImageColorCount(const BITMAPINFOHEADER* header);
size_t IconImagePaletteBytes(const BITMAPINFOHEADER* header);
size_t IconImageRowBytes(const BITMAPINFOHEADER* header);
// header + biSize + the palette; the caller checks it against the image's size.
const BYTE* IconImageBits(const BITMAPINFOHEADER* header);
