// The real pictures of the shared test data: every one loads or is refused, quickly and with the
// picture left empty; the good files of the BMP suite decode to the suite's reference pictures.
#include "PictureTestSupport.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECImageLoader.h"
#include "tests/support/TestFolders.h"
#include <QImage>
#include <chrono>
#include <gtest/gtest.h>

using namespace picture_test;

TEST(SharedPictures, EveryPictureLoadsOrIsRefused)
{
    SKIP_WITHOUT_SHARED_DATA("corpora");
    for (const char* folder : { "corpora/bmp", "corpora/ico", "corpora/pcx", "corpora/tga" }) {
        SCOPED_TRACE(folder);
        const std::vector<std::string> files = SharedDataInputs(folder);
        ASSERT_FALSE(files.empty());
        size_t loaded = 0;
        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            const auto start = std::chrono::steady_clock::now();
            SECDib image;
            if (SECLoadAnyImage(image, file.c_str())) {
                ++loaded;
                ASSERT_GT(image.GetWidth(), 0u);
                ASSERT_GT(image.GetHeight(), 0u);
                EXPECT_EQ(image.GetBitsSize(), size_t(image.GetRowBytes()) * image.GetHeight());
            } else {
                EXPECT_TRUE(image.IsEmpty());
            }
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        }
        // A good part of each folder is sound pictures: a reader that refused them all would pass the above.
        EXPECT_GT(loaded * 4, files.size());
    }
}

TEST(SharedPictures, GoodBmpSuiteFilesMatchTheirReferencePictures)
{
    SKIP_WITHOUT_SHARED_DATA("corpora");
    struct Row {
        const char* bmp;
        const char* reference;
        int tolerance; // 16 bits: the reference widens 5 or 6 bits by repeating them, we scale: 1 apart
    };
    const Row rows[] = {
        { "pal1", "pal1", 0 },
        { "pal1bg", "pal1bg", 0 },
        { "pal1wb", "pal1", 0 },
        { "pal4", "pal4", 0 },
        { "pal4gs", "pal4gs", 0 },
        { "pal4rle", "pal4", 0 },
        { "pal8", "pal8", 0 },
        { "pal8-0", "pal8", 0 },
        { "pal8gs", "pal8gs", 0 },
        { "pal8nonsquare", "pal8nonsquare-e", 0 },
        { "pal8os2", "pal8", 0 },
        { "pal8rle", "pal8", 0 },
        { "pal8topdown", "pal8", 0 },
        { "pal8v4", "pal8", 0 },
        { "pal8v5", "pal8", 0 },
        { "pal8w124", "pal8w124", 0 },
        { "pal8w125", "pal8w125", 0 },
        { "pal8w126", "pal8w126", 0 },
        { "rgb16", "rgb16", 1 },
        { "rgb16bfdef", "rgb16", 1 },
        { "rgb16-565", "rgb16-565", 1 },
        { "rgb16-565pal", "rgb16-565", 1 },
        { "rgb24", "rgb24", 0 },
        { "rgb24pal", "rgb24", 0 },
        { "rgb32", "rgb24", 0 },
        { "rgb32bf", "rgb24", 0 },
        { "rgb32bfdef", "rgb24", 0 },
    };
    const std::string suite = SharedDataFile("corpora/bmp/bmpsuite-2.8/");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bmp);
        SECDib decoded, reference;
        ASSERT_TRUE(decoded.LoadImage((suite + "g/" + row.bmp + ".bmp").c_str()));
        QImage png(QString::fromStdString(suite + "reference/" + row.reference + ".png"));
        ASSERT_FALSE(png.isNull());
        ASSERT_TRUE(reference.FromQImage(png.convertToFormat(QImage::Format_RGB32)));
        EXPECT_TRUE(SamePixels(decoded, reference, row.tolerance));
    }
}
