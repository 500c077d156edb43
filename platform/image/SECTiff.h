#pragma once
// TIFF pictures through libtiff. Reading takes the first page in any layout libtiff's RGBA reader
// understands and gives a 24-bit picture, or a 32-bit one when the page has alpha, turned as its
// orientation says. The file is read by parts, and its rows one by one where its layout allows (strips
// of whole pixels), else a strip or a row of tiles at a time; a picture larger than its fit
// (SECImage::SetFitBox) is reduced as its rows are read. Writing makes a single page, LZW-compressed:
// palette-based pictures with their colour map, 24-bit ones as RGB, 32-bit ones as RGB plus alpha when
// they carry alpha.
#include "platform/image/SECImage.h"

class SECRowSink;
struct _TIFFRGBAImage;

class SECTiff : public SECImage {
protected:
    BOOL DoLoadImage(const BYTE* data, size_t size) override;
    BOOL DoLoadFile(const SECReadAt& read, uint64_t size) override;
    BOOL DoSaveImage(std::vector<BYTE>& out) const override;

private:
    BOOL Decode(const SECReadAt& read, uint64_t size);
    static bool ReadRows(_TIFFRGBAImage& img, SECRowSink& sink, bool alpha);
    bool ReadBands(_TIFFRGBAImage& img, SECRowSink& sink, bool alpha, size_t budget) const;
};
