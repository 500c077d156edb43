#pragma once
// Tool bar resources: the command of each button (ID_SEPARATOR, 0, for a gap) and a picture strip
// that holds one image per button (not per gap) side by side, each cxImage by cyImage pixels. The
// strip is a BMP file's bytes; its light grey (192, 192, 192) and magenta (255, 0, 255) pixels are
// the background and show as transparent. The program registers its tool bars at start-up.
#include "platform/base/WinTypes.h"

#include <QImage>
#include <cstddef>
#include <vector>

struct TOOLBARRESOURCE {
    int cxImage;
    int cyImage;
    const UINT* commands;
    size_t count;
    const BYTE* bitmap; // may be null: the buttons then show their tool tips as text
    size_t bitmapSize;
};

struct CToolBarData {
    int cxImage = 16;
    int cyImage = 15;
    std::vector<UINT> commands;
    QImage strip; // null when the picture is missing or cannot be read
};

// Registers the tool bar under the id; the data are copied. An id registered before keeps its data.
void AfxRegisterToolBar(UINT nID, const TOOLBARRESOURCE& resource);
// The tool bar of the id, or null.
const CToolBarData* AfxFindToolBar(UINT nID);
