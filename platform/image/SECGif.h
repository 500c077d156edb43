#pragma once
// GIF pictures through FreeImage: the first frame is read as a palette-based picture; writing
// reduces pictures above 8 bits to 256 colours.
#include "platform/image/SECImage.h"

class SECGif : public SECImage {
public:
    // At most 65535 pixels each way: the file holds the sizes in 16 bits.
    BOOL CanSave(DWORD width, DWORD height) const override;

protected:
    BOOL DoLoadImage(const BYTE* data, size_t size) override;
    BOOL DoSaveImage(std::vector<BYTE>& out) const override;
};
