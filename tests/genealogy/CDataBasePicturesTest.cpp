// An individual's primary exhibit as an image component: pictures of every type of the example
// family, and exhibits that are missing, no pictures, or asked of no individual.
#include "diagram/components/pictures/CODImageComponent.h"
#include "genealogy/PictureFiles.h"
#include "platform/image/SECDib.h"
#include "platform/image/SECFreeImage.h"
#include "platform/image/SECJpeg.h"
#include "tests/genealogy/DataBaseFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/PrivateTempFolder.h"
#include "tests/support/TempFolder.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A picture of light and shade, as a camera's photo is.
SECJpeg Photo(DWORD width, DWORD height)
{
    SECJpeg photo;
    EXPECT_TRUE(photo.Create(width, height, 24));
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            photo.SetPixel(x, y, RGB(x * 255 / width, y * 255 / height, 100));
    return photo;
}

TEST(CDataBasePictures, PrimaryExhibitsOfEveryTypeBecomeImages)
{
    ExampleDataBase db;
    ASSERT_TRUE(db.Opened());
    PrivateTempFolder temp;
    struct Row {
        int id;
        const char* file;
    } rows[] = {
        { 1, "pictures/william.bmp" },
        { 17, "pictures/arthur.jpg" },
        { 21, "pictures/florence.png" }, // through FreeImage
        { 34, "pictures/gladys.gif" }, // through FreeImage
        { 44, "pictures/susan.bmp" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        ASSERT_TRUE(db->ReadIndividual(row.id));
        std::unique_ptr<CODImageComponent> image(db->GetPrimaryExhibitImage());
        ASSERT_NE(image, nullptr);
        SECDib expected;
        ASSERT_TRUE(LoadPictureFile(ExamplePath(row.file).c_str(), expected));
        const CODDib& picture = image->GetImageEntry()->GetPicture();
        EXPECT_EQ(image->GetBounds(), CRect(0, 0, int(expected.GetWidth()), int(expected.GetHeight())));
        EXPECT_EQ(picture.GetPixel(expected.GetWidth() / 2, expected.GetHeight() / 2),
            expected.GetPixel(expected.GetWidth() / 2, expected.GetHeight() / 2));
        EXPECT_EQ(image->GetName(), CString("Image"));
        EXPECT_FALSE(image->GetTransparent());
    }
    EXPECT_EQ(temp.FileCount(), 0) << "no intermediate file is left behind";

    ASSERT_TRUE(db->ReadIndividual(2));
    EXPECT_EQ(db->GetPrimaryExhibitImage(), nullptr) << "no exhibit";
}

TEST(CDataBasePictures, ExhibitsThatAreNoPicturesGiveNone)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.File("folder.png"));
    folder.Write("notes.png", "not a picture");
    std::string ged = folder.Write("family.ged",
        "0 HEAD\n1 CHAR UTF-8\n"
        "0 @I1@ INDI\n1 NAME Ann /Gone/\n1 OBJE\n2 FILE missing.png\n3 FORM png\n"
        "0 @I2@ INDI\n1 NAME Ben /Text/\n1 OBJE\n2 FILE notes.png\n3 FORM png\n"
        "0 @I3@ INDI\n1 NAME Cy /Folder/\n1 OBJE\n2 FILE folder.png\n3 FORM png\n"
        "0 TRLR\n");
    MessageCapture messages;
    {
        CDataBase db(ged.c_str());
        ASSERT_TRUE(db.Open(1));
        for (int id : { 1, 2, 3, 1 }) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(db.ReadIndividual(id));
            EXPECT_EQ(db.GetPrimaryExhibitImage(), nullptr);
        }
        EXPECT_TRUE(messages.Texts().empty()) << "told once, when the connection ends";
    }
    // They were dropped without a word; each is named once, with why.
    const CString told = CString("These pictures of the database could not be used; the chart is without them:\n")
        + folder.File("missing.png").c_str() + ": it cannot be opened (No such file or directory).\n"
        + folder.File("notes.png").c_str() + ": it is not a picture the program reads.\n"
        + folder.File("folder.png").c_str() + ": it is a folder.";
    EXPECT_EQ(messages.Texts(), std::vector<CString> { told });

    CDataBase closed("never opened");
    EXPECT_EQ(closed.GetPrimaryExhibitImage(), nullptr);
}

// A camera photo in a person box was decoded whole for each box that showed it: 5 s and 340 MB for one
// box, 47 s and 1.3 GB for fifteen people sharing it. A picture is read for the area a box shows it
// within, at most four times that area each way, once for each file and area.
TEST(CDataBasePictures, ExhibitsAreReadForTheirAreaOnceForEachFileAndArea)
{
    TempFolder folder;
    ASSERT_TRUE(Photo(2400, 1600).SaveImage(folder.File("photo.jpg").c_str()));
    std::vector<BYTE> png;
    ASSERT_TRUE(SECEncodeWithFreeImage(Photo(1200, 800), SECFreeImageFormat::Png, png));
    folder.Write("scan.png", std::string(png.begin(), png.end()));
    const std::string ged = folder.Write("family.ged",
        "0 HEAD\n1 CHAR UTF-8\n"
        "0 @I1@ INDI\n1 NAME Ann /Photo/\n1 OBJE\n2 FILE photo.jpg\n"
        "0 @I2@ INDI\n1 NAME Ben /Photo/\n1 OBJE\n2 FILE photo.jpg\n"
        "0 @I3@ INDI\n1 NAME Cy /Scan/\n1 OBJE\n2 FILE scan.png\n"
        "0 @I4@ INDI\n1 NAME Di /Small/\n1 OBJE\n2 FILE "
            + ExamplePath("pictures/arthur.jpg") + "\n0 TRLR\n");
    CDataBase db(ged.c_str());
    ASSERT_TRUE(db.Open(1));
    struct Row {
        const char* name;
        int id;
        std::optional<CSize> area;
        CSize picture;
        int copy; // rows of the same number share one copy of the picture
    } rows[] = {
        { "a photo in an area of 60 x 60", 1, CSize(60, 60), CSize(240, 160), 1 },
        { "another person's box sharing it", 2, CSize(60, 60), CSize(240, 160), 1 },
        { "the same person's next box", 1, CSize(60, 60), CSize(240, 160), 1 },
        { "a smaller area", 1, CSize(30, 30), CSize(120, 80), 2 },
        { "no area: its own size", 1, std::nullopt, CSize(2400, 1600), 3 },
        { "a PNG, scaled once", 3, CSize(60, 60), CSize(240, 160), 4 },
        { "a picture within four times the area keeps its size", 4, CSize(60, 60), CSize(48, 64), 5 },
    };
    std::vector<std::unique_ptr<CODImageComponent>> images;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(db.ReadIndividual(row.id));
        images.emplace_back(db.GetPrimaryExhibitImage(row.area));
        ASSERT_NE(images.back(), nullptr);
        const CODDib& picture = images.back()->GetImageEntry()->GetPicture();
        EXPECT_EQ(CSize(int(picture.GetWidth()), int(picture.GetHeight())), row.picture);
        for (size_t i = 0; i + 1 < images.size(); ++i)
            EXPECT_EQ(images[i]->GetImageEntry() == images.back()->GetImageEntry(), rows[i].copy == row.copy) << i;
    }
    // A file changed since is read again.
    ASSERT_TRUE(Photo(1200, 1600).SaveImage(folder.File("photo.jpg").c_str()));
    ASSERT_TRUE(db.ReadIndividual(2));
    std::unique_ptr<CODImageComponent> changed(db.GetPrimaryExhibitImage(CSize(60, 60)));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->GetImageEntry()->GetPicture().GetWidth(), 180u);
    EXPECT_NE(changed->GetImageEntry(), images[0]->GetImageEntry());
}

// The library codes '~', '|', '<' and '>' inside its fields; a file named with them must still be found.
TEST(CDataBasePictures, ExhibitFileNamesKeepEveryCharacter)
{
    TempFolder folder;
    std::filesystem::copy_file(ExamplePath("pictures/peter.bmp"), folder.File("Peter <Pip> ~1|2.bmp"));
    std::string ged = folder.Write("family.ged",
        "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Peter /Odd/\n1 OBJE\n2 FILE Peter <Pip> ~1|2.bmp\n3 FORM bmp\n"
        "0 TRLR\n");
    CDataBase db(ged.c_str());
    ASSERT_TRUE(db.Open(1));
    ASSERT_TRUE(db.ReadIndividual(1));
    std::unique_ptr<CODImageComponent> image(db.GetPrimaryExhibitImage());
    EXPECT_NE(image, nullptr);
}

} // namespace
