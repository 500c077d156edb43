// Writes the crafted pictures of portrait-run.sh: small files of pictures within the picture limits
// that cost far more to read than they are long, as a hostile sender makes them.
//
//   kel_make_crafted KIND FILE
//
// KIND is one of: gif (a 1 x 1 screen holding one frame of 30,000 x 30,000 pixels, 36 bytes), bmp (a
// header of 18,900 x 18,900 pixels of 24 bits, 118 bytes), tiff (30,000 x 30,000 grey pixels in one
// strip the file holds a few bytes of), png (30,000 x 30,000 pixels of one bit, all black, about
// 110 KB), scans (a progressive JPEG of 14,000 x 14,000 pixels whose last scan is repeated to 500
// scans), scans501 (the same of 501 scans); and the largest of a kind the limits let through:
// gif-most (a frame of 13,700 x 13,700, as much as FreeImage may hold of it), png-grey (30,000 x
// 30,000 of 8-bit grey), png-colour (18,900 x 18,900 of 24-bit colour), scans-most (a progressive
// JPEG of 4,000 x 4,000 in 260 scans, just within the blocks its scans may pass over).
#include "tests/support/ClaimedPictures.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/RepeatedScans.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const std::string kind = argc == 3 ? argv[1] : "";
    std::string bytes;
    if (kind == "gif")
        bytes = GifClaiming(1, 1, 30000, 30000);
    else if (kind == "bmp")
        bytes = BmpClaiming(18900, 18900, 24);
    else if (kind == "tiff")
        bytes = TiffOfShortStrip(30000, 30000);
    else if (kind == "png")
        bytes = BlankPng(30000, 30000);
    else if (kind == "scans" || kind == "scans501")
        bytes = ProgressiveJpegOfScans(14000, 14000, kind == "scans" ? 500 : 501);
    else if (kind == "gif-most")
        bytes = GifClaiming(1, 1, 13700, 13700);
    else if (kind == "png-grey")
        bytes = BlankPng(30000, 30000, BlankPixels::Grey);
    else if (kind == "png-colour")
        bytes = BlankPng(18900, 18900, BlankPixels::Colour);
    else if (kind == "scans-most")
        bytes = ProgressiveJpegOfScans(4000, 4000, 260);
    else {
        std::fprintf(stderr, "usage: %s gif|bmp|tiff|png|scans|scans501|gif-most|png-grey|png-colour|scans-most FILE\n",
            argv[0]);
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
