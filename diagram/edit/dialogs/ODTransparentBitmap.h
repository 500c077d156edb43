#pragma once
// Small pictures drawn over a background: the picture's top-left pixel gives its transparent colour.
#include "platform/base/WinTypes.h"

class CBitmap;
class CDC;

// A monochrome mask of the picture: black where the picture has its top-left colour, white elsewhere.
BOOL CreateBitmapMask(CBitmap& picture, CBitmap& mask);
// Draws the picture at (x, y) leaving the target unchanged where the mask is black.
void DrawTransparentBitmap(CDC* pDC, CBitmap& picture, CBitmap& mask, int x, int y, int cx, int cy);
