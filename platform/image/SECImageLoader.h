#pragma once
// Loading a picture of any format we read, by its contents rather than its name: the exhibit
// pictures, chart backgrounds and inserted images come in whatever format the user had.
#include "platform/image/SECImage.h"

enum class SECImageFormat {
    Unknown,
    Bmp,
    Jpeg,
    Gif,
    Tiff,
    Pcx,
    Targa,
    Icon,
    Png,
    Pnm
};

// The format the first bytes of a file announce. Targa has no signature and is named only when
// nothing else matches and its header is plausible.
SECImageFormat SECSniffImageFormat(const BYTE* data, size_t size);

// Reads the picture into image (whatever its class) with our own readers; GIF, PNG and PNM go to
// FreeImage when useFreeImage is set, and nothing else ever does. format, when given, receives
// the format that was read (Unknown on failure).
BOOL SECLoadAnyImage(SECImage& image, const BYTE* data, size_t size, BOOL useFreeImage = TRUE,
    SECImageFormat* format = nullptr);
// The file is read only when it is a regular file of a picture's size (SECReadWholeFile). On failure
// whyNot, when given, says why as of the file ("it is a folder", SECWhyNoPicture).
BOOL SECLoadAnyImage(SECImage& image, LPCTSTR fileName, BOOL useFreeImage = TRUE, SECImageFormat* format = nullptr,
    CString* pWhyNot = nullptr);
// Why bytes read from a picture file gave no picture: its JPEG scans or its size, when a reader refused
// the picture for them since SECImage::ForgetRefusals, else that it is no picture the program reads.
CString SECWhyNoPicture();
