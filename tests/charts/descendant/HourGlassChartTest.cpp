// The hourglass charts: an ancestor half and a descendant half built into one model from a small
// family, joined in the start person; the halves' settings written into the command file, and a file
// that cannot be written.
#include "charts/build/CChartBuilder.h"
#include "tests/charts/build/BuiltChart.h"
#include "tests/charts/build/PedigreeFixture.h"
#include "tests/charts/descendant/DescendantFamily.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Carl (4): parents Adam and Beth on one side, partner Gwen, son Hans and Hans's wife on the other.
std::string Sections(const char* section, const std::string& keys)
{
    // The [Ancestor] section is there before the chart is built: its Direction=LEFT has to be
    // replaced by the build, while Note=kept has to survive it.
    return std::string("; the chart's own settings\n[") + section
        + "]\nLeftGap=10\nTopGap=20\nBoxGap=10\nGenerationGap=30\nlinecolor=0 0 0\nlinewidth=1\nLinesStyle=2\n" + keys
        + "\n[Ancestor]\nDirection=LEFT\nNote=kept\n[Box]\nWidth=150\nHeight=40\nFrameLocation=NONE\n";
}

// Builds one hourglass chart on construction and keeps the command file's text from before the
// build, since building writes the halves' settings into that same file.
struct HourGlass {
    PedigreeFixture fixture;
    CODModel model;
    CChartBuilder builder { &model };
    Built built;
    std::string before;

    HourGlass(int start, const char* section, const std::string& keys, bool readOnly = false)
        : fixture(start, Sections(section, keys), "", kDescendantFamily)
    {
        // This has to come before the build, or the tests would compare the changed file with
        // itself.
        before = TempFolder::Read(fixture.CommandFile());
        // Mode 0444 takes away writing but not reading, so the settings can still be read and the
        // build gets as far as writing. It does not stop a process running as root.
        if (readOnly)
            chmod(fixture.CommandFile().c_str(), 0444);
        if (std::string(section) == "HourGlass")
            builder.BuildHourGlassChart(fixture.Parser());
        else
            builder.BuildBritHourGlassChart(fixture.Parser());
        built = Collect(model);
    }
    // The group of the start person's two boxes, or null.
    CODComponent* StartGroup() const
    {
        // The group is known only by its two children, and the first such component is taken.
        for (CODComponent* other : built.others)
            if (other->GetChildCount() == 2)
                return other;
        return nullptr;
    }
};

std::vector<std::string> Lines(const std::string& text)
{
    // A newline at the end of the text adds no empty line, but empty lines in between are kept, so
    // the sections' spacing is compared too.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(HourGlassChart, HalvesMeetInTheStartPersonOnTheirSides)
{
    // An empty direction puts the ancestors below the start person. The drop-line chart keeps them
    // above even when RIGHT is asked for.
    struct Row {
        const char* section;
        const char* direction;
        int dx, dy; // the sign of the ancestors' offset from the start person
    } rows[] = { { "HourGlass", "up", 0, -1 }, { "HourGlass", "", 0, 1 }, { "HourGlass", "LEFT", -1, 0 },
        { "HourGlass", "right", 1, 0 }, { "BritHourGlass", "RIGHT", 0, -1 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.section) + " " + row.direction);
        HourGlass chart(4, row.section,
            std::string("AncestorGenerations=2\nDescendantGenerations=2\nDirection=") + row.direction);
        CODComponent* group = chart.StartGroup();
        ASSERT_NE(group, nullptr);
        // Each half brings its own box for Carl, so the group holds two boxes of the same person.
        auto* first = dynamic_cast<CIndiBox*>(group->GetChild(0));
        auto* second = dynamic_cast<CIndiBox*>(group->GetChild(1));
        ASSERT_TRUE(first && second);
        EXPECT_EQ(PersonOf(first), 4);
        EXPECT_EQ(PersonOf(second), 4);
        EXPECT_EQ(first->GetBounds().TopLeft(), second->GetBounds().TopLeft()) << "one over the other";
        // The start person's two boxes sit inside the group and are not among these five.
        EXPECT_EQ(chart.built.boxes.size(), 5u) << "Adam, Beth, Gwen, Hans and Hans's wife Ida besides";

        const CRect start = group->GetBounds(), adam = BoxOfPerson(chart.built, 1)->GetBounds(),
                    hans = BoxOfPerson(chart.built, 9)->GetBounds();
        // The descendants must always lie on the side opposite the ancestors. The start box's
        // edges are the limits, and touching them is allowed.
        if (row.dy < 0) {
            EXPECT_LE(adam.bottom, start.top);
            EXPECT_GE(hans.top, start.bottom);
        } else if (row.dy > 0) {
            EXPECT_GE(adam.top, start.bottom);
            EXPECT_LE(hans.bottom, start.top);
        } else if (row.dx < 0) {
            EXPECT_LE(adam.right, start.left);
            EXPECT_GE(hans.left, start.right);
        } else {
            EXPECT_GE(adam.left, start.right);
            EXPECT_LE(hans.right, start.left);
        }
        // The gaps hold for the joined chart as a whole, whichever half reaches furthest left or
        // up.
        EXPECT_EQ(CChartBuilder::GetLeastLeft(chart.model.GetChildren()), 10);
        EXPECT_EQ(CChartBuilder::GetLeastTop(chart.model.GetChildren()), 20);
    }
}

TEST(HourGlassChart, WritesOnlyTheHalvesKeys)
{
    // AncestorGenerations is left out on purpose here, and the direction and font attribute are
    // given in mixed or lower case to show what gets written.
    HourGlass chart(4, "HourGlass", "DescendantGenerations=2\nDirection=Up\nDefFontAttribute=bold");
    ASSERT_NE(chart.StartGroup(), nullptr);
    CCommandParser& parser = chart.fixture.Parser();
    EXPECT_EQ(parser.ReadInt("Ancestor", "Generations"), 1) << "a missing count is raised to 1";
    EXPECT_EQ(parser.ReadInt("Descendant", "generations"), 2);
    // "Up" is written in capitals over the old LEFT, and the descendant half gets the opposite
    // direction.
    EXPECT_EQ(parser.ReadString("Ancestor", "Direction"), "UP");
    EXPECT_EQ(parser.ReadString("Descendant", "Direction"), "DOWN");
    // One LinesStyle=2 of the chart ends up under two key names, LinesStyle for the ancestors and
    // LineStyle for the descendants.
    EXPECT_EQ(parser.ReadInt("Ancestor", "LinesStyle"), 2);
    EXPECT_EQ(parser.ReadInt("Descendant", "LineStyle"), 2);
    EXPECT_EQ(parser.ReadString("Descendant", "DefFontAttribute"), "BOLD");
    // The settings passed in name no font size, so 8 is a default.
    EXPECT_EQ(parser.ReadInt("Ancestor", "DefFontSize"), 8);
    EXPECT_GT(parser.ReadInt("Descendant", "TopGap"), 20) << "below the ancestor half's start box";

    // Every other line stays as it was, in its order.
    std::vector<std::string> after = Lines(TempFolder::Read(chart.fixture.CommandFile()));
    // The position only moves forward, so the old lines must turn up in their old order, while
    // lines added between them are passed over.
    size_t at = 0;
    for (const std::string& line : Lines(chart.before)) {
        // This is the [Ancestor] line that the build replaces with UP, so it is not expected to
        // survive. The chart's own line reads Direction=Up and is still checked.
        if (line == "Direction=LEFT")
            continue;
        while (at < after.size() && after[at] != line)
            ++at;
        EXPECT_LT(at, after.size()) << line;
    }
}

TEST(HourGlassChart, NothingIsBuiltWhenTheFileOrTheDatabaseFails)
{
    struct Row {
        const char* name;
        int start;
        bool readOnly;
        bool message; // of the chart's own
    } rows[] = { { "a command file that cannot be written", 4, true, true },
        { "a start person the database does not hold", 77, false, false } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const char* section : { "HourGlass", "BritHourGlass" }) {
            // Capturing must start before the chart is made, because the build and its messages
            // happen in the HourGlass constructor.
            MessageCapture messages;
            HourGlass chart(row.start, section, "AncestorGenerations=2\nDescendantGenerations=2", row.readOnly);
            EXPECT_EQ(chart.model.GetChildCount(), 0);
            // The file stays the same in both rows, so an unknown start person must not leave the
            // halves' keys behind.
            EXPECT_EQ(TempFolder::Read(chart.fixture.CommandFile()), chart.before);
            // Stops here when there is no message, since back() on an empty list is undefined.
            ASSERT_FALSE(messages.Texts().empty());
            EXPECT_EQ(messages.Texts().back().Find("could not be written") >= 0, row.message);
        }
    }
}
