#include "diagram/edit/dialogs/ODComponentPictures.h"
#include "platform/gdi/CBitmap.h"

#include <QImage>

namespace {

// '.' clear (magenta), 'X' black, 'o' white, 'b' dark blue, 'y' yellow, 'g' green.
using Art = const char* const[kComponentPictureHeight];

Art kClosedCurve = {
    "....................",
    ".......XXXXXX.......",
    ".....XXbbbbbbXX.....",
    "...XXbbbbbbbbbbXX...",
    "..Xbbbbbbbbbbbbbbb..",
    "..Xbbbbbbbbbbbbbbb..",
    "...Xbbbbbbbbbbbbbb..",
    "....XbbbbbbbbbbbX...",
    ".....XXbbbbbbbXX....",
    ".......XXXXXXX......",
    "....................",
    "....................",
};
Art kCurve = {
    "....................",
    "..XX................",
    "....X...............",
    ".....X..............",
    "......X.......XXX...",
    ".......X....XX...X..",
    "........XXXX......X.",
    "...................X",
    "....................",
    "....................",
    "....................",
    "....................",
};
Art kEllipse = {
    "....................",
    ".......XXXXXX.......",
    ".....XXoooooXXX.....",
    "...XXooooooooooXX...",
    "..XooooooooooooooX..",
    "..XooooooooooooooX..",
    "..XooooooooooooooX..",
    "...XXooooooooooXX...",
    ".....XXooooooXXX....",
    ".......XXXXXX.......",
    "....................",
    "....................",
};
Art kImage = {
    "....................",
    "..XXXXXXXXXXXXXXXX..",
    "..XbbbbbbbbbbyybbX..",
    "..XbbbbbbbbbbyybbX..",
    "..XbbbbbbbbbbbbbbX..",
    "..XbbbbbgbbbbbbbbX..",
    "..XbbbbgggbbbbgbbX..",
    "..XbbbgggggbbgggbX..",
    "..XbbgggggggggggggX.",
    "..XXXXXXXXXXXXXXXX..",
    "....................",
    "....................",
};
Art kLine = {
    "....................",
    "...XX...............",
    ".....XX.............",
    ".......XX...........",
    ".........XX.........",
    "...........XX.......",
    ".............XX.....",
    "...............XX...",
    "....................",
    "....................",
    "....................",
    "....................",
};
Art kLink = {
    "....................",
    "XXXX................",
    "XooX................",
    "XooXXXXXXX..........",
    "XXXX.....X..........",
    ".........X..........",
    ".........X..........",
    ".........XXXXXXXXXXX",
    "................XooX",
    "................XooX",
    "................XXXX",
    "....................",
};
Art kPolygon = {
    "....................",
    ".........X..........",
    "........XbX.........",
    ".......XbbbX........",
    "......XbbbbbX.......",
    ".....XbbbbbbbX......",
    "....XbbbbbbbbbX.....",
    "...XbbbbbbbbbbbX....",
    "..XXXXXXXXXXXXXXX...",
    "....................",
    "....................",
    "....................",
};
Art kPort = {
    "....................",
    ".........X..........",
    ".........X..........",
    ".......XXXXX........",
    "......XoooooX.......",
    "...XXXXoooooXXXX....",
    "......XoooooX.......",
    ".......XXXXX........",
    ".........X..........",
    ".........X..........",
    "....................",
    "....................",
};
Art kRectangle = {
    "....................",
    "..XXXXXXXXXXXXXXXX..",
    "..XooooooooooooooX..",
    "..XooooooooooooooX..",
    "..XooooooooooooooX..",
    "..XooooooooooooooX..",
    "..XooooooooooooooX..",
    "..XooooooooooooooX..",
    "..XooooooooooooooX..",
    "..XXXXXXXXXXXXXXXX..",
    "....................",
    "....................",
};
Art kSymbol = {
    "....................",
    "...XXXXXXXXXXXXX....",
    "...XyyyyyyyyyyyX....",
    "...XyyXXXXXXXyyX....",
    ".XXXyyyyyyyyyyyXXX..",
    "...XyyXXXXXXyyyX....",
    "...XyyyyyyyyyyyX....",
    "...XXXXXXXXXXXXX....",
    "....................",
    "....................",
    "....................",
    "....................",
};
Art kText = {
    "....................",
    "..XXXXXXX...........",
    "..X..X..X...........",
    ".....X.....XXXX.....",
    ".....X....X....X....",
    ".....X....XXXXXX....",
    ".....X....X.........",
    ".....X....X....X....",
    "....XXX....XXXX.....",
    "....................",
    "....................",
    "....................",
};

struct Picture {
    UINT nID;
    const Art* pArt;
};

const Picture kPictures[] = {
    { kPictureClosedCurve, &kClosedCurve },
    { kPictureCurve, &kCurve },
    { kPictureEllipse, &kEllipse },
    { kPictureImage, &kImage },
    { kPictureLine, &kLine },
    { kPictureLink, &kLink },
    { kPicturePolygon, &kPolygon },
    { kPicturePort, &kPort },
    { kPictureRectangle, &kRectangle },
    { kPictureSymbol, &kSymbol },
    { kPictureText, &kText },
};

QRgb ColorOf(char c)
{
    switch (c) {
    case 'X':
        return qRgb(0, 0, 0);
    case 'o':
        return qRgb(255, 255, 255);
    case 'b':
        return qRgb(0, 0, 160);
    case 'y':
        return qRgb(255, 255, 128);
    case 'g':
        return qRgb(0, 128, 0);
    default:
        return qRgb(255, 0, 255);
    }
}

} // namespace

BOOL LoadComponentPicture(UINT nID, CBitmap& picture)
{
    for (const Picture& entry : kPictures) {
        if (entry.nID != nID)
            continue;
        if (!picture.CreateBitmap(kComponentPictureWidth, kComponentPictureHeight, 1, 32, nullptr))
            return FALSE;
        QImage* pImage = picture.GetImage();
        for (int y = 0; y < kComponentPictureHeight; ++y) {
            for (int x = 0; x < kComponentPictureWidth; ++x)
                pImage->setPixel(x, y, ColorOf((*entry.pArt)[y][x]));
        }
        return TRUE;
    }
    return FALSE;
}
