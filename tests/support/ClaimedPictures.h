#pragma once
// Small picture files whose headers claim a size, for the tests of the picture limits: a file of a
// hundred bytes may claim billions of pixels. Only the headers are whole; the pixels are a token.
#include <cstdint>
#include <string>

std::string PngClaiming(uint32_t width, uint32_t height);
// The logical screen's size and the first image's.
std::string GifClaiming(unsigned screenWidth, unsigned screenHeight, unsigned imageWidth, unsigned imageHeight);
std::string BmpClaiming(uint32_t width, uint32_t height, unsigned bitsPerPixel);
// A bare code stream (J2K), and the same in the boxes of a JP2 file.
std::string J2kClaiming(uint32_t width, uint32_t height, unsigned components);
std::string Jp2Claiming(uint32_t width, uint32_t height, unsigned components);
