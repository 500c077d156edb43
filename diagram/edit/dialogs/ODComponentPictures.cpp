/*
 * Holds the component pictures as rows of letters and turns the one asked for into a bitmap.
 * LoadComponentPicture looks the id up in kPictures, follows the entry to its art and lets
 * ODMakeArtBitmap fill the caller's bitmap. Nothing is cached, so each call builds the picture
 * anew.
 */
#include "diagram/edit/dialogs/ODComponentPictures.h"
#include "diagram/edit/pickers/ODPickerResources.h"

namespace {

// In the letters of ODMakeArtBitmap; 'm', magenta, is the clear colour.
using Art = const char* const[kComponentPictureHeight];

// The first letter of the first row must stay 'm': CreateBitmapMask takes the pixel at (0, 0) as
// the transparent colour. The array type limits the number of rows to 12 but says nothing of their
// length, so keep each row at 20 letters when editing.
Art kClosedCurve = {
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmKKKKKKmmmmmmm",
    "mmmmmKKRRRRRRKKmmmmm",
    "mmmKKRRRRRRRRRRKKmmm",
    "mmKRRRRRRRRRRRRRRRmm",
    "mmKRRRRRRRRRRRRRRRmm",
    "mmmKRRRRRRRRRRRRRRmm",
    "mmmmKRRRRRRRRRRRKmmm",
    "mmmmmKKRRRRRRRKKmmmm",
    "mmmmmmmKKKKKKKmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
};
// Only the stroke is drawn. Everything around it is 'm' and lets the background show through.
Art kCurve = {
    "mmmmmmmmmmmmmmmmmmmm",
    "mmKKmmmmmmmmmmmmmmmm",
    "mmmmKmmmmmmmmmmmmmmm",
    "mmmmmKmmmmmmmmmmmmmm",
    "mmmmmmKmmmmmmmKKKmmm",
    "mmmmmmmKmmmmKKmmmKmm",
    "mmmmmmmmKKKKmmmmmmKm",
    "mmmmmmmmmmmmmmmmmmmK",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
};
// The inside is 'w', not 'm', so it covers the background. Changing it to 'm' would leave a bare
// outline.
Art kEllipse = {
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmKKKKKKmmmmmmm",
    "mmmmmKKwwwwwKKKmmmmm",
    "mmmKKwwwwwwwwwwKKmmm",
    "mmKwwwwwwwwwwwwwwKmm",
    "mmKwwwwwwwwwwwwwwKmm",
    "mmKwwwwwwwwwwwwwwKmm",
    "mmmKKwwwwwwwwwwKKmmm",
    "mmmmmKKwwwwwwKKKmmmm",
    "mmmmmmmKKKKKKmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
};
// No 'm' occurs inside the frame, so the background shows only around the picture.
Art kImage = {
    "mmmmmmmmmmmmmmmmmmmm",
    "mmKKKKKKKKKKKKKKKKmm",
    "mmKRRRRRRRRRRYYRRKmm",
    "mmKRRRRRRRRRRYYRRKmm",
    "mmKRRRRRRRRRRRRRRKmm",
    "mmKRRRRRNRRRRRRRRKmm",
    "mmKRRRRNNNRRRRNRRKmm",
    "mmKRRRNNNNNRRNNNRKmm",
    "mmKRRNNNNNNNNNNNNNKm",
    "mmKKKKKKKKKKKKKKKKmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
};
Art kLine = {
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmKKmmmmmmmmmmmmmmm",
    "mmmmmKKmmmmmmmmmmmmm",
    "mmmmmmmKKmmmmmmmmmmm",
    "mmmmmmmmmKKmmmmmmmmm",
    "mmmmmmmmmmmKKmmmmmmm",
    "mmmmmmmmmmmmmKKmmmmm",
    "mmmmmmmmmmmmmmmKKmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
};
// The art reaches the left edge from the second row on. The first row stays wholly clear, which
// keeps the corner pixel transparent.
Art kLink = {
    "mmmmmmmmmmmmmmmmmmmm",
    "KKKKmmmmmmmmmmmmmmmm",
    "KwwKmmmmmmmmmmmmmmmm",
    "KwwKKKKKKKmmmmmmmmmm",
    "KKKKmmmmmKmmmmmmmmmm",
    "mmmmmmmmmKmmmmmmmmmm",
    "mmmmmmmmmKmmmmmmmmmm",
    "mmmmmmmmmKKKKKKKKKKK",
    "mmmmmmmmmmmmmmmmKwwK",
    "mmmmmmmmmmmmmmmmKwwK",
    "mmmmmmmmmmmmmmmmKKKK",
    "mmmmmmmmmmmmmmmmmmmm",
};
Art kPolygon = {
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmKmmmmmmmmmm",
    "mmmmmmmmKRKmmmmmmmmm",
    "mmmmmmmKRRRKmmmmmmmm",
    "mmmmmmKRRRRRKmmmmmmm",
    "mmmmmKRRRRRRRKmmmmmm",
    "mmmmKRRRRRRRRRKmmmmm",
    "mmmKRRRRRRRRRRRKmmmm",
    "mmKKKKKKKKKKKKKKKmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
};
// The strokes stand directly on the clear colour, while the 'w' centre hides what lies behind it.
Art kPort = {
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmKmmmmmmmmmm",
    "mmmmmmmmmKmmmmmmmmmm",
    "mmmmmmmKKKKKmmmmmmmm",
    "mmmmmmKwwwwwKmmmmmmm",
    "mmmKKKKwwwwwKKKKmmmm",
    "mmmmmmKwwwwwKmmmmmmm",
    "mmmmmmmKKKKKmmmmmmmm",
    "mmmmmmmmmKmmmmmmmmmm",
    "mmmmmmmmmKmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
};
Art kRectangle = {
    "mmmmmmmmmmmmmmmmmmmm",
    "mmKKKKKKKKKKKKKKKKmm",
    "mmKwwwwwwwwwwwwwwKmm",
    "mmKwwwwwwwwwwwwwwKmm",
    "mmKwwwwwwwwwwwwwwKmm",
    "mmKwwwwwwwwwwwwwwKmm",
    "mmKwwwwwwwwwwwwwwKmm",
    "mmKwwwwwwwwwwwwwwKmm",
    "mmKwwwwwwwwwwwwwwKmm",
    "mmKKKKKKKKKKKKKKKKmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
};
Art kSymbol = {
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmKKKKKKKKKKKKKmmmm",
    "mmmKYYYYYYYYYYYKmmmm",
    "mmmKYYKKKKKKKYYKmmmm",
    "mKKKYYYYYYYYYYYKKKmm",
    "mmmKYYKKKKKKYYYKmmmm",
    "mmmKYYYYYYYYYYYKmmmm",
    "mmmKKKKKKKKKKKKKmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
};
// The gaps in and between the letter shapes are clear, so the background shows through them.
Art kText = {
    "mmmmmmmmmmmmmmmmmmmm",
    "mmKKKKKKKmmmmmmmmmmm",
    "mmKmmKmmKmmmmmmmmmmm",
    "mmmmmKmmmmmKKKKmmmmm",
    "mmmmmKmmmmKmmmmKmmmm",
    "mmmmmKmmmmKKKKKKmmmm",
    "mmmmmKmmmmKmmmmmmmmm",
    "mmmmmKmmmmKmmmmKmmmm",
    "mmmmKKKmmmmKKKKmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
    "mmmmmmmmmmmmmmmmmmmm",
};

// The pointer is to a whole array of 12 rows, not to its first row, so art with another number of
// rows does not compile here.
struct Picture {
    UINT nID;
    const Art* pArt;
};

// Found by id, not by position, so the order of the entries is free. A new picture needs its id in
// the header's enum, its art above and an entry here.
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

} // namespace

// The search takes the first entry with the id: 22006 stops at the fifth and gives kLine. An id
// outside the table, such as 22013, returns FALSE and leaves the bitmap as it was. For a known id
// the result is that of ODMakeArtBitmap.
BOOL LoadComponentPicture(UINT nID, CBitmap& picture)
{
    for (const Picture& entry : kPictures) {
        if (entry.nID == nID)
            return ODMakeArtBitmap(*entry.pArt, kComponentPictureHeight, picture);
    }
    return FALSE;
}
