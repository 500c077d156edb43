// Person boxes with their pictures, as whole runs of the program: the example family's where the
// temporary folder takes no file, and pictures known by what their files hold whatever their names.
#include "platform/gdi/DibTypes.h"
#include "tests/app/ProgramProcess.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
// Our own Windows types are already declared; FreeImage's header must not declare its own.
#define _WINDOWS_
#include <FreeImage.h>

namespace fs = std::filesystem;

namespace {

// The one-box ancestor chart of the person, with the picture on the left, written as out/chart.BMP.
std::string PortraitChart(int person)
{
    return "[CHART]\nTYPE=ANCESTOR\nHideWindows=TRUE\nOUTPUT=out/chart\nOutPutBmp=TRUE\n[database]\nfile="
        + std::string(KEL_EXAMPLES_DIR) + "/family.ged\nstartperson=" + std::to_string(person)
        + "\n[Ancestor]\ngenerations=1\n[Box]\nWidth=150\nHeight=60\nPictureLocation=LEFT\nFrameLocation=NONE\n";
}

// The run of the chart in a folder of its own whose "tmp" is the temporary folder, made as the row's
// shell lines make it (in a mount namespace of the run's own when they mount); the picture it wrote.
struct PortraitRun {
    ProgramOutcome outcome;
    std::string picture;
};

PortraitRun RunPortrait(int person, const std::string& mountScript, fs::perms tmpPermissions)
{
    TempFolder folder;
    fs::create_directories(folder.File("out"));
    fs::create_directories(folder.File("tmp"));
    fs::permissions(folder.File("tmp"), tmpPermissions);
    ProgramProcess::Options options { folder.Path() };
    options.environment = { "TMPDIR=" + folder.File("tmp") };
    if (!mountScript.empty())
        options.mountScript = mountScript + "\n\"$0\" \"$@\"\n";
    PortraitRun run { ProgramProcess::Run(folder.Write("portrait.ini", PortraitChart(person)), options), "" };
    run.picture = TempFolder::Read(folder.File("out/chart.BMP"));
    fs::permissions(folder.File("tmp"), fs::perms::owner_all);
    return run;
}

// The one-box chart of the only person of a database in the folder whose multimedia link names the file
// ("": none), as chart <name>, with a configuration folder there.
PortraitRun RunLinkedPortrait(const TempFolder& folder, const std::string& name, const std::string& file)
{
    std::string ged = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Pictured/\n";
    if (!file.empty())
        ged += "1 OBJE\n2 FILE " + file + "\n";
    folder.Write(name + ".ged", ged + "0 TRLR\n");
    const std::string ini = "[CHART]\nTYPE=ANCESTOR\nHideWindows=TRUE\nOUTPUT=out/" + name
        + "\nOutPutBmp=TRUE\n[database]\nfile=" + name
        + ".ged\nstartperson=1\n[Ancestor]\ngenerations=1\n"
          "[Box]\nWidth=150\nHeight=60\nPictureLocation=LEFT\nFrameLocation=NONE\n";
    fs::create_directories(folder.File("out"));
    ProgramProcess::Options options { folder.Path() };
    options.seconds = 60;
    options.environment = { "XDG_CONFIG_HOME=" + folder.File("config") };
    PortraitRun run { ProgramProcess::Run(folder.Write(name + ".ini", ini), options), "" };
    run.picture = TempFolder::Read(folder.File("out/" + name + ".BMP"));
    return run;
}

// The bytes of a file of a picture, red above blue, in the format FreeImage writes.
std::string RedAboveBlue(FREE_IMAGE_FORMAT format, int flags)
{
    const auto unload = [](FIBITMAP* bitmap) { FreeImage_Unload(bitmap); };
    std::unique_ptr<FIBITMAP, decltype(unload)> bitmap(FreeImage_Allocate(32, 32, 24), unload);
    for (unsigned y = 0; y < 32; ++y) // rows from the bottom
        for (unsigned x = 0; x < 32; ++x) {
            RGBQUAD colour { BYTE(y < 16 ? 255 : 0), 0, BYTE(y < 16 ? 0 : 255), 0 };
            FreeImage_SetPixelColor(bitmap.get(), x, y, &colour);
        }
    FIMEMORY* memory = FreeImage_OpenMemory();
    BYTE* bytes = nullptr;
    DWORD size = 0;
    std::string file;
    if (FreeImage_SaveToMemory(format, bitmap.get(), memory, flags) && FreeImage_AcquireMemory(memory, &bytes, &size))
        file.assign(reinterpret_cast<const char*>(bytes), size);
    FreeImage_CloseMemory(memory);
    return file;
}

} // namespace

// A PNG or GIF portrait was decoded, written as a BMP file into the temporary folder and read back from
// there: on a full or read-only temporary folder every such portrait was left out, and another user's
// link at the file's name had the runner's own file overwritten. They are converted in memory now, and
// drawn as they are where the temporary folder has room. A full folder and a read-only one are file
// systems of the run's own where the superuser may mount them; an ordinary user's read-only folder is
// one without the right to write.
TEST(PortraitPictures, PngAndGifPortraitsNeedNoRoomInTheTemporaryFolder)
{
    const bool bMounts = ProgramProcess::CanMount();
    const struct Folder {
        const char* name;
        std::string mountScript; // empty: a folder of the file system the test runs on
        fs::perms permissions;
        bool bRuns;
    } folders[] = {
        { "read-only", bMounts ? "mount -t tmpfs -o ro,size=64k kel-test tmp || exit 125" : "",
            fs::perms::owner_read | fs::perms::owner_exec, bMounts || ::geteuid() != 0 },
        { "full", "mount -t tmpfs -o size=16k kel-test tmp || exit 125\n{ yes > tmp/filler; } 2> filling.log",
            fs::perms::owner_all, bMounts },
    };
    const struct Portrait {
        const char* name;
        int person;
    } portraits[] = { { "PNG", 21 }, { "GIF", 34 } };
    bool bLeftOut = false;
    for (const Portrait& portrait : portraits) {
        const PortraitRun withRoom = RunPortrait(portrait.person, "", fs::perms::owner_all);
        ASSERT_EQ(withRoom.outcome.code, 0) << withRoom.outcome.told;
        ASSERT_EQ(withRoom.outcome.told.find("could not be used"), std::string::npos) << withRoom.outcome.told;
        for (const Folder& folder : folders) {
            SCOPED_TRACE(std::string(portrait.name) + " portrait, " + folder.name + " temporary folder");
            if (!folder.bRuns) {
                bLeftOut = true;
                continue;
            }
            const PortraitRun run = RunPortrait(portrait.person, folder.mountScript, folder.permissions);
            ASSERT_NE(run.outcome.code, 125) << "the temporary folder could not be mounted: " << run.outcome.told;
            EXPECT_EQ(run.outcome.code, 0) << run.outcome.told;
            EXPECT_EQ(run.outcome.told.find("could not be used"), std::string::npos) << run.outcome.told;
            EXPECT_TRUE(run.picture == withRoom.picture) << "the chart is drawn as with room";
        }
    }
    if (bLeftOut)
        GTEST_SKIP() << "a full temporary folder, and a read-only one for the superuser, need a file system of the "
                        "run's own: the superuser and mount namespaces";
}

// A person's picture was taken only by its form or one of nine endings: a JPEG named .jfif or .jpe (as
// Windows saves pictures from the web) or without an ending (a download), and WebP, JPEG 2000, PPM and
// icon files, which the program reads named .png, were left out without a word. A picture is drawn
// whatever its name, as the same file with the name it had is.
TEST(PortraitPictures, PicturesAreDrawnWhateverTheirNames)
{
    TempFolder folder;
    const std::string jpeg = TempFolder::Read(std::string(KEL_EXAMPLES_DIR) + "/pictures/arthur.jpg");
    const struct Row {
        const char* name;
        std::string file, bytes;
        std::string named; // the same file with a name that was always taken for a picture's
    } rows[] = {
        { ".jfif", "portrait.jfif", jpeg, "portrait.jpg" },
        { ".jpe", "portrait.jpe", jpeg, "portrait.jpg" },
        { "no ending, as a download has", "portrait", jpeg, "portrait.jpg" },
        { ".webp", "scan.webp", RedAboveBlue(FIF_WEBP, WEBP_LOSSLESS), "webp.png" },
        { ".jp2", "scan.jp2", RedAboveBlue(FIF_JP2, JP2_DEFAULT), "jp2.png" },
        { ".ppm", "scan.ppm", RedAboveBlue(FIF_PPM, PNM_SAVE_RAW), "ppm.png" },
        { ".ico", "scan.ico", RedAboveBlue(FIF_ICO, ICO_DEFAULT), "ico.png" },
    };
    const PortraitRun without = RunLinkedPortrait(folder, "without", "");
    ASSERT_EQ(without.outcome.code, 0) << without.outcome.told;
    std::map<std::string, std::string> namedCharts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.bytes.empty()) << "the picture could not be made";
        folder.Write(row.file, row.bytes);
        if (!namedCharts.count(row.named)) {
            folder.Write(row.named, row.bytes);
            const PortraitRun named = RunLinkedPortrait(folder, "named-" + row.named, row.named);
            ASSERT_EQ(named.outcome.code, 0) << named.outcome.told;
            ASSERT_NE(named.picture, without.picture) << "the picture is drawn under the name it had";
            namedCharts[row.named] = named.picture;
        }
        const PortraitRun run = RunLinkedPortrait(folder, "chart-" + row.file, row.file);
        EXPECT_EQ(run.outcome.code, 0) << run.outcome.told;
        EXPECT_EQ(run.outcome.told.find("could not be used"), std::string::npos) << run.outcome.told;
        EXPECT_TRUE(run.picture == namedCharts[row.named]) << "drawn as under the name it had";
    }
}

// A file that its name calls a picture and that cannot be used is named with why; a document (by its
// name) and a file without an ending that holds no picture are left out without a word. A pipe is
// never waited on, whatever its name.
TEST(PortraitPictures, FilesThatAreNoPicturesAreNamedWhereTheirNamesCallThemPictures)
{
    TempFolder folder;
    folder.Write("notes.jpg", "Notes on the family, kept by Ann.\n");
    folder.Write("notes.txt", "Notes on the family, kept by Ann.\n");
    folder.Write("notes", "Notes on the family, kept by Ann.\n");
    folder.Write("letter.pdf", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n");
    ASSERT_EQ(::mkfifo(folder.File("pipe.jpg").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0600), 0);
    const struct Row {
        const char* name;
        std::string file;
        std::string why; // empty: left out without a word
    } rows[] = {
        { "text named as a JPEG", "notes.jpg", "it is not a picture the program reads" },
        { "a pipe named as a JPEG", "pipe.jpg", "it is not a regular file" },
        { "a PDF", "letter.pdf", "" },
        { "a text", "notes.txt", "" },
        { "text without an ending", "notes", "" },
        { "a pipe without an ending", "pipe", "" },
    };
    const PortraitRun without = RunLinkedPortrait(folder, "without", "");
    ASSERT_EQ(without.outcome.code, 0) << without.outcome.told;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PortraitRun run = RunLinkedPortrait(folder, "chart-" + row.file, row.file);
        ASSERT_NE(run.outcome.code, -1) << "it did not end by itself";
        EXPECT_EQ(run.outcome.code, 0) << run.outcome.told;
        EXPECT_TRUE(run.picture == without.picture) << "the chart is made without it";
        if (row.why.empty())
            EXPECT_EQ(run.outcome.told.find("could not be used"), std::string::npos) << run.outcome.told;
        else
            EXPECT_NE(run.outcome.told.find(folder.File(row.file) + ": " + row.why + "."), std::string::npos)
                << run.outcome.told;
    }
}
