#pragma once
// The tool bars' pictures, drawn by the program itself: one 16 by 15 picture per button (gaps have
// none), side by side on the magenta that shows as transparent, as the bytes of a BMP file.
#include "platform/base/WinTypes.h"

#include <cstddef>
#include <vector>

constexpr int kToolBarImageWidth = 16;
constexpr int kToolBarImageHeight = 15;

std::vector<BYTE> DrawToolBarStrip(const UINT* commands, size_t count);
