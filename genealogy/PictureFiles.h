#pragma once
// Picture files of any type: the exhibit pictures the database names and the pictures the user
// inserts. Our own readers come first; FreeImage reads what they decline (PNG, GIF and the rest),
// because its loaders are less trusted with what an outside file holds.
#include "platform/base/CSize.h"
#include "platform/base/CString.h"

struct FIBITMAP;
class SECDib;

// FreeImage's bitmap of the file (its type told by its contents, else by its name), or null when
// FreeImage does not know or cannot read it, or when it is no regular file or larger than a picture
// may be (told by its header, before its pixels are decoded). The caller unloads it (FreeImage_Unload).
FIBITMAP* LoadImageFile(LPCTSTR path, int flags);
// Saves in the type the file name names; false for no bitmap, an unknown type, or a type that cannot
// be written at the bitmap's depth. The caller keeps the bitmap.
bool SaveImageFile(FIBITMAP* bitmap, LPCTSTR path, int flags);

// Reads the file with the picture classes (BMP, JPEG, PCX, TIFF, Targa, in that order); any other
// type is loaded by FreeImage and copied in memory (no file is written for it). Pictures FreeImage
// holds at more than 8 bits a channel are reduced to 24 or 32 bits. FALSE when nothing reads it, with
// why (as of the file: "it is a folder") in whyNot when given. Only a regular file of a picture's size
// is read, a picture whose size is beyond the picture limits is refused before it is decoded, and so is
// a JPEG file of more scans than encoders make. With a box to fit within (pixels), a picture larger
// than the box is read as large as fits within it, its proportions kept: a JPEG file is decoded at a
// fraction of its size as far as that allows, and the picture then scaled down once.
BOOL LoadPictureFile(LPCTSTR path, SECDib& picture, CString* pWhyNot = nullptr, const CSize& fitWithin = CSize());
