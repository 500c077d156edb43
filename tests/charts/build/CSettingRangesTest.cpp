// The lengths of a command file against their ranges: the ends of each range, the keys each chart type
// reads (and only those), and the message that names the first length out of range.
#include "charts/build/CSettingRanges.h"
#include "genealogy/CCommandParser.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

// Writes each row's text to a command file, runs the check for the row's chart type and compares
// the start of the refusal. Rows sit on either side of a limit: 100000 passes and 100001 is
// refused for a length, 900 and 901 for a frame width, 29 and 999999999999 for a date format.
TEST(SettingRanges, EachChartTypeIsCheckedOnTheLengthsItReads)
{
    struct Row {
        const char* name;
        // Picks the sections that are read. HOURGLASS also reads [Descendant] and BRITHOURGLASS
        // reads [BritDescendant], while ANCESTOR passes over a bad length in [Family].
        const char* type;
        // Some values exceed an int, and the refusal has to quote them digit for digit:
        // 12345678901234 must come back whole, without the blanks written around it. An empty
        // value or a word such as tall is not refused.
        const char* file;
        // May stop short of the whole message, since only the start is compared.
        const char* refusal; // "" when every length is in range
    } rows[] = {
        { "the ends of a length's range", "ANCESTOR",
            "[Ancestor]\nLeftGap=100000\nTopGap=-100000\n[Box]\nWidth=100000\nHeight=-100000\n", "" },
        { "one past the end", "ANCESTOR", "[Ancestor]\nBoxGap=100001\n",
            "[Ancestor] BoxGap=100001 is out of range: a length in a command file lies between -100000 and 100000." },
        { "one past the other end", "DESCENDANT", "[Descendant]\nGenerationGap=-100001\n",
            "[Descendant] GenerationGap=-100001 is out of range: a length in a command file lies between -100000 and "
            "100000." },
        { "a number beyond the int range, as written", "WATERFALL", "[Waterfall]\nTopGap= 12345678901234 \n",
            "[Waterfall] TopGap=12345678901234 is out of range: a length in a command file lies between -100000 and "
            "100000." },
        { "the first key out of range is named", "FAMILY",
            "[Family]\nSiblingConnectorLength=200000\n[Box]\nMinBoxHeight=300000\n",
            "[Family] SiblingConnectorLength=200000 is out of range" },
        { "another chart's section is not read", "ANCESTOR", "[Family]\nLeftGap=2147483647\n", "" },
        { "the hourglass halves are read", "HOURGLASS", "[Descendant]\nBoxGap=2147483647\n",
            "[Descendant] BoxGap=2147483647 is out of range" },
        { "the British halves", "BRITHOURGLASS", "[BritDescendant]\nSpouseLineWidth=-2147483648\n",
            "[BritDescendant] SpouseLineWidth=-2147483648 is out of range" },
        { "the fan chart's place", "FANCHART", "[FanChart]\nLocationY=100001\n", "[FanChart] LocationY=100001" },
        { "the title's place", "ANCESTORCOMPRESSED", "[Title]\nLocationX=-2147483648\n",
            "[Title] LocationX=-2147483648 is out of range" },
        { "the box's picture and line", "WATERFALL", "[Box]\nPictureHeight=1000000\n", "[Box] PictureHeight=1000000" },
        { "a frame width of the dialog's range", "ANCESTOR", "[Box]\nFrameWidth=900\n", "" },
        { "a frame width beyond it", "ANCESTOR", "[Box]\nFrameWidth=901\n",
            "[Box] FrameWidth=901 is out of range: a frame width in a command file lies between 0 and 900." },
        { "a frame width below it", "ANCESTOR", "[Box]\nFrameWidth=-1\n", "[Box] FrameWidth=-1 is out of range" },
        { "accent frames unused", "DESCENDANT", "[database]\nAcFrameWidthD=100000\n", "" },
        { "accent frames used", "DESCENDANT", "[database]\nUseAccentColors=TRUE\nAcFrameWidth101=901\n",
            "[database] AcFrameWidth101=901 is out of range: a frame width" },
        { "empty and wordy values read as no number", "ANCESTOR", "[Box]\nWidth=\nHeight=tall\n", "" },
        { "the date formats there are", "FANCHART", "[database]\nDateFormat=0\n", "" },
        { "the last date format", "WATERFALL", "[database]\nDateFormat=29\n", "" },
        { "a date format beyond them", "FAMILY", "[database]\nDateFormat=999999999999\n",
            "[database] DateFormat=999999999999 is out of range: a date format in a command file lies between 0 and "
            "29." },
        { "a date format below them", "DESCENDANT", "[database]\nDateFormat=-1\n", "[database] DateFormat=-1 is out" },
        { "a type without a builder reads no chart section", "IMAGEMAP", "[Ancestor]\nLeftGap=2147483647\n", "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the parser, so the folder with the command file is destroyed after it.
        TempFolder folder;
        CCommandParser parser(folder.Write("run.ini", row.file).c_str());
        // The text is copied within the statement, because the pointer from GetString belongs to
        // an object that may end with it.
        const std::string refusal = CSettingRanges::Check(parser, row.type).GetString();
        // The empty case needs its own branch: rfind of an empty text at 0 finds it in whatever
        // string is given, so the prefix check below would accept a refusal where none is
        // expected.
        if (*row.refusal == '\0')
            EXPECT_EQ(refusal, "");
        else
            EXPECT_EQ(refusal.rfind(row.refusal, 0), 0u) << refusal;
    }
}
