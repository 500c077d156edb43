#pragma once
// Small picture files whose headers claim a size, for the tests of the picture limits: a file of a
// hundred bytes may claim billions of pixels. Only the headers are whole; the pixels are a token.
#include <cstdint>
#include <string>

std::string PngClaiming(uint32_t width, uint32_t height);
// The logical screen's size and the first image's.
std::string GifClaiming(unsigned screenWidth, unsigned screenHeight, unsigned imageWidth, unsigned imageHeight);
// The same with a second image of the size after the first.
std::string GifOfTwoFrames(unsigned screenWidth, unsigned screenHeight, unsigned firstWidth, unsigned firstHeight,
    unsigned secondWidth, unsigned secondHeight);
std::string BmpClaiming(uint32_t width, uint32_t height, unsigned bitsPerPixel);
// A baseline JPEG with an APP segment of appBytes before its frame header (components 1 or 3).
std::string JpegClaiming(unsigned width, unsigned height, unsigned components, size_t appBytes = 16);
// A classic TIFF of RGB samples whose first directory lies after padding bytes, either byte order.
std::string TiffClaiming(uint32_t width, uint32_t height, bool littleEndian, size_t padding = 0);
std::string PcxClaiming(unsigned width, unsigned height);
std::string TargaClaiming(unsigned width, unsigned height);
// A bare code stream (J2K), and the same in the boxes of a JP2 file.
std::string J2kClaiming(uint32_t width, uint32_t height, unsigned components);
std::string Jp2Claiming(uint32_t width, uint32_t height, unsigned components);
