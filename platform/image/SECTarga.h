#pragma once
// The Targa (TGA) format, read and written by our own code. Read: colour-mapped (8-bit indices),
// true-colour (15, 16, 24 and 32 bits) and grey pictures, plain or run-length encoded, any origin
// corner. Written uncompressed, bottom-up: palette-based pictures as colour-mapped 8-bit ones,
// 24- and 32-bit pictures as true-colour ones.
#include "platform/image/SECImage.h"

class SECTarga : public SECImage {
public:
    // Whether the bytes start with a plausible Targa header; the format has no signature, so this
    // is what tells it from other data.
    static bool IsTargaHeader(const BYTE* data, size_t size);

protected:
    BOOL DoLoadImage(const BYTE* data, size_t size) override;
    BOOL DoSaveImage(std::vector<BYTE>& out) const override;
};
