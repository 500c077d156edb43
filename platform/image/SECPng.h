#pragma once
// PNG pictures. Read through libpng, by parts and row by row, so that a picture larger than its fit
// (SECImage::SetFitBox) is reduced as it is read and never held whole (an interlaced one, whose passes
// each cover the whole picture, is held whole at its own depth first). Palette pictures of 1, 4 and 8
// bits and grey ones of 1 and 4 bits keep their depth, grey ones of 2, 8 and 16 bits become 8-bit grey,
// colour ones 24-bit and those with alpha 32-bit; 16 bits a channel become 8. Transparency given by a
// colour (tRNS) is not kept. Written through FreeImage.
#include "platform/image/SECImage.h"

class SECRowSink;

class SECPng : public SECImage {
protected:
    BOOL DoLoadImage(const BYTE* data, size_t size) override;
    BOOL DoLoadFile(const SECReadAt& read, uint64_t size) override;
    BOOL DoSaveImage(std::vector<BYTE>& out) const override;

private:
    BOOL Decode(const SECReadAt& read, uint64_t size);
};
