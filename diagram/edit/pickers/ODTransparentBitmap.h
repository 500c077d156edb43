#pragma once
// Pictures drawn without their background, which is the colour of the picture's top-left pixel: the
// font list's mark of TrueType faces and the pictures of the components dialog's list.
class CBitmap;
class CDC;

// mask becomes a monochrome bitmap of the picture's size: black where the picture shows its
// background colour, white elsewhere.
void CreateBitmapMask(CBitmap* pPicture, CBitmap& mask);
// The picture drawn at (x, y), width by height, except where the mask is black: there the target stays
// as it was. The target's colours are left as they were.
void DrawTransparentBitmap(CDC* pDC, CBitmap* pPicture, CBitmap* pMask, int x, int y, int width, int height);
