// An individual's primary exhibit as an image component: pictures of every type of the example
// family, and exhibits that are missing, no pictures, or asked of no individual.
#include "diagram/components/pictures/CODImageComponent.h"
#include "genealogy/PictureFiles.h"
#include "platform/image/SECDib.h"
#include "tests/genealogy/DataBaseFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/PrivateTempFolder.h"
#include "tests/support/TempFolder.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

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
