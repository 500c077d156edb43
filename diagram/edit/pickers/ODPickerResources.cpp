/*
 * Holds the pickers' strings and two small pictures as program data. The strings go into the
 * shared string table once, after which they are found by number; the pictures are kept as letters
 * and turned into a new 32-bit bitmap at each load, through the palette and the pixel loop below.
 */
#include "diagram/edit/pickers/ODPickerResources.h"
#include "platform/gdi/CBitmap.h"
#include "platform/sys/CStringTable.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace {

// The numbers are the keys other code looks up, such as the item table in CODLineStyleLB. Entry
// 22136 is a format string that CODLineSizeLB gives one int, so it must keep exactly one integer
// conversion.
const StringTableEntry g_strings[] = {
    { 22068, "Bold" },
    { 22069, "Bold Italic" },
    { 22081, "AaBbCcDd" },
    { 22082, "Downward Diagonal" },
    { 22083, "Crosshatch" },
    { 22084, "Diagonal Crosshatch" },
    { 22085, "Upward Diagonal" },
    { 22086, "Horizontal" },
    { 22087, "No Hatch" },
    { 22088, "Vertical" },
    { 22090, "Italic" },
    { 22093, "Dashed" },
    { 22094, "Dash-Dot" },
    { 22095, "Dash-Dot-Dot" },
    { 22096, "Dotted" },
    { 22097, "Solid" },
    { 22107, "Regular" },
    { 22134, "10" },
    { 22135, "0 Point (1 Pixel)" },
    { 22136, "%i Point" },
};

// Pictures as rows of characters: each character one pixel of the palette below.
const char* const g_trueType[] = {
    "mmmmmmmmmmmmmmmmmmmm",
    "mKKKKKKKmmmmmmmmmmmm",
    "mKmmKmmKmmmmmmmmmmmm",
    "mmmmKmmmmmmmmmmmmmmm",
    "mmmmKmmmmGGGGGGGmmmm",
    "mmmmKmmmmGmmGmmGmmmm",
    "mmmmKmmmmmmmGmmmmmmm",
    "mmmKKKmmmmmmGmmmmmmm",
    "mmmmmmmmmmmmGmmmmmmm",
    "mmmmmmmmmmmmGmmmmmmm",
    "mmmmmmmmmmmGGGmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
};
// The nine 3 x 3 blocks of R start at columns 3, 14 and 25 and rows 2, 12 and 22, counted from 0.
const char* const g_labelPositions[] = {
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
    "wwwRRRwwwwwwwwRRRwwwwwwwwRRRww",
    "wwwRRRKKKKKKKKRRRKKKKKKKKRRRww",
    "wwwRRRwwwwwwwwRRRwwwwwwwwRRRww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwRRRwwwwwwwwRRRwwwwwwwwRRRww",
    "wwwRRRKwwwwwwwRRRwwwwwwwKRRRww",
    "wwwRRRwwwwwwwwRRRwwwwwwwwRRRww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwwKwwwwwwwwwwwwwwwwwwwwwKwww",
    "wwwRRRwwwwwwwwRRRwwwwwwwwRRRww",
    "wwwRRRKKKKKKKKRRRKKKKKKKKRRRww",
    "wwwRRRwwwwwwwwRRRwwwwwwwwRRRww",
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
};

// Case matters: 'm' is magenta, while 'M' would fall to the default and come out white, as 'w'
// does.
COLORREF PaletteColor(char c)
{
    switch (c) {
    case 'K':
        return RGB(0, 0, 0);
    case 'G':
        return RGB(128, 128, 128);
    case 'R':
        return RGB(0, 0, 192);
    case 'm':
        return RGB(255, 0, 255);
    case 'Y':
        return RGB(255, 255, 128);
    case 'N':
        return RGB(0, 128, 0);
    default:
        return RGB(255, 255, 255);
    }
}

} // namespace

// The first row sets the width for all, so there must be at least one row and none may be shorter
// than the first, or the loop would read past its end.
BOOL ODMakeArtBitmap(const char* const* rows, size_t nRows, CBitmap& bitmap)
{
    const int width = int(std::strlen(rows[0]));
    const int height = int(nRows);
    std::vector<BYTE> bits(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            COLORREF c = PaletteColor(rows[y][x]);
            // Four bytes a pixel, with no padding between rows: in a picture 20 wide, the pixel at
            // x 2, y 1 starts at byte (20 + 2) * 4 = 88.
            BYTE* px = &bits[(size_t(y) * size_t(width) + size_t(x)) * 4];
            // The bitmap stores blue first while a COLORREF has red in its low byte, so the
            // channels are written one by one: 'R' becomes 192, 0, 0, 0.
            px[0] = GetBValue(c);
            px[1] = GetGValue(c);
            px[2] = GetRValue(c);
            px[3] = 0;
        }
    }
    return bitmap.CreateBitmap(width, height, 1, 32, bits.data());
}

void ODRegisterPickerResources()
{
    // The static's initializer runs on the first call only, so every picker can call this before
    // its lookups without registering the table again.
    static const bool s_registered = [] {
        CStringTable::Register(g_strings);
        return true;
    }();
    (void)s_registered;
}

// An unknown id leaves the caller's bitmap untouched.
BOOL ODLoadPickerBitmap(UINT nId, CBitmap& bitmap)
{
    switch (nId) {
    case 22014:
        return ODMakeArtBitmap(g_trueType, std::size(g_trueType), bitmap);
    case 22001:
        return ODMakeArtBitmap(g_labelPositions, std::size(g_labelPositions), bitmap);
    default:
        return FALSE;
    }
}
