// Person boxes with the pictures of the example family, as whole runs of the program, where the
// temporary folder takes no file.
#include "tests/app/ProgramProcess.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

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

} // namespace

// A PNG or GIF portrait was decoded, written as a BMP file into the temporary folder and read back from
// there: on a full or read-only temporary folder every such portrait was left out, and another user's
// link at the file's name had the runner's own file overwritten. They are converted in memory now, and
// drawn as they are where the temporary folder has room. A full folder and a read-only one are file
// systems of the run's own where the superuser may mount them; an ordinary user's read-only folder is
// one without the right to write.
TEST(PortraitPictures, PngAndGifPortraitsNeedNoRoomInTheTemporaryFolder)
{
    const bool bMounts = ::geteuid() == 0 && std::system("unshare --mount --propagation private true") == 0;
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
