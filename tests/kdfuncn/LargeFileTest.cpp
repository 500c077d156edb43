// A file of several megabytes takes the library's large-block storage, which small files never reach;
// files of hundreds of megabytes that are mostly padding, and files over the limit, are opened or
// refused within a bound of time and memory.
#include "tests/kdfuncn/KdLibrary.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Couples with two children each, so that every person has names, events and relatives.
std::string GenerateFamilies(int families)
{
    std::string text = "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n";
    for (int f = 1; f <= families; ++f) {
        const int father = 4 * f - 3, mother = father + 1, son = father + 2, daughter = father + 3;
        const std::string year = std::to_string(1700 + f % 250);
        for (int id : { father, mother, son, daughter }) {
            const bool male = id == father || id == son;
            text += "0 @I" + std::to_string(id) + "@ INDI\n1 NAME Given" + std::to_string(id) + " /Surname"
                + std::to_string(f % 97) + "/\n1 SEX " + (male ? "M" : "F") + "\n1 BIRT\n2 DATE 12 MAR " + year
                + "\n2 PLAC Town" + std::to_string(id % 50) + ", County, Country\n1 NOTE A note that makes the"
                + " file a little larger, as real notes do.\n";
            text += (id == son || id == daughter) ? "1 FAMC @F" + std::to_string(f) + "@\n"
                                                  : "1 FAMS @F" + std::to_string(f) + "@\n";
        }
        text += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + std::to_string(father) + "@\n1 WIFE @I"
            + std::to_string(mother) + "@\n1 CHIL @I" + std::to_string(son) + "@\n1 CHIL @I"
            + std::to_string(daughter) + "@\n1 MARR\n2 DATE " + year + "\n";
    }
    return text + "0 TRLR\n";
}

TEST(LargeFile, OpensAndWalksEveryPerson)
{
    ASSERT_LIBRARY();
    CKdLibrary& kd = CKdLibrary::Get();
    const int families = 5000;
    const std::string text = GenerateFamilies(families);
    ASSERT_GT(text.size(), 4u * 1024 * 1024);
    std::string message;
    ASSERT_EQ(kd.OpenText(text, &message), 0) << message;
    ASSERT_EQ(kd.Init(KD_BUFFER_SIZE).answer, 0);
    EXPECT_EQ(Field(kd.Indiv(0).data, 0), std::to_string(4 * families));

    for (int id : { 1, 4 * families / 2 + 3, 4 * families }) {
        SCOPED_TRACE(id);
        const KdAnswer person = kd.Indiv(id);
        ASSERT_EQ(person.answer, 0) << person.message;
        EXPECT_EQ(Piece(Field(kd.Name(1).data, 0), "{Given}"), "Given" + std::to_string(id));
        EXPECT_FALSE(kd.Walk(&CKdLibrary::Event, 1).empty());
    }
    const KdAnswer son = kd.Indiv(4 * families - 1);
    EXPECT_EQ(Field(son.data, 5), std::to_string(4 * families - 3));
    EXPECT_EQ(Field(son.data, 7), std::to_string(4 * families - 2));
    kd.Close();
}

// A field of /proc/self/status, in KiB.
long long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(std::strlen(field)));
    return -1;
}

struct OpenCost {
    int answer = -1;
    char message[512] = "";
    int individuals = 0;
    double seconds = 0;
    long long peakGrowthMiB = -1; // the most the open added to the process's memory
};

// Opens the file in a child process of its own, so that its peak memory is its own.
OpenCost OpenInAChild(const std::string& path)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        OpenCost cost;
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
        const long long before = StatusKiB("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        std::string message;
        CKdLibrary& kd = CKdLibrary::Get();
        cost.answer = kd.Open(path, &message);
        cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cost.peakGrowthMiB = (StatusKiB("VmHWM:") - before) / 1024;
        std::snprintf(cost.message, sizeof cost.message, "%s", message.c_str());
        if (cost.answer == 0)
            cost.individuals = std::stoi(Field(kd.Indiv(0).data, 0));
        const bool written = ::write(pipeFds[1], &cost, sizeof cost) == ssize_t(sizeof cost);
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeFds[1]);
    OpenCost cost;
    const bool read = child > 0 && ::read(pipeFds[0], &cost, sizeof cost) == ssize_t(sizeof cost);
    ::close(pipeFds[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    EXPECT_TRUE(read) << "the child said nothing";
    return cost;
}

} // namespace

// A damaged database may be a small file padded with zero bytes to hundreds of megabytes: read whole,
// it took 1.9 GB and four minutes for 900 MB. The padding is passed over as it is read. A file over the
// limit is refused from its size, before a byte is read (it used to be read whole first: 1.1 GB).
TEST(LargeFile, PaddingIsPassedOverAndAFileOverTheLimitIsNotRead)
{
    ASSERT_LIBRARY();
    const std::string family = GenerateFamilies(3);
    std::u16string wide;
    for (char c : family)
        wide += char16_t(static_cast<unsigned char>(c));
    const std::string utf16 = "\xFF\xFE" + std::string(reinterpret_cast<const char*>(wide.data()), 2 * wide.size());
    constexpr uintmax_t kLimit = uintmax_t(1) << 30;
    struct Row {
        const char* name;
        std::string text;
        uintmax_t size; // the zero bytes after the text make it this large (a sparse file)
        int answer;
        const char* told;
        long long mostMiB; // the open's peak memory
    } rows[] = {
        { "900 MB of zero bytes after the records", family, 900ull << 20, 0, "", 64 },
        { "zero bytes up to the limit", family, kLimit, 0, "", 64 },
        { "one byte over the limit", family, kLimit + 1, 3, "it is larger than 1 GB.", 16 },
        { "a sparse file of 8 GB", family, 8 * kLimit, 3, "it is larger than 1 GB.", 16 },
        { "nothing but zero bytes", "", 100ull << 20, 4, "it holds nothing but zero bytes", 64 },
        // Its zero bytes are its text's own until decoded: the file is held once, as any file is.
        { "UTF-16 padded", utf16, 64ull << 20, 0, "", 64 + 32 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = testing::TempDir() + "padded_" + std::to_string(::getpid()) + ".ged";
        std::ofstream(path, std::ios::binary).write(row.text.data(), std::streamsize(row.text.size()));
        std::filesystem::resize_file(path, row.size);
        const OpenCost cost = OpenInAChild(path);
        std::filesystem::remove(path);
        EXPECT_EQ(cost.answer, row.answer) << cost.message;
        EXPECT_NE(std::string(cost.message).find(row.told), std::string::npos) << cost.message;
        if (row.answer == 0) {
            EXPECT_EQ(cost.individuals, 12);
        }
        EXPECT_LT(cost.peakGrowthMiB, row.mostMiB);
        EXPECT_LT(cost.seconds, 30);
    }
}
