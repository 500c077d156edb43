// Whole runs of the program on command files that ask for too much: absurd numbers, pictures that are
// huge, endless or no files at all, and families of thousands. Each run is a process of its own, held
// to a memory cap and a time limit: it must end by itself, within both, say what it refused and leave
// the files it should. In the sanitizer build every run is also checked for undefined behaviour.
#include "tests/app/CappedRun.h"
#include "tests/support/ClaimedPictures.h"
#include "tests/support/CraftedPictures.h"
#include "tests/support/HarmlessDevice.h"
#include "tests/support/LargeFamilyGedcom.h"
#include "tests/support/RepeatedScans.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

const std::string kExampleFamily = std::string(KEL_EXAMPLES_DIR) + "/family.ged";

// Every run of these tables must end within these, whatever it was given.
constexpr int kMemoryMiB = 1536;
constexpr int kSeconds = 240;

std::string Section(const std::string& name, const std::string& keys) { return "[" + name + "]\n" + keys; }

// A hidden run writing only the chart file out/chart.KL2 of the type, from the database and start person
// (and the further keys of [database]).
std::string CommandFile(
    const std::string& type, const std::string& database, int startPerson, const std::string& databaseKeys = "")
{
    return Section("CHART", "TYPE=" + type + "\nHideWindows=TRUE\nOUTPUT=out/chart\nOutPutNative=TRUE\n")
        + Section("database", "file=" + database + "\nstartperson=" + std::to_string(startPerson) + "\n" + databaseKeys);
}

// A row's keys by section.
using Keys = std::map<std::string, std::string>;

// Each chart type, its own section, and a start person of the example family it draws a chart of.
const struct Chart {
    const char* type;
    const char* section;
    int startPerson;
} kCharts[] = {
    { "ANCESTOR", "Ancestor", 59 },
    { "ANCESTORCOMPRESSED", "AncestorCompressed", 59 },
    { "DESCENDANT", "Descendant", 1 },
    { "BRITDESCENDANT", "BritDescendant", 1 },
    { "WATERFALL", "Waterfall", 1 },
    { "FAMILY", "Family", 30 },
    { "HOURGLASS", "HourGlass", 17 },
    { "BRITHOURGLASS", "BritHourGlass", 17 },
    { "FANCHART", "FanChart", 59 },
};

const Chart& ChartType(const std::string& type)
{
    for (const Chart& chart : kCharts)
        if (type == chart.type)
            return chart;
    ADD_FAILURE() << "no chart " << type;
    return kCharts[0];
}

// The chart of the type from the example family, with the row's keys: those of [database], of the
// chart's own section and of [Box] come before the settings of the examples (the first of two equal
// keys is the one read), every other section as it is.
std::string ChartOf(const std::string& type, Keys keys)
{
    const Chart& chart = ChartType(type);
    std::string file = CommandFile(type, kExampleFamily, chart.startPerson, keys["database"])
        + Section(chart.section,
            keys[chart.section]
                + "generations=3\nAncestorGenerations=2\nDescendantGenerations=2\nLeftGap=20\nTopGap=40\n"
                  "BoxGap=10\nGenerationGap=30\nlinewidth=1\n")
        + Section("Box", keys["Box"] + "Width=150\nHeight=50\n");
    for (const char* written : { "database", chart.section, "Box" })
        keys.erase(written);
    for (const auto& [section, sectionKeys] : keys)
        file += Section(section, sectionKeys);
    return file;
}

// The files of the folder's out folder, with their bytes.
std::map<std::string, std::string> Outputs(const TempFolder& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("out")))
        files[entry.path().filename().string()] = TempFolder::Read(entry.path().string());
    return files;
}

// A line of forefathers: person 1, its father 2, his father 3 and so on, n people.
std::string ForefathersGedcom(int n)
{
    std::string ged = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
    for (int i = 1; i <= n; ++i) {
        const std::string id = std::to_string(i);
        ged += "0 @I" + id + "@ INDI\n1 NAME Son" + id + " /Line/\n1 SEX M\n";
        if (i > 1)
            ged += "1 FAMS @F" + std::to_string(i - 1) + "@\n";
        if (i < n)
            ged += "1 FAMC @F" + id + "@\n";
    }
    for (int i = 1; i < n; ++i)
        ged += "0 @F" + std::to_string(i) + "@ FAM\n1 HUSB @I" + std::to_string(i + 1) + "@\n1 CHIL @I" + std::to_string(i) + "@\n";
    return ged + "0 TRLR\n";
}

// One person, whose picture is the file (none for an empty path); the library takes a file for a
// picture by the form it is said to have.
std::string PersonGedcom(const std::string& picture)
{
    std::string ged = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
                      "0 @I1@ INDI\n1 NAME Ann /Pictured/\n1 SEX F\n";
    if (!picture.empty())
        ged += "1 OBJE\n2 FILE " + picture + "\n3 FORM png\n";
    return ged + "0 TRLR\n";
}

// The ancestors of person 1 by their ahnentafel numbers, n people: the father of n is 2n, the mother
// 2n + 1.
std::string PedigreeGedcom(int n)
{
    std::string ged = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
    std::string families;
    for (int i = 1; i <= n; ++i) {
        const std::string id = std::to_string(i);
        ged += "0 @I" + id + "@ INDI\n1 NAME Person" + id + " /Pedigree/\n1 SEX " + (i % 2 ? "F" : "M") + "\n";
        if (i > 1)
            ged += "1 FAMS @F" + std::to_string(i / 2) + "@\n";
        if (2 * i > n)
            continue;
        ged += "1 FAMC @F" + id + "@\n";
        families += "0 @F" + id + "@ FAM\n1 HUSB @I" + std::to_string(2 * i) + "@\n";
        if (2 * i + 1 <= n)
            families += "1 WIFE @I" + std::to_string(2 * i + 1) + "@\n";
        families += "1 CHIL @I" + id + "@\n";
    }
    return ged + families + "0 TRLR\n";
}

void ExpectWithinBounds(const CappedRun& run)
{
    EXPECT_FALSE(run.timedOut) << "still running after " << kSeconds << " s";
    EXPECT_LT(run.peakMiB, kMemoryMiB);
    EXPECT_EQ(run.told.find("runtime error"), std::string::npos) << run.told;
    EXPECT_EQ(run.told.find("AddressSanitizer"), std::string::npos) << run.told;
}

} // namespace

// A length beyond the range a command file's lengths are taken in made a chart that no coordinate could
// hold: the sums overflowed, and the spatial index cut one box into millions of pieces until the memory
// ran out ([Box] Width=2147483647 reached 17.8 GB). Such a run is refused before anything is built, the
// key named, and the files of an earlier run stay as they were.
TEST(Limits, LengthsOutOfRangeAreRefusedWithTheKeyNamed)
{
    struct Row {
        const char* type;
        Keys keys;
        const char* named; // what the refusal names
    } rows[] = {
        { "ANCESTOR", { { "Box", "Width=2147483647\n" } }, "[Box] Width=2147483647 is out of range" },
        { "DESCENDANT", { { "Box", "Height=-2147483648\n" } }, "[Box] Height=-2147483648 is out of range" },
        { "WATERFALL", { { "Waterfall", "LeftGap=99999999999\n" } }, "[Waterfall] LeftGap=99999999999 is out of range" },
        { "FAMILY", { { "Family", "FamilyBoxGap=100001\n" } }, "[Family] FamilyBoxGap=100001 is out of range" },
        { "HOURGLASS", { { "HourGlass", "GenerationGap=-2147483648\n" } }, "[HourGlass] GenerationGap=-2147483648" },
        { "BRITHOURGLASS", { { "Box", "MinBoxHeight=2147483647\n" } }, "[Box] MinBoxHeight=2147483647" },
        { "BRITDESCENDANT", { { "BritDescendant", "SpouseLineWidth=1000000\n" } },
            "[BritDescendant] SpouseLineWidth=1000000" },
        { "ANCESTORCOMPRESSED", { { "Title", "Text=T\nLocationY=2147483647\n" } }, "[Title] LocationY=2147483647" },
        { "FANCHART", { { "FanChart", "LocationX=-2147483648\n" } }, "[FanChart] LocationX=-2147483648" },
        { "ANCESTOR", { { "Box", "linewidth=2147483647\n" } }, "[Box] linewidth=2147483647" },
        { "DESCENDANT", { { "Box", "PictureLocation=LEFT\nPictureWidth=-2147483648\n" } },
            "[Box] PictureWidth=-2147483648" },
        { "ANCESTOR", { { "Box", "FrameLocation=CENTER\nFrameWidth=901\n" } },
            "[Box] FrameWidth=901 is out of range: a frame width" },
        { "WATERFALL", { { "database", "UseAccentColors=TRUE\nAcFrameWidth7=2147483647\n" } },
            "[database] AcFrameWidth7=2147483647" },
        // Taken as the largest int, it overflowed where a life span cut short tries shorter layouts.
        { "FANCHART",
            { { "database", "DateFormat=999999999999\n" }, { "FanChart", "LifeSpan=TRUE\nLifeSpanLength=5\n" } },
            "[database] DateFormat=999999999999 is out of range: a date format in a command file lies between 0 "
            "and 29." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " " + row.named);
        TempFolder folder;
        std::filesystem::create_directory(folder.File("out"));
        folder.Write("out/chart.KL2", "an earlier run's chart");
        const std::string file = folder.Write("run.ini", ChartOf(row.type, row.keys));
        const CappedRun run(file, folder.Path(), kMemoryMiB, kSeconds);
        EXPECT_EQ(run.code, 2) << run.told;
        EXPECT_NE(run.told.find(row.named), std::string::npos) << run.told;
        EXPECT_NE(run.told.find("No files were written."), std::string::npos) << run.told;
        ExpectWithinBounds(run);
        const std::map<std::string, std::string> left { { "chart.KL2", "an earlier run's chart" } };
        EXPECT_EQ(Outputs(folder), left);
    }
}

// The numbers at the ends of their ranges, and counts beyond what a chart can number or lay out, build:
// each sum of the layout fits, the ahnentafel numbers of a forty-generation line stop at the 31st
// generation instead of overflowing, and windows of billions of generations are taken as their most.
TEST(Limits, NumbersAtTheEndsOfTheirRangesBuildWithinBounds)
{
    TempFolder data;
    const std::string line = data.Write("line.ged", ForefathersGedcom(40));
    const std::string ends = "LeftGap=100000\nTopGap=-100000\nBoxGap=100000\nGenerationGap=-100000\n"
                             "linewidth=100000\nSiblingLineWidth=-100000\nProcessSibling=TRUE\n";
    const std::string box = "Width=100000\nHeight=-100000\nMinBoxHeight=100000\nPictureLocation=LEFT\n"
                            "PictureWidth=100000\nPictureHeight=-100000\nlinewidth=100000\nFrameLocation=CENTER\n"
                            "FrameWidth=900\n";
    const std::string title = "Text=Title\nLocationX=-100000\nLocationY=100000\n";
    struct Row {
        const char* name;
        std::string file;
    } rows[] = {
        { "an ancestor chart at the ends", ChartOf("ANCESTOR", { { "Ancestor", ends }, { "Box", box }, { "Title", title } }) },
        { "a descendant chart at the ends",
            ChartOf("DESCENDANT", { { "Descendant", ends }, { "Box", box }, { "Title", title } }) },
        { "a waterfall at the other ends",
            ChartOf("WATERFALL", { { "Waterfall", "LeftGap=-100000\nBoxGap=-100000\nGenerationGap=100000\n" },
                                     { "Box", "Width=-100000\nHeight=100000\n" } }) },
        { "a family chart of billions of generations",
            ChartOf("FAMILY", { { "Family", "AncestorGenerations=2147483647\nDescendantGenerations=2147483647\n"
                                            "FamilyBoxGap=100000\nSiblingConnectorLength=-100000\n" } }) },
        { "an hourglass of billions of generations",
            ChartOf("BRITHOURGLASS", { { "BritHourGlass", "AncestorGenerations=2147483647\n"
                                                          "DescendantGenerations=2147483647\n" + ends },
                                         { "Box", box } }) },
        { "a fan chart far out",
            ChartOf("FANCHART", { { "FanChart", "LocationX=100000\nLocationY=-100000\nMinRadialWidth=2147483647\n"
                                                "StepWidth=2147483647\n" } }) },
        { "forty generations of forefathers",
            CommandFile("ANCESTOR", line, 1) + "[Ancestor]\ngenerations=40\n[Box]\nWidth=150\nHeight=50\n" },
        { "forty generations of forefathers, compressed",
            CommandFile("ANCESTORCOMPRESSED", line, 1) + "[AncestorCompressed]\ngenerations=2147483647\n" },
        { "accent frames at the end of their range",
            ChartOf("DESCENDANT", { { "database", "UseAccentColors=TRUE\nAcFrameWidthD=900\nAcFrameWidth3=0\n" } }) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        std::filesystem::create_directory(folder.File("out"));
        const CappedRun run(folder.Write("run.ini", row.file), folder.Path(), kMemoryMiB, kSeconds);
        EXPECT_EQ(run.code, 0) << run.told;
        ExpectWithinBounds(run);
        const std::map<std::string, std::string> written = Outputs(folder);
        EXPECT_EQ(written.size(), 1u);
        EXPECT_GT(written.count("chart.KL2") ? written.at("chart.KL2").size() : 0, 1000u);
    }
}

// A picture named as a person's picture or as the background was read whatever it was: a 69-byte PNG
// whose header says 60,000 x 60,000 pixels drove the program to 10.6 GB, /dev/zero was read until the
// memory ran out, and a FIFO waited for ever; a picture that could not be used was dropped without a
// word; a progressive JPEG repeating its last scan 10,000 times was refused by the JPEG reader and then
// decoded whole by FreeImage's (50 s for 2000 x 2000 pixels). Now only a regular file is read, its
// picture's size is taken from its header before it is decoded, a JPEG file of more scans than encoders
// make is refused, and each picture left out is named with the reason. Pictures within the limits took
// gigabytes too (a 36-byte GIF 3.7 GB, a 118-byte BMP 3.0 GB, a 130-byte TIFF 2.6 GB and 30,000 lines of
// the TIFF library's warnings, a 110 KB PNG 3.7 GB): a picture is read row by row for its box, a
// decoder that would hold more than a picture may take is refused, and FreeImage is given no file our
// own readers know.
TEST(Limits, PicturesThatCannotBeUsedAreNamedAndLeftOut)
{
    TempFolder pictures;
    const std::string fifo = pictures.File("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(pictures.File("folder.jpg"));
    const std::string zeros = pictures.File("zeros");
    const bool bDevice = MakeDevice(zeros, Device::Zero);
    const std::string small = std::string(KEL_EXAMPLES_DIR) + "/pictures/florence.png";
    enum Place { Person, Background };
    struct Row {
        const char* name;
        Place place;
        std::string path;
        const char* why; // null: the picture is used, nothing is said
    } rows[] = {
        { "a PNG header of 60,000 x 60,000 pixels", Person, pictures.Write("huge.png", PngClaiming(60000, 60000)),
            "it is a picture of 60000 x 60000 pixels" },
        { "a device without end", Person, zeros, "it is not a regular file" },
        { "a FIFO", Person, fifo, "it is not a regular file" },
        { "a folder", Person, pictures.File("folder.jpg"), "it is a folder" },
        { "a missing file", Person, pictures.File("gone.jpg"), "it cannot be opened (No such file or directory)" },
        { "a BMP header of 30,000 x 30,000 pixels of 32 bits", Person,
            pictures.Write("huge.bmp", BmpClaiming(30000, 30000, 32)), "it is a picture of 30000 x 30000 pixels" },
        { "a JPEG 2000 header of 100,000 x 100,000 pixels", Person, pictures.Write("huge.j2k", J2kClaiming(100000, 100000, 3)),
            "it is a picture of 100000 x 100000 pixels" },
        { "a progressive JPEG of 10,004 scans", Person,
            pictures.Write("scans.jpg", ProgressiveJpegOfScans(1024, 1024, 10004)),
            "it is a JPEG picture of more than 500 scans, more than encoders make" },
        // Within the limits, and read by FreeImage whole or after our own reader refused them: gigabytes each.
        { "a GIF frame of 30,000 x 30,000 on a screen of 1 x 1", Person,
            pictures.Write("frame.gif", GifClaiming(1, 1, 30000, 30000)), "decoding it would take 900000000 bytes" },
        { "a BMP header of 18,900 x 18,900", Person, pictures.Write("header.bmp", BmpClaiming(18900, 18900, 24)),
            "it is not a picture the program reads." },
        { "a TIFF of 30,000 x 30,000 without its strip", Person,
            pictures.Write("strip.tif", TiffOfShortStrip(30000, 30000)),
            "it is not a picture the program reads (the TIFF library says: " },
        { "a 1-bit PNG of 30,000 x 30,000", Person, pictures.Write("blank.png", BlankPng(30000, 30000)), nullptr },
        { "a small PNG", Person, small, nullptr },
        { "a GIF screen of 65,535 x 65,535 pixels", Background, pictures.Write("huge.gif", GifClaiming(65535, 65535, 65535, 65535)),
            "it is a picture of 65535 x 65535 pixels" },
        { "a device without end as the background", Background, zeros, "it is not a regular file" },
        { "a FIFO as the background", Background, fifo, "it is not a regular file" },
        { "text named as a PNG", Background, pictures.Write("notes.png", "not a picture"),
            "it is not a picture the program reads" },
        { "a small PNG as the background", Background, small, nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.path == zeros && !bDevice)
            continue;
        TempFolder folder;
        std::filesystem::create_directory(folder.File("out"));
        const std::string database = folder.Write("person.ged", PersonGedcom(row.place == Person ? row.path : ""));
        std::string file = CommandFile("ANCESTOR", database, 1) + "[Ancestor]\ngenerations=1\n"
            + "[Box]\nWidth=150\nHeight=50\nPictureLocation=LEFT\n";
        if (row.place == Background)
            file += "[Background]\ntype=IMAGE\nimage=" + row.path + "\n";
        const CappedRun run(folder.Write("run.ini", file), folder.Path(), kMemoryMiB, kSeconds);
        EXPECT_EQ(run.code, 0) << run.told;
        ExpectWithinBounds(run);
        EXPECT_EQ(Outputs(folder).count("chart.KL2"), 1u);
        // A run tells its stages in some twenty lines; a library's thousands of warnings about a damaged
        // file are not passed on.
        EXPECT_LT(std::count(run.told.begin(), run.told.end(), '\n'), 30) << run.told;
        if (!row.why) {
            EXPECT_EQ(run.told.find("cannot be used"), std::string::npos) << run.told;
            EXPECT_EQ(run.told.find("could not be used"), std::string::npos) << run.told;
        } else if (row.place == Person) {
            EXPECT_NE(run.told.find("These pictures of the database could not be used; the chart is without them: "
                          + row.path + ": " + row.why),
                std::string::npos)
                << run.told;
        } else {
            EXPECT_NE(run.told.find("The background picture " + row.path + " ([Background] image) cannot be used: "
                          + row.why),
                std::string::npos)
                << run.told;
        }
    }
    if (!bDevice)
        GTEST_SKIP() << kNoDevices;
}

// A family of 2,000 children took 47 s and 1 GB, of 3,000 almost 8 minutes: taking the chart apart
// removed each link's thousands of index pieces one by one, and the family chart read every child's
// brothers and sisters again for each of them. Time and memory now follow the size of the chart.
TEST(Limits, LargeFamiliesTakeTimeAndMemoryInProportion)
{
    TempFolder data;
    struct Row {
        const char* type;
        int children;
    } rows[] = { { "DESCENDANT", 2000 }, { "FAMILY", 2000 }, { "DESCENDANT", 3000 }, { "FAMILY", 3000 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " of " + std::to_string(row.children) + " children");
        const std::string database
            = data.Write("family" + std::to_string(row.children) + ".ged", LargeFamilyGedcom(row.children));
        TempFolder folder;
        std::filesystem::create_directory(folder.File("out"));
        const std::string file = CommandFile(row.type, database, 1)
            + "[Descendant]\ngenerations=2\n[Family]\nAncestorGenerations=1\nDescendantGenerations=1\n"
              "[Box]\nWidth=150\nHeight=50\n";
        // The time is bounded in processor time: on a busy machine the run may wait far longer.
        const CappedRun run(folder.Write("run.ini", file), folder.Path(), 1024, 600);
        EXPECT_EQ(run.code, 0) << run.told;
        EXPECT_FALSE(run.timedOut) << "still running after 600 s";
        EXPECT_LT(run.cpuSeconds, 120);
        EXPECT_LT(run.peakMiB, 1024);
        const std::map<std::string, std::string> written = Outputs(folder);
        EXPECT_GT(written.count("chart.KL2") ? written.at("chart.KL2").size() : 0, size_t(row.children) * 100);
    }
}

namespace {

// A hidden run of the chart of the type writing only out/chart.KL2, every key of its own section, of
// [Box] and of [Title] at the largest value it takes, with a researcher box at the location and a
// background over the whole.
std::string WideChart(const std::string& type, const std::string& direction, const std::string& database,
    int startPerson, const std::string& researcher)
{
    std::string chartKeys;
    for (const char* key : { "generations", "AncestorGenerations", "DescendantGenerations", "MinRadialWidth",
             "StepWidth", "CurveGenHeightMultiplier1", "CurveGenHeightMultiplier2", "DegreesWide", "CurveGenerations",
             "LifeSpanLength" })
        chartKeys += std::string(key) + "=2147483647\n";
    for (const char* key : { "LeftGap", "TopGap", "BoxGap", "GenerationGap", "FamilyBoxGap", "SiblingConnectorLength",
             "LineWidth", "SiblingLineWidth", "SpouseLineWidth", "LocationX", "LocationY" })
        chartKeys += std::string(key) + "=100000\n";
    chartKeys += "Direction=" + direction + "\nProcessSibling=TRUE\nLifeSpan=TRUE\n";
    return CommandFile(type, database, startPerson) + Section(ChartType(type).section, chartKeys)
        + Section("Box",
            "Width=100000\nHeight=100000\nMinBoxHeight=100000\nFrameLocation=CENTER\nFrameWidth=900\n"
            "linewidth=100000\n")
        + Section("Title", "Text=A wide chart\nLocationX=100000\nLocationY=100000\n")
        + Section("Researcher", "Text1=Researched by hand\nlocation=" + researcher + "\n")
        + Section("Background", "type=COLOR\ncolor=255 255 224\n");
}

// An image map of the chart file: it opens it, to write the page, its picture and the chart again.
std::string ImageMapOf(const std::string& chartFile)
{
    return Section("CHART", "TYPE=IMAGEMAP\nHideWindows=TRUE\nOUTPUT=out/map\nOutPutNative=TRUE\n")
        + Section("IMAGEMAP", "FILETOUSE=" + chartFile + "\n");
}

// A row's start person for the blank form of its chart.
constexpr int kBlankForm = -1;

// Runs each job on a few threads at once: the whole runs of a table are independent, and most of
// their time is the sanitizer's.
void RunTogether(const std::vector<std::function<void()>>& jobs)
{
    std::atomic<size_t> next { 0 };
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            for (size_t job; (job = next++) < jobs.size();)
                jobs[job]();
        });
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace

// Each length of a command file is taken within ±100,000, but their sums over a row were not bounded:
// a couple with 3,000 children at the largest lengths made a chart file that the program then refused
// to open (its canvas reached to 599,906,069, beyond the 536,870,912 a chart file may reach). Every
// chart type in every direction, at the largest value each key takes, is written and opens again; with
// thousands of boxes in a row, every type (the directions taken in turn) is refused before anything is
// written, the reach named in one line, also when only the researcher box takes the chart there. (The
// layouts' sums past the int range, in every direction, are the LongRunLayout test's.)
TEST(Limits, WideChartsAreWrittenWithinReachOrRefusedBeforeAnythingIsWritten)
{
    TempFolder data;
    const std::string example = kExampleFamily;
    const std::string children = data.Write("children.ged", LargeFamilyGedcom(3000));
    const std::string justWithin = data.Write("within.ged", LargeFamilyGedcom(2684));
    const std::string pedigree = data.Write("pedigree.ged", PedigreeGedcom(2800));
    struct Row {
        std::string type, direction;
        const std::string& database;
        int startPerson; // 0: the example family's start person of the type, kBlankForm: person 0
        std::string researcher;
        bool written;
    };
    // The runs of thousands of boxes first: they take the longest, and the others fill that time.
    std::vector<Row> rows {
        // Boxes that end just within reach; the researcher box beside them takes the chart beyond.
        { "DESCENDANT", "DOWN", justWithin, 1, "LOWERLEFT", true },
        { "DESCENDANT", "DOWN", justWithin, 1, "UPPERRIGHT", false },
        // The ancestor chart's thousands stand beside the start person as brothers and sisters.
        { "ANCESTOR", "UP", children, 3, "UPPERRIGHT", false },
        { "ANCESTORCOMPRESSED", "RIGHT", pedigree, 1, "UPPERRIGHT", false },
        { "DESCENDANT", "LEFT", children, 1, "UPPERRIGHT", false },
        { "BRITDESCENDANT", "", children, 1, "UPPERRIGHT", false },
        { "WATERFALL", "DOWN", children, 1, "UPPERRIGHT", false },
        { "FAMILY", "RIGHT", children, 1, "UPPERRIGHT", false },
        { "HOURGLASS", "UP", children, 1, "UPPERRIGHT", false },
        { "BRITHOURGLASS", "", children, 1, "UPPERRIGHT", false },
        { "FANCHART", "", pedigree, 1, "UPPERLEFT", true },
        // Blank forms of as many generations as the key takes: billions of boxes, refused before any is made.
        { "ANCESTOR", "RIGHT", example, kBlankForm, "UPPERRIGHT", false },
        { "ANCESTOR", "DOWN", example, kBlankForm, "UPPERRIGHT", false },
        { "ANCESTORCOMPRESSED", "LEFT", example, kBlankForm, "UPPERRIGHT", false },
        { "ANCESTORCOMPRESSED", "UP", example, kBlankForm, "UPPERRIGHT", false },
        { "FANCHART", "", example, kBlankForm, "UPPERLEFT", true },
    };
    for (const char* direction : { "RIGHT", "LEFT", "DOWN", "UP" })
        for (const char* type : { "ANCESTOR", "ANCESTORCOMPRESSED", "DESCENDANT", "WATERFALL", "FAMILY", "HOURGLASS" })
            rows.push_back({ type, direction, example, 0, "UPPERRIGHT", true });
    for (const char* type : { "BRITDESCENDANT", "BRITHOURGLASS", "FANCHART" })
        rows.push_back({ type, "", example, 0, "LOWERRIGHT", true });

    struct Outcome {
        std::unique_ptr<CappedRun> run, map;
        std::map<std::string, std::string> outputs;
    };
    std::vector<TempFolder> folders(rows.size());
    std::vector<Outcome> outcomes(rows.size());
    std::vector<std::function<void()>> jobs;
    for (size_t i = 0; i < rows.size(); ++i)
        jobs.push_back([&, i] {
            const Row& row = rows[i];
            const TempFolder& folder = folders[i];
            std::filesystem::create_directory(folder.File("out"));
            if (!row.written)
                folder.Write("out/chart.KL2", "an earlier run's chart");
            const int start = row.startPerson == kBlankForm ? 0
                : row.startPerson                           ? row.startPerson
                                                            : ChartType(row.type).startPerson;
            const std::string file
                = folder.Write("run.ini", WideChart(row.type, row.direction, row.database, start, row.researcher));
            outcomes[i].run = std::make_unique<CappedRun>(file, folder.Path(), kMemoryMiB, kSeconds);
            outcomes[i].outputs = Outputs(folder);
            if (row.written && outcomes[i].run->code == 0)
                outcomes[i].map = std::make_unique<CappedRun>(
                    folder.Write("map.ini", ImageMapOf("out/chart.KL2")), folder.Path(), kMemoryMiB, kSeconds);
        });
    RunTogether(jobs);

    const std::regex refusal("kel: The chart would reach to (-?[0-9]+), beyond -?536870912, the farthest a chart "
                             "file holds: it was not built and no files were written.\n");
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const CappedRun& run = *outcomes[i].run;
        SCOPED_TRACE(row.type + " " + row.direction + " of " + row.database + " from " + std::to_string(row.startPerson)
            + ", researcher box " + row.researcher);
        ExpectWithinBounds(run);
        const std::map<std::string, std::string>& outputs = outcomes[i].outputs;
        if (row.written) {
            EXPECT_EQ(run.code, 0) << run.told;
            EXPECT_EQ(outputs.size(), 1u);
            ASSERT_TRUE(outcomes[i].map) << run.told;
            const CappedRun& map = *outcomes[i].map;
            ExpectWithinBounds(map);
            // The chart file opens again (one that does not ends the run with code 2); at these lengths
            // the page's picture is larger than a JPEG picture may be, and the page goes with it.
            EXPECT_EQ(map.code, 1) << map.told;
            EXPECT_NE(map.told.find("out/map.JPG; The picture would be "), std::string::npos) << map.told;
            EXPECT_FALSE(std::filesystem::exists(folders[i].File("out/map.htm"))) << map.told;
            continue;
        }
        EXPECT_EQ(run.code, 2) << run.told;
        std::smatch reach;
        ASSERT_TRUE(std::regex_search(run.told, reach, refusal)) << run.told;
        EXPECT_GT(std::llabs(std::stoll(reach[1])), 536870912LL);
        const std::map<std::string, std::string> left { { "chart.KL2", "an earlier run's chart" } };
        EXPECT_EQ(outputs, left);
    }
}

// A blank ancestor form (start person 0) doubles with each generation. At 31 generations it gathered
// 2^31 boxes until memory ran out, minutes later. Now a form that would reach beyond a chart file, or
// need more memory than there is (gaps that take back the boxes' heights keep it within reach), is
// refused at once; one of a few generations is built as before.
TEST(Limits, BlankFormsOfManyGenerationsAreRefusedBeforeTheirBoxesAreMade)
{
    struct Row {
        const char* type;
        int generations;
        const char* keys; // of the chart's section
        const char* told; // empty: built
    } rows[] = {
        { "ANCESTOR", 31, "BoxGap=10\n", "The chart would reach to [0-9]+, beyond 536870912, the farthest a chart file holds" },
        { "ANCESTORCOMPRESSED", 25, "BoxGap=10\n", "The chart would reach to [0-9]+, beyond 536870912" },
        { "ANCESTOR", 31, "BoxGap=-100000\n", "too large to build: there is not enough memory for it" },
        { "ANCESTORCOMPRESSED", 24, "Direction=DOWN\nBoxGap=-100000\n", "too large to build" },
        { "ANCESTOR", 4, "BoxGap=-100000\n", "" },
        { "ANCESTORCOMPRESSED", 4, "BoxGap=10\n", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " of " + std::to_string(row.generations) + " generations, " + row.keys);
        TempFolder folder;
        std::filesystem::create_directory(folder.File("out"));
        const std::string file = CommandFile(row.type, kExampleFamily, 0)
            + Section(ChartType(row.type).section, std::string(row.keys) + "generations=" + std::to_string(row.generations) + "\n")
            + Section("Box", "Width=150\nHeight=50\n");
        const CappedRun run(folder.Write("run.ini", file), folder.Path(), kMemoryMiB, kSeconds);
        ExpectWithinBounds(run);
        if (!*row.told) {
            EXPECT_EQ(run.code, 0) << run.told;
            EXPECT_EQ(Outputs(folder).size(), 1u);
            continue;
        }
        EXPECT_EQ(run.code, 2) << run.told;
        EXPECT_LT(run.cpuSeconds, 20);
        EXPECT_TRUE(std::regex_search(run.told, std::regex(std::string("kel: .*") + row.told + ".*\n"))) << run.told;
        EXPECT_NE(run.told.find("o files were written."), std::string::npos) << run.told;
        EXPECT_TRUE(Outputs(folder).empty());
    }
}
