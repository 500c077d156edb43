// Picture files of every type read into pictures, with FreeImage for what the picture classes do not
// read; its intermediate BMP file is private and goes away.
#include "genealogy/PictureFiles.h"
#include "platform/image/SECDib.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFolders.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#define _WINDOWS_
#include <FreeImage.h>

namespace {

std::string Torture(const char* name) { return SharedDataFile(std::string("gedcom/torture-55/") + name); }

// The temporary folder points at a folder of the test's own while it lives.
class PrivateTempFolder {
public:
    PrivateTempFolder()
    {
        const char* old = std::getenv("TMPDIR");
        m_old = old ? old : "";
        m_hadOld = old != nullptr;
        setenv("TMPDIR", m_folder.Path().c_str(), 1);
    }
    ~PrivateTempFolder()
    {
        if (m_hadOld)
            setenv("TMPDIR", m_old.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    // Files only (Qt may make its runtime folder here).
    int FileCount() const
    {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
            count += entry.is_regular_file();
        return count;
    }

private:
    TempFolder m_folder;
    std::string m_old;
    bool m_hadOld = false;
};

struct BitmapDeleter {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

TEST(PictureFiles, EveryTypeReadsWithNothingLeftBehind)
{
    SKIP_WITHOUT_SHARED_DATA("gedcom");
    PrivateTempFolder temp;
    for (const char* name : { "ImgFile.BMP", "ImgFile.JPG", "ImgFile.PCX", "ImgFile.TIF", "ImgFile.TGA",
             "ImgFile.PNG", "ImgFile.GIF", "ImgFile.PSD" }) {
        SCOPED_TRACE(name);
        SECDib picture;
        ASSERT_TRUE(LoadPictureFile(Torture(name).c_str(), picture));
        EXPECT_EQ(picture.GetWidth(), 100u);
        EXPECT_EQ(picture.GetHeight(), 100u);
    }
    EXPECT_EQ(temp.FileCount(), 0) << "the intermediate file is removed";

    SECDib picture;
    EXPECT_FALSE(LoadPictureFile(Torture("README.txt").c_str(), picture));
    EXPECT_FALSE(LoadPictureFile(Torture("none.png").c_str(), picture));
}

TEST(PictureFiles, SixteenBitsAChannelAreReducedAndShown)
{
    TempFolder folder;
    PrivateTempFolder temp;
    Bitmap deep(FreeImage_AllocateT(FIT_RGB16, 3, 2));
    ASSERT_NE(deep, nullptr);
    for (unsigned y = 0; y < 2; ++y) {
        auto* row = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(deep.get(), int(y)));
        for (unsigned x = 0; x < 3; ++x)
            row[x] = FIRGB16 { WORD(0xFFFF), WORD(0x4040 * x), WORD(0) };
    }
    std::string path = folder.File("deep.png");
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, deep.get(), path.c_str(), 0));

    SECDib picture;
    ASSERT_TRUE(LoadPictureFile(path.c_str(), picture));
    EXPECT_EQ(picture.GetWidth(), 3u);
    EXPECT_EQ(picture.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(picture.GetPixel(2, 1), RGB(255, 0x80, 0));
    EXPECT_EQ(temp.FileCount(), 0);
}

TEST(PictureFiles, SavingNeedsATypeThatTakesTheDepth)
{
    TempFolder folder;
    Bitmap rgba(FreeImage_Allocate(4, 4, 32)), rgb555(FreeImage_Allocate(4, 4, 16));
    ASSERT_NE(rgba, nullptr);
    ASSERT_NE(rgb555, nullptr);
    struct Row {
        const char* name;
        FIBITMAP* bitmap;
        bool saved;
    } rows[] = {
        { "picture.png", rgba.get(), true },
        { "picture.jpg", rgb555.get(), false }, // JPEG takes no 16-bit pixels
        { "picture.unknownext", rgba.get(), false },
        { "nothing.bmp", nullptr, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string path = folder.File(row.name);
        EXPECT_EQ(SaveImageFile(row.bitmap, path.c_str(), 0), row.saved);
        EXPECT_EQ(std::filesystem::exists(path), row.saved);
    }

    // A name without a known type still loads when the contents say what it is.
    std::string renamed = folder.File("picture.dat");
    std::filesystem::copy_file(folder.File("picture.png"), renamed);
    Bitmap loaded(LoadImageFile(renamed.c_str(), 0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(loaded.get()), 4u);
    EXPECT_EQ(LoadImageFile(folder.Write("notes.txt", "not a picture").c_str(), 0), nullptr);
}

} // namespace
