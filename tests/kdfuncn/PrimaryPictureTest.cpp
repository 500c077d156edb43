// A person's primary picture is told by what its links and their files are: a link whose form or ending
// calls it a picture is one (the program says why when it cannot use it), a document never is, and a
// link that they call nothing (a download without an ending) is a picture when its file begins as one.
#include "tests/kdfuncn/KdLibrary.h"
#include "tests/support/HarmlessDevice.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace std::literals;

namespace {

const std::string kJpegHead = "\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0"s;
const std::string kText = "Notes on the family, kept by Ann.\n";

// One person for each entry, with its multimedia lines; the primary picture each is given ("" none).
struct Person {
    const char* name;
    std::string links; // level-1 OBJE lines and those under them
    std::string picture;
};

std::string Gedcom(const std::vector<Person>& people)
{
    std::string ged = "0 HEAD\n1 CHAR UTF-8\n";
    for (size_t i = 0; i < people.size(); ++i)
        ged += "0 @I" + std::to_string(i + 1) + "@ INDI\n1 NAME Person /" + std::to_string(i + 1) + "/\n"
            + people[i].links;
    return ged + "0 TRLR\n";
}

std::string Link(const std::string& file, const std::string& more = "")
{
    return "1 OBJE\n2 FILE " + file + "\n" + more;
}

// Opens the people's database in the folder and checks each person's answer.
void ExpectPictures(const TempFolder& folder, const std::vector<Person>& people)
{
    CKdLibrary& kd = CKdLibrary::Get();
    std::string message;
    ASSERT_EQ(kd.Open(folder.Write("family.ged", Gedcom(people)), &message), 0) << message;
    for (size_t i = 0; i < people.size(); ++i) {
        SCOPED_TRACE(people[i].name);
        ASSERT_EQ(kd.Indiv(int(i) + 1).answer, 0);
        const KdAnswer picture = kd.PrimExhibit();
        if (people[i].picture.empty()) {
            EXPECT_EQ(picture.answer, KD_END) << picture.data;
            continue;
        }
        ASSERT_EQ(picture.answer, 0) << picture.message;
        EXPECT_EQ(Field(picture.data, 3), people[i].picture);
        EXPECT_EQ(Field(picture.data, 4), folder.File(people[i].picture));
    }
    kd.Close();
}

} // namespace

// Files without an ending, each holding the first bytes of a kind of file: a picture's are enough (the
// program reads the rest and says why when it cannot use it); text, documents, sound and video are none,
// even where their first letters look like a picture's.
TEST(PrimaryPicture, LinksWithoutAKindArePicturesByTheirFirstBytes)
{
    ASSERT_LIBRARY();
    const struct Row {
        const char* name;
        std::string bytes;
        bool picture;
    } rows[] = {
        { "JPEG", kJpegHead, true },
        { "PNG", "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x40"s, true },
        { "GIF", "GIF89a\x40\0\x30\0"s, true },
        { "BMP", "BM\x8A\x24\0\0\0\0\0\0\x8A\0\0\0\x7C\0\0\0\x40\0\0\0"s, true },
        { "TIFF", "II*\0\x08\0\0\0"s, true },
        { "PCX", "\x0A\x05\x01\x08\0\0\0\0\x3F\0\x2F\0\x48\0\x48\0"s, true },
        { "Targa", "\0\0\x02\0\0\0\0\0\0\0\0\0\x40\0\x30\0\x18\x20"s, true },
        { "icon", "\0\0\x01\0\x01\0\x40\x30\0\0\x01\0\x20\0\xA8\x31\0\0\x16\0\0\0"s, true },
        { "WebP", "RIFF\x90\0\0\0WEBPVP8 "s, true },
        { "JPEG 2000", "\0\0\0\x0CjP  \r\n\x87\n\0\0\0\x14"s, true },
        { "PPM", "P6\n64 48\n255\n"s, true },
        { "PAM", "P7\nWIDTH 64\n"s, true },
        { "HEIC, a phone's photo", "\0\0\0\034ftypheic\0\0\0\0"s, true },
        { "Photoshop", "8BPS\0\x01\0\0\0\0\0\0"s, true },
        { "text", kText, false },
        { "text beginning as a bitmap's signature", "BMW notes, 1931\n", false },
        { "text beginning as a PNM's signature", "P1 is the first page of the register\n", false },
        { "PDF", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"s, false },
        { "ZIP", "PK\x03\x04\x14\0\0\0\x08\0"s, false },
        { "MP4 video", "\0\0\0\030ftypisom\0\0\x02\0"s, false },
        { "WAV sound", "RIFF\x24\0\0\0WAVEfmt "s, false },
        { "empty", "", false },
    };
    TempFolder folder;
    std::vector<Person> people;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const std::string file = "download" + std::to_string(i);
        folder.Write(file, rows[i].bytes);
        people.push_back({ rows[i].name, Link(file), rows[i].picture ? file : "" });
    }
    ExpectPictures(folder, people);
}

// A form or an ending that names a picture makes a link a picture whatever its file holds, or when there
// is no file; one that names a document leaves it out unread. A form decides before the ending, and a
// form of no kind leaves it to the ending.
TEST(PrimaryPicture, FormsAndEndingsDecideBeforeTheFile)
{
    ASSERT_LIBRARY();
    TempFolder folder;
    folder.Write("portrait", kJpegHead);
    folder.Write("notes", kText);
    folder.Write("scan.jpg", kText);
    folder.Write("letter.pdf", kJpegHead);
    std::filesystem::create_directory(folder.File("scans.pdf"));
    folder.Write("scans.pdf/portrait", kJpegHead);
    std::vector<Person> people = {
        { "text named as a JPEG", Link("scan.jpg"), "scan.jpg" },
        { "a picture named as a PDF", Link("letter.pdf"), "" },
        { "a picture said to be a PDF", Link("portrait", "3 FORM pdf\n"), "" },
        { "a picture said to be a PDF by its media type", Link("portrait", "3 FORM application/pdf\n"), "" },
        { "text said to be a JPEG by its media type", Link("notes", "3 FORM image/jpeg\n"), "notes" },
        { "a form of a sound before a picture's ending", Link("scan.jpg", "3 FORM wav\n"), "" },
        { "a form of no kind, then the ending", Link("scan.jpg", "3 FORM ole\n"), "scan.jpg" },
        { "the form beside the file, as GEDCOM 5.5 writes it", "1 OBJE\n2 FORM jpeg\n2 FILE notes\n", "notes" },
        { "a video", Link("clip.mp4"), "" },
        { "a sound", Link("voice.mp3"), "" },
        { "a text", Link("readme.txt"), "" },
        { "a folder's ending is not the file's", Link("scans.pdf/portrait"), "scans.pdf/portrait" },
    };
    // Pictures that are not there are still the person's picture: the program names them, with why.
    for (const char* ending : { "jpg", "JPG", "jfif", "jpe", "webp", "jp2", "ppm", "ico", "heic", "tga", "pcx" })
        people.push_back({ ending, Link("missing."s + ending), "missing."s + ending });
    ExpectPictures(folder, people);
}

// The first link marked primary that is a picture, else the first picture, as for links known by their
// names; a link that is no picture counts for neither.
TEST(PrimaryPicture, TheFirstBytesChooseAmongTheLinks)
{
    ASSERT_LIBRARY();
    TempFolder folder;
    folder.Write("portrait", kJpegHead);
    folder.Write("notes", kText);
    folder.Write("photo.jpg", kJpegHead);
    const std::string primary = "2 _PRIM Y\n";
    ExpectPictures(folder,
        {
            { "text before a picture", Link("notes") + Link("photo.jpg"), "photo.jpg" },
            { "a document before a picture told by its bytes", Link("readme.txt") + Link("portrait"), "portrait" },
            { "a marked picture told by its bytes after a named one", Link("photo.jpg") + Link("portrait", primary),
                "portrait" },
            { "marked text counts for nothing", Link("notes", primary) + Link("photo.jpg"), "photo.jpg" },
            { "the first of two pictures told by their bytes", Link("notes") + Link("portrait") + Link("photo.jpg"),
                "portrait" },
            { "text only", Link("notes") + Link("gone"), "" },
        });
}

// A link without an ending to anything but a regular file is no picture, and is neither waited on nor
// opened: a pipe would wait for a writer for ever, and a device may act as it is opened. Links are
// followed to what they name.
TEST(PrimaryPicture, OnlyRegularFilesAreReadForTheirFirstBytes)
{
    ASSERT_LIBRARY();
    TempFolder folder;
    folder.Write("portrait", kJpegHead);
    ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.File("pipe.jpg").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("folder"));
    std::filesystem::create_symlink("portrait", folder.File("linked"));
    std::filesystem::create_symlink("gone", folder.File("dangling"));
    std::vector<Person> people = {
        { "a pipe", Link("pipe"), "" },
        { "a pipe named as a picture", Link("pipe.jpg"), "pipe.jpg" },
        { "a folder", Link("folder"), "" },
        { "a link to a picture", Link("linked"), "linked" },
        { "a link to nothing", Link("dangling"), "" },
    };
    const bool devices = LinkToAHarmlessDevice(folder.Path(), folder.File("device"), Device::Zero);
    if (devices)
        people.push_back({ "a device", Link("device"), "" });
    ExpectPictures(folder, people);
    if (!devices)
        GTEST_SKIP() << kNoDevices;
}
