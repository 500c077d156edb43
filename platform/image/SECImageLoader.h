#pragma once
// Loading a picture of any format we read, by its contents rather than its name: the exhibit
// pictures, chart backgrounds and inserted images come in whatever format the user had.
#include "platform/image/SECImage.h"

class SECPictureFile;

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

// Reads the picture into image (whatever its class, at its fit: SECImage::SetFitBox) with our own
// readers; GIF and PNM go to FreeImage when useFreeImage is set, and nothing else ever does. format,
// when given, receives the format that was read (Unknown on failure).
BOOL SECLoadAnyImage(SECImage& image, const BYTE* data, size_t size, BOOL useFreeImage = TRUE,
    SECImageFormat* format = nullptr);
// The file is read only as SECPictureFile opens it, by parts where its format is read by parts. On
// failure whyNot, when given, says why as of the file ("it is a folder", SECWhyNoPicture).
BOOL SECLoadAnyImage(SECImage& image, LPCTSTR fileName, BOOL useFreeImage = TRUE, SECImageFormat* format = nullptr,
    CString* pWhyNot = nullptr);
// The same from a file already open.
BOOL SECLoadAnyImage(SECImage& image, const SECPictureFile& file, BOOL useFreeImage = TRUE, SECImageFormat* format = nullptr);
// Why bytes read from a picture file gave no picture: its JPEG scans, its size or the memory it would
// take, when a reader refused the picture for them since SECImage::ForgetRefusals, else that it is no
// picture the program reads; with what a library said of it, if anything.
CString SECWhyNoPicture();
