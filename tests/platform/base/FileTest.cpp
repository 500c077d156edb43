/*
 * Tests files on disk, archives layered over them, and files held in memory. The disk tests share
 * a fixture that creates a folder before each test and deletes it afterwards. An archive passes
 * data through a buffer, so the file's length and position can differ from the archive's own view
 * until it is flushed or destroyed. Inner blocks make the destructors of a writer run before the
 * same file is opened for reading.
 */
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class FileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        m_folder = std::filesystem::path(testing::TempDir()) / ("kel-file-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        m_path = (m_folder / "data.bin").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path m_folder;
    std::string m_path;
};

}

TEST_F(FileTest, WritesReadsSeeksAndTruncates)
{
    {
        CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.Write("hello world", 11);
        EXPECT_EQ(file.GetPosition(), 11u);
        EXPECT_EQ(file.GetFileName(), "data.bin");
        EXPECT_EQ(file.GetFilePath(), CString(std::filesystem::absolute(m_path).string()));
    }
    CFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeReadWrite | CFile::shareDenyWrite));
    EXPECT_EQ(file.GetLength(), 11u);
    char buffer[16] = {};
    EXPECT_EQ(file.Seek(6, CFile::begin), 6u);
    EXPECT_EQ(file.Read(buffer, 16), 5u); // short at the end, no error
    EXPECT_STREQ(buffer, "world");
    EXPECT_EQ(file.Read(buffer, 16), 0u);
    EXPECT_EQ(file.SeekToEnd(), 11u);
    // Cuts the 11 bytes down to "hello", the length that the reopened file is checked against
    // below.
    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5u);
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
    file.Close();

    // modeNoTruncate keeps what is there.
    CFile again(m_path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead);
    EXPECT_EQ(again.GetLength(), 5u);
}

TEST_F(FileTest, OpenFailuresCarryTheCause)
{
    std::string missing = (m_folder / "missing.bin").string();
    CFileException error;
    CFile file;
    EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    // A folder exists but cannot be opened as a file, so the cause differs from that of a missing
    // path.
    EXPECT_FALSE(file.Open(m_folder.string().c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::invalidFile);
    try {
        // The constructor has no result to return, so it throws where Open gives false. Creating a
        // file does not create the folder "no" above it.
        CFile thrown((m_folder / "no" / "such.bin").string().c_str(), CFile::modeCreate | CFile::modeWrite);
        FAIL();
    } catch (CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_lOsError, ENOENT);
    }
}

TEST_F(FileTest, ArchiveOverAFileWithASmallBuffer)
{
    // Values larger than the buffer and values split across refills come back intact.
    std::string blob(10000, '\0');
    // 7 is odd, so the pattern runs through all 256 byte values before it repeats. A slip by one
    // 128-byte buffer would change every byte, since 128 * 7 = 896 leaves 128 modulo 256.
    for (size_t i = 0; i < blob.size(); ++i)
        blob[i] = char(i * 7);
    {
        CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
        // Declared after the file and so destroyed before it, while the file is still open to take
        // the last buffer.
        CArchive ar(&file, CArchive::store, 128);
        // 100 ints of 4 bytes make 400 bytes, or 3 * 128 + 16, so the blob does not start on a
        // buffer boundary.
        for (int i = 0; i < 100; ++i)
            ar << i;
        ar.Write(blob.data(), UINT(blob.size()));
        ar << CString('q', 200) << 1.25;
        // Closed by the destructor.
    }
    CFile file(m_path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load, 128);
    EXPECT_EQ(ar.GetFile(), &file);
    for (int i = 0; i < 100; ++i) {
        int v;
        ar >> v;
        ASSERT_EQ(v, i);
    }
    std::string back(blob.size(), '\0');
    EXPECT_EQ(ar.Read(back.data(), UINT(back.size())), back.size());
    EXPECT_EQ(back, blob);
    CString s;
    double d;
    ar >> s;
    EXPECT_EQ(s, CString('q', 200));
    ar >> d;
    EXPECT_EQ(d, 1.25);
    // Everything stored has been read, so one more value must raise instead of leaving d as it
    // was.
    EXPECT_THROW(ar >> d, CArchiveException);
}

TEST_F(FileTest, FlushOnLoadPutsTheFileAtTheArchivePosition)
{
    {
        CFile file(m_path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("abcdefgh", 8);
    }
    CFile file(m_path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    char c;
    ar >> c >> c;
    EXPECT_EQ(file.GetPosition(), 8u); // the buffer read ahead
    // Moves the file back over the six bytes that were read ahead but not yet taken from the
    // archive, from 8 to 2.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 2u);
    ar.Close();
    EXPECT_EQ(ar.GetFile(), nullptr);
    EXPECT_THROW(ar >> c, CArchiveException);
}

TEST(MemFile, GrowsAndDetaches)
{
    CMemFile file(16);
    for (int i = 0; i < 1000; ++i)
        file.Write(&i, sizeof i);
    EXPECT_EQ(file.GetLength(), 4000u);
    // The last four bytes are the last int written, 999.
    file.Seek(-4, CFile::end);
    int last = 0;
    EXPECT_EQ(file.Read(&last, 4), 4u);
    EXPECT_EQ(last, 999);
    // The length is 4000, so writing here leaves a gap from 4000 to 4009; byte 4005 is checked
    // below.
    file.Seek(4010, CFile::begin);
    file.Write("x", 1); // the gap reads as zeros
    EXPECT_EQ(file.GetLength(), 4011u);
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
    // Taken before Detach, which leaves the file empty and hands the buffer to the caller to free.
    ULONGLONG length = file.GetLength();
    BYTE* buffer = file.Detach();
    EXPECT_EQ(buffer[4005], 0);
    EXPECT_EQ(buffer[length - 1], 'x');
    EXPECT_EQ(file.GetLength(), 0u);
    std::free(buffer);
}

TEST(MemFile, ReadsAndWritesACallerBuffer)
{
    BYTE data[4] = { 1, 2, 3, 4 };
    CMemFile file(data, sizeof data);
    EXPECT_EQ(file.GetLength(), 4u);
    BYTE two[2];
    EXPECT_EQ(file.Read(two, 2), 2u);
    EXPECT_EQ(two[1], 2);
    // The read left the position at 2, so this byte replaces the 3.
    file.Write("\x09", 1);
    EXPECT_EQ(data[2], 9);
    EXPECT_THROW(file.Write("abc", 3), CMemoryException); // a fixed buffer does not grow
    EXPECT_EQ(file.Detach(), data);

    // Growable over a caller buffer: the data moves out when it outgrows it; the caller's buffer is
    // left alone.
    BYTE room[2] = { 0, 0 };
    // With a growth step of 8 the buffer counts as empty room, so the length is 0, not 2.
    file.Attach(room, sizeof room, 8);
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("ab", 2);
    EXPECT_EQ(room[1], 'b');
    // Both bytes of room are taken, so this write forces the move to a larger block.
    file.Write("cd", 2);
    BYTE* grown = file.Detach();
    ASSERT_NE(grown, room);
    EXPECT_EQ(std::memcmp(grown, "abcd", 4), 0);
    std::free(grown);
}

TEST(MemFile, ArchiveDestroyedByAnExceptionWritesNothing)
{
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        ar << 1;
        // The stack unwinds with the int still in the archive's buffer. The destructor must drop
        // it, so that a half-written archive does not reach the file.
        throw CUserException();
    } catch (CUserException&) {
    }
    EXPECT_EQ(file.GetLength(), 0u);
    {
        CArchive ar(&file, CArchive::store);
        ar << 1;
    }
    EXPECT_EQ(file.GetLength(), 4u);
}
