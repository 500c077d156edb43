#pragma once
// Windows icon files (.ico), read and written by our own code. Reading takes one image of the file
// (the first unless told otherwise) and draws it over a background colour, as an icon is drawn on a
// filled bitmap: the AND mask keeps the background, the colour bits are XORed over it, and 32-bit
// images with alpha are blended. The result is a 24-bit picture. Images stored as PNG are declined.
// Writing makes a file of one image (at most 256 x 256) with an empty mask.
#include "platform/image/SECImage.h"

class SECIcon : public SECImage {
public:
    void SetBackground(COLORREF color) { m_background = color; }
    COLORREF GetBackground() const { return m_background; }
    void SetImageIndex(int index) { m_imageIndex = index; }
    // Number of images in the directory of the last file read (0 when it was not an icon file).
    int GetImageCount() const { return m_imageCount; }

    static bool IsIconHeader(const BYTE* data, size_t size);

protected:
    BOOL DoLoadImage(const BYTE* data, size_t size) override;
    BOOL DoSaveImage(std::vector<BYTE>& out) const override;

private:
    COLORREF m_background = RGB(255, 255, 255);
    int m_imageIndex = 0;
    int m_imageCount = 0;
};
