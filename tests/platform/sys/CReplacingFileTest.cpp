// Replacing a file through a temporary file beside it: a writer that fails leaves the old file and no
// temporary file; the cause of a failure that is the system's is kept for the report.
#include "platform/emf/CEnhMetaFile.h"
#include "platform/emf/CMetaFileDC.h"
#include "platform/image/SECDib.h"
#include "platform/sys/CReplacingFile.h"
#include "platform/sys/RegularFile.h"
#include "tests/support/HarmlessDevice.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

TEST(ReplacingFile, AWriterThatFailsLeavesTheOldFileAndNoTemporaryFile)
{
    TempFolder folder;
    std::string target = folder.Write("chart.kl2", "old contents");
    EXPECT_FALSE(CReplacingFile::Write(target.c_str(), [](int fd) {
        WriteAll(fd, "half");
        return FALSE;
    })) << "a writer failing half way";
    EXPECT_FALSE(CReplacingFile::Write(target.c_str(), [](int) -> BOOL { throw std::runtime_error("disk full"); }))
        << "a writer that throws";
    EXPECT_EQ(TempFolder::Read(target), "old contents");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string> { "chart.kl2" });

    ASSERT_TRUE(CReplacingFile::Write(target.c_str(), [](int fd) { return BOOL(WriteAll(fd, "new") == 0); }));
    EXPECT_EQ(TempFolder::Read(target), "new");
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string> { "chart.kl2" });
}

TEST(ReplacingFile, TheSystemsCauseOfAFailureIsKept)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.File("taken"));
    ASSERT_EQ(::mkfifo(folder.File("pipe.bmp").c_str(), 0600), 0);
    const bool bDevice = LinkToAHarmlessDevice(folder.Path(), folder.File("device.kl2"));
    folder.Write("protected.jpg", "earlier");
    std::filesystem::permissions(folder.File("protected.jpg"), std::filesystem::perms::owner_read);
    struct Case {
        const char* name;
        std::string target;
        int error;
    } cases[] = {
        { "a missing folder", folder.File("missing/chart.kl2"), ENOENT },
        { "a folder of the target's name", folder.File("taken"), EISDIR },
        // Only a regular file that is not write-protected is replaced.
        { "a pipe", folder.File("pipe.bmp"), kNotARegularFile },
        { "a link to a device", folder.File("device.kl2"), kNotARegularFile },
        { "a write-protected file", folder.File("protected.jpg"), EACCES },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.target == folder.File("device.kl2") && !bDevice)
            continue;
        CReplacingFile file(c.target.c_str());
        EXPECT_FALSE(file.IsValid());
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.GetError(), c.error);
    }
    CReplacingFile good(folder.File("chart.kl2").c_str());
    ASSERT_TRUE(good.IsValid());
    EXPECT_EQ(good.GetError(), 0);
    std::filesystem::create_directory(folder.File("chart.kl2"));
    EXPECT_FALSE(good.Commit()) << "a folder took the target's name since";
    EXPECT_NE(good.GetError(), 0);
    if (!bDevice)
        GTEST_SKIP() << kNoDevices;
}

// The temporary file is hidden beside the target under the program's own pattern, within the system's
// limit of a name however long the target's name is.
TEST(ReplacingFile, TheTemporaryFileIsHiddenBesideTheTargetUnderItsOwnPattern)
{
    TempFolder folder;
    for (const std::string& name : { std::string("chart.kl2"), std::string(250, 'n') + ".BMP" }) {
        SCOPED_TRACE(name.size());
        CReplacingFile file(folder.File(name).c_str());
        ASSERT_TRUE(file.IsValid()) << file.GetError();
        const std::vector<std::string> names = FilesIn(folder.Path());
        const auto hidden = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n[0] == '.'; });
        ASSERT_NE(hidden, names.end());
        const std::string temporary = *hidden;
        EXPECT_LE(temporary.size(), 255u);
        EXPECT_EQ(temporary.rfind("." + name.substr(0, 243) + ".kel-", 0), 0u) << temporary;
        EXPECT_EQ(temporary.size(), std::min<size_t>(name.size(), 243) + 12);
        EXPECT_TRUE(file.Commit());
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.File(name)));
    }
    EXPECT_EQ(FilesIn(folder.Path()).size(), 2u);
}

// Whatever takes the temporary file's name after it is made (a link to another file, a pipe, another
// file) is neither written, synced, given permissions, renamed over the target nor removed: the commit
// is refused, and the target and the other file stay as they were.
TEST(ReplacingFile, AFileThatTookTheTemporaryFilesPlaceIsLeftAsItIs)
{
    struct Row {
        const char* name;
        std::function<void(const std::string& at, const std::string& other)> put;
    };
    const Row rows[] = {
        { "a link to another file",
            [](const std::string& at, const std::string& other) { std::filesystem::create_symlink(other, at); } },
        { "a pipe", [](const std::string& at, const std::string&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); } },
        { "another file", [](const std::string& at, const std::string&) { std::ofstream(at) << "someone's"; } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string target = folder.Write("chart.kl2", "old contents");
        const std::string other = folder.Write("notes", "private");
        ASSERT_EQ(::chmod(other.c_str(), 0600), 0);
        CReplacingFile file(target.c_str());
        ASSERT_TRUE(file.IsValid());
        ASSERT_EQ(WriteAll(file.GetDescriptor(), "new contents"), 0);
        std::string hidden;
        for (const std::string& name : FilesIn(folder.Path()))
            if (name[0] == '.')
                hidden = folder.File(name);
        std::filesystem::rename(hidden, folder.File("moved-away"));
        row.put(hidden, other);
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.GetError(), kTemporaryFileReplaced);
        // Read only as a file: a pipe renamed there would keep the test waiting.
        const bool bFile = std::filesystem::is_regular_file(std::filesystem::symlink_status(target));
        EXPECT_EQ(bFile ? TempFolder::Read(target) : "not a file", "old contents");
        struct stat st { };
        ASSERT_EQ(::stat(other.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(TempFolder::Read(other), "private");
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(hidden))) << "left where it was put";
        EXPECT_EQ(TempFolder::Read(folder.File("moved-away")), "new contents");
    }
}

// Every writer that takes a file's name writes it as an output is written: a picture, a metafile as its
// recording ends, and a copy of a metafile. Each replaces an earlier file, and refuses a pipe (with a
// reader waiting on it, which would have taken the bytes) and a write-protected file, leaving them as
// they were. They opened the name and wrote to whatever was there.
TEST(ReplacingFile, EveryWriterByNameWritesAsAnOutput)
{
    struct Row {
        const char* name;
        std::function<BOOL(const std::string& path)> write;
    };
    const Row rows[] = {
        { "a picture",
            [](const std::string& path) {
                SECDib dib;
                dib.Create(4, 3, 24);
                return dib.SaveImage(path.c_str());
            } },
        { "a metafile as its recording ends",
            [](const std::string& path) {
                CMetaFileDC dc;
                dc.CreateEnhanced(nullptr, path.c_str(), nullptr, nullptr);
                dc.Rectangle(0, 0, 10, 10);
                HENHMETAFILE metafile = dc.CloseEnhanced();
                DeleteEnhMetaFile(metafile);
                return BOOL(metafile != nullptr);
            } },
        { "a copy of a metafile",
            [](const std::string& path) {
                CMetaFileDC dc;
                dc.CreateEnhanced(nullptr, nullptr, nullptr, nullptr);
                dc.Rectangle(0, 0, 10, 10);
                HENHMETAFILE recorded = dc.CloseEnhanced();
                HENHMETAFILE copy = CopyEnhMetaFile(recorded, path.c_str());
                DeleteEnhMetaFile(recorded);
                DeleteEnhMetaFile(copy);
                return BOOL(copy != nullptr);
            } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string earlier = folder.Write("earlier", "earlier");
        const std::string pipe = folder.File("pipe");
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const std::string protectedFile = folder.Write("protected", "protected");
        std::filesystem::permissions(protectedFile, std::filesystem::perms::owner_read);

        EXPECT_TRUE(row.write(earlier));
        EXPECT_NE(TempFolder::Read(earlier), "earlier");
        EXPECT_FALSE(row.write(pipe));
        char byte = 0;
        EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing went through the pipe";
        ::close(reader);
        EXPECT_FALSE(row.write(protectedFile));
        EXPECT_EQ(TempFolder::Read(protectedFile), "protected");
        EXPECT_EQ(FilesIn(folder.Path()).size(), 3u) << "no hidden file is left";
    }
}
