// The paths of a command file against what the system takes: the ends of both limits, what is counted
// for each key, the keys each kind of run reads (and only those), and a message that stays short
// however long the path.
#include "charts/build/CSettingPaths.h"
#include "genealogy/CCommandParser.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A path of the given length under the folder, in names of 200 bytes.
std::string PathOf(std::string path, size_t length)
{
    while (path.size() < length)
        path += "/" + std::string(std::min<size_t>(200, length - path.size() - 1), 'n');
    return path;
}

} // namespace

// An output is written by its whole path, first to a hidden file beside it (".<name>.kel-" and six
// letters): that file's path is what the system is handed first, and what is counted.
TEST(SettingPaths, OutputsAreCountedAsTheHiddenFileTheyAreFirstWrittenTo)
{
    const std::string here = std::filesystem::current_path().string();
    const size_t hiddenAdds = 4 + 12; // ".BMP", then "." and ".kel-XXXXXX"
    const std::string absolute = PathOf("/tmp", 4095 - hiddenAdds);
    const std::string relative = PathOf("out", 4095 - hiddenAdds - here.size() - 1);
    const std::string path = " bytes, and a path may have at most 4,095.";
    struct Row {
        const char* name;
        std::string output;
        std::vector<std::string> said; // in the refusal; none when the path fits
    } rows[] = {
        { "a hidden file of 4,095 bytes", absolute, {} },
        { "one byte more", absolute + "x",
            { "[CHART] OUTPUT=/tmp/nnn", "nnn...nnn",
                "nnnx is longer than the system takes: its first output is "
                "written to the hidden file /tmp/nnn",
                "nnnx.BMP.kel-XXXXXX, which has 4,096" + path } },
        { "a relative path that fits once joined", relative, {} },
        { "a relative path one byte too long once joined", relative + "x",
            { "[CHART] OUTPUT=out/nnn",
                "nnnx is longer than the system takes: joined to the folder the program "
                "runs in ("
                    + here + "), its first output is written to the hidden file " + here.substr(0, 20),
                "nnnx.BMP.kel-XXXXXX, which has 4,096" + path } },
        // The hidden file's name is cut to fit: the output's own name counts.
        { "a name of 255 bytes with its extension", "/tmp/" + std::string(251, 'a'), {} },
        { "a name of 256", "/tmp/" + std::string(252, 'a'),
            { "is longer than the system takes: a name in it, aaa", "aaa...aaa",
                "aaa.BMP, has 256 bytes with an "
                "output's extension (.BMP), and a name may "
                "have at most 255." } },
        { "a folder's name of 256", "/tmp/" + std::string(256, 'b') + "/chart",
            { "a name in it, bbb", "bbb, has 256 bytes, and a name" } },
        { "backslashes are separators", "C:\\" + std::string(200, 'c') + "\\" + std::string(200, 'c'), {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        CCommandParser parser(folder.Write("run.ini", "[CHART]\nOUTPUT=" + row.output + "\n").c_str());
        const std::string refusal = CSettingPaths::CheckOutput(parser).GetString();
        EXPECT_EQ(refusal.empty(), row.said.empty()) << refusal;
        for (const std::string& said : row.said)
            EXPECT_NE(refusal.find(said), std::string::npos) << said << "\n" << refusal;
        EXPECT_LT(refusal.size(), 600u) << "shortened";
    }
}

TEST(SettingPaths, EachKindOfRunIsCheckedOnThePathsItReads)
{
    const std::string tooLong = "/" + std::string(5000, 'x');
    struct Row {
        const char* name;
        const char* type;
        std::string file;
        const char* refusal; // its start; "" when nothing is refused
    } rows[] = {
        { "the document folder of any run", "", "[CHART]\nDefaultDocumentPath=" + tooLong + "\n",
            "[CHART] DefaultDocumentPath=/xxx" },
        { "an image map's chart file", "IMAGEMAP", "[IMAGEMAP]\nFILETOUSE=" + tooLong + "\n",
            "[IMAGEMAP] FILETOUSE=/xxx" },
        { "a chart reads no image map's chart file", "ANCESTOR", "[IMAGEMAP]\nFILETOUSE=" + tooLong + "\n", "" },
        { "an image map reads no database", "IMAGEMAP", "[database]\nfile=" + tooLong + "\n", "" },
        { "the database", "DESCENDANT", "[database]\nfile=" + tooLong + "\n", "[database] file=/xxx" },
        { "the database joined to the command file's folder", "FAMILY",
            "[database]\nfile=" + std::string(200, 'd') + "/" + PathOf("d", 4000) + "\n", "[database] file=ddd" },
        { "a background picture", "WATERFALL", "[Background]\ntype=image\nimage=" + tooLong + "\n",
            "[Background] image=/xxx" },
        { "a background that is no picture", "WATERFALL", "[Background]\ntype=COLOR\nimage=" + tooLong + "\n", "" },
        { "the boxes' frame", "FANCHART", "[Box]\nFrameFile=" + tooLong + "\n", "[Box] FrameFile=/xxx" },
        { "accent frames unused", "ANCESTOR", "[database]\nAcFrameFile3=" + tooLong + "\n", "" },
        { "accent frames used", "ANCESTOR", "[database]\nUseAccentColors=TRUE\nAcFrameFile101=" + tooLong + "\n",
            "[database] AcFrameFile101=/xxx" },
        { "paths that fit", "HOURGLASS", "[database]\nfile=family.ged\n[Box]\nFrameFile=frame.emf\n", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        CCommandParser parser(folder.Write("run.ini", row.file).c_str());
        const std::string refusal = CSettingPaths::CheckOthers(parser, row.type).GetString();
        if (*row.refusal == '\0') {
            EXPECT_EQ(refusal, "");
        } else {
            EXPECT_EQ(refusal.rfind(row.refusal, 0), 0u) << refusal;
            EXPECT_LT(refusal.size(), 400u) << "shortened";
        }
    }

    // The database's folder is counted as it is opened, and said.
    TempFolder folder;
    CCommandParser parser(folder.Write("run.ini", "[database]\nfile=" + PathOf("d", 4090) + "\n").c_str());
    EXPECT_NE(CSettingPaths::CheckOthers(parser, "ANCESTOR")
                  .Find(("joined to the command file's folder (" + folder.Path() + "), it has").c_str()),
        -1);
}
