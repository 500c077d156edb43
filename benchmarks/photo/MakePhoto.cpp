// Writes a picture like a camera's photo for portrait-run.sh: light and shade over the whole picture
// with a sensor's grain, as a baseline JPEG of quality 90, as phones and cameras write them (one of
// 6000 x 4000 pixels takes about 3 MB), or as a PNG or an LZW-compressed TIFF file when the file's
// name ends in .png or .tif. The same scene at any size, so that a small copy shows what the large
// one does.
//
//   kel_make_photo WIDTH HEIGHT FILE
#include "platform/image/SECJpeg.h"
#include "platform/image/SECPng.h"
#include "platform/image/SECTiff.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A value of -range to range that looks random, the same for the same pixel.
int Grain(unsigned x, unsigned y, int range)
{
    unsigned h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h ^ (h >> 16)) % unsigned(2 * range + 1)) - range;
}

BYTE Level(double value) { return BYTE(std::lround(std::fmin(255.0, std::fmax(0.0, value)))); }

} // namespace

int main(int argc, char** argv)
{
    const long width = argc == 4 ? std::atol(argv[1]) : 0, height = argc == 4 ? std::atol(argv[2]) : 0;
    if (width <= 0 || height <= 0 || width > 65500 || height > 65500) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT FILE\n", argv[0]);
        return 2;
    }
    SECJpeg photo;
    if (!photo.Create(DWORD(width), DWORD(height), 24)) {
        std::fprintf(stderr, "no memory for a picture of %ld x %ld pixels\n", width, height);
        return 1;
    }
    for (DWORD y = 0; y < DWORD(height); ++y) {
        BYTE* row = photo.GetRow(y);
        const double v = double(y) / double(height);
        for (DWORD x = 0; x < DWORD(width); ++x) {
            const double u = double(x) / double(width);
            // A face-like round light on a darker ground, with folds of cloth below it.
            const double face = std::exp(-((u - 0.5) * (u - 0.5) + (v - 0.4) * (v - 0.4)) * 12.0);
            const double folds = 0.5 + 0.5 * std::sin(40.0 * u + 9.0 * std::sin(6.0 * v));
            const double light = 40.0 + 170.0 * face + 30.0 * folds * v;
            const int grain = Grain(x, y, 4);
            row[3 * x] = Level(light * 0.70 + 20.0 * (1.0 - v) + grain); // blue
            row[3 * x + 1] = Level(light * 0.85 + grain);
            row[3 * x + 2] = Level(light + grain); // red
        }
    }
    photo.SetQuality(90);
    const std::string name = argv[3];
    const auto endsWith = [&name](const char* ending) {
        return name.size() >= 4 && name.compare(name.size() - 4, 4, ending) == 0;
    };
    std::unique_ptr<SECImage> other = endsWith(".png") ? std::unique_ptr<SECImage>(new SECPng)
        : endsWith(".tif")                             ? std::unique_ptr<SECImage>(new SECTiff)
                                                       : nullptr;
    if (other)
        other->TakeImage(photo);
    if (!(other ? other->SaveImage(argv[3]) : photo.SaveImage(argv[3]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
