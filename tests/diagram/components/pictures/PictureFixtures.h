#pragma once
// Small pictures, icon files and paths of the real pictures in the shared test data, for the tests
// of the diagram's picture classes.
#include "platform/image/SECDib.h"
#include "tests/support/TestFolders.h"
#include <string>
#include <vector>

namespace picture_fixture {

using Bytes = std::vector<BYTE>;

// One of the pictures and metafiles of the shared test data (corpora/...).
inline std::string SharedFile(const std::string& relative)
{
    return SharedDataFile("corpora/" + relative);
}

inline void Put16(Bytes& b, unsigned v)
{
    b.push_back(BYTE(v));
    b.push_back(BYTE(v >> 8));
}

inline void Put32(Bytes& b, unsigned v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(BYTE(v >> (8 * i)));
}

// A 24-bit picture of the given rows of colours (top row first).
inline SECDib Picture(const std::vector<std::vector<COLORREF>>& rows)
{
    SECDib dib;
    dib.Create(DWORD(rows[0].size()), DWORD(rows.size()), 24);
    for (DWORD y = 0; y < rows.size(); ++y)
        for (DWORD x = 0; x < rows[y].size(); ++x)
            dib.SetPixel(x, y, rows[y][x]);
    return dib;
}

// The bytes of one 24-bit icon image (info header counting colour and mask rows, colour rows and
// AND-mask rows, bottom-up); mask[y][x] true where the background shows.
inline Bytes IconImageBytes(const std::vector<std::vector<COLORREF>>& colours, const std::vector<std::vector<bool>>& mask)
{
    unsigned w = unsigned(colours[0].size()), h = unsigned(colours.size());
    Bytes b;
    Put32(b, 40);
    Put32(b, w);
    Put32(b, 2 * h);
    Put16(b, 1);
    Put16(b, 24);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    unsigned colourRow = (w * 24 + 31) / 32 * 4, maskRow = (w + 31) / 32 * 4;
    for (unsigned y = h; y-- > 0;) {
        size_t at = b.size();
        for (unsigned x = 0; x < w; ++x) {
            b.push_back(GetBValue(colours[y][x]));
            b.push_back(GetGValue(colours[y][x]));
            b.push_back(GetRValue(colours[y][x]));
        }
        b.resize(at + colourRow, 0);
    }
    for (unsigned y = h; y-- > 0;) {
        Bytes row(maskRow, 0);
        for (unsigned x = 0; x < w; ++x)
            if (mask[y][x])
                row[x / 8] = BYTE(row[x / 8] | (0x80 >> (x % 8)));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// An icon file holding the given images.
inline Bytes IconFile(const std::vector<Bytes>& images)
{
    Bytes b;
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, unsigned(images.size()));
    unsigned offset = 6 + 16 * unsigned(images.size());
    for (const Bytes& image : images) {
        Put32(b, 0); // width, height, colours, reserved: not read
        Put16(b, 1);
        Put16(b, 24);
        Put32(b, unsigned(image.size()));
        Put32(b, offset);
        offset += unsigned(image.size());
    }
    for (const Bytes& image : images)
        b.insert(b.end(), image.begin(), image.end());
    return b;
}

} // namespace picture_fixture
