#pragma once
// Small files of pictures within the picture limits that cost far more to read than they are long, as
// a hostile sender makes them: each is a few hundred bytes to a few hundred kilobytes.
#include <cstdint>
#include <string>

// A PNG of one bit a pixel (or of 8-bit grey, or of 8-bit colour), every pixel black: its rows of zeros
// compress a thousandfold.
enum class BlankPixels { OneBit, Grey, Colour };
std::string BlankPng(uint32_t width, uint32_t height, BlankPixels pixels = BlankPixels::OneBit);
// A classic little-endian TIFF of 8-bit grey samples in one uncompressed strip of width x height
// pixels, of which the file holds only a few bytes.
std::string TiffOfShortStrip(uint32_t width, uint32_t height);
