#pragma once
// The PCX format, read and written by our own code. Read: 1-bit, 16-colour (four bit planes or one
// 4-bit plane), 256-colour (palette at the end of the file, else grey) and 24-bit (three planes) or
// 32-bit (four planes) pictures, run-length encoded or not. Written: run-length encoded, version 5;
// 32-bit pictures are written as 24-bit ones.
#include "platform/image/SECImage.h"

class SECPcx : public SECImage {
protected:
    BOOL DoLoadImage(const BYTE* data, size_t size) override;
    BOOL DoSaveImage(std::vector<BYTE>& out) const override;
};
