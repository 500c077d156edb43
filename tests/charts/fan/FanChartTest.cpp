// The fan chart built into a model: its settings' ranges, the rings' cells, edges, arcs and arrows, the
// curved and straight texts and where they stand, the fitting of names, the smaller font of the outer
// rings, and the bound on the number of generations.
#include "charts/build/CChartBuilder.h"
#include "charts/components/CCurveText.h"
#include "charts/fan/FanChartSettings.h"
#include "charts/symbols/CSymbol.h"
#include "diagram/components/shapes/CODCurveComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "genealogy/CCommandParser.h"
#include "platform/gdi/CDC.h"
#include "tests/charts/build/PedigreeFixture.h"
#include "tests/support/TempFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Person n's parents are 2n and 2n + 1, for as many generations as asked.
std::string FullPedigree(int generations)
{
    std::ostringstream out;
    // A full tree of g generations has 2^g - 1 persons: 15 for 4, 8191 for 13.
    const int persons = (1 << generations) - 1;
    out << "0 HEAD\n1 CHAR UTF-8\n";
    for (int n = 1; n <= persons; ++n) {
        // Even numbers are the fathers and odd ones the mothers, which also makes the start person
        // a woman. NumberOf reads the number back out of the given name, so the two must change
        // together.
        out << "0 @I" << n << "@ INDI\n1 NAME Given" << n << " /Name" << n << "/\n1 SEX " << (n % 2 ? 'F' : 'M') << "\n";
        // This is the same bound as in the loop over families below, so a person refers to a
        // parents' family exactly when that record is written. With 15 persons these are 1 to 7.
        if (2 * n + 1 <= persons)
            out << "1 FAMC @F" << n << "@\n";
        // Family n is named after its child, so a parent's family is n / 2: persons 6 and 7 are
        // the couple of F3. Person 1 has no child.
        if (n > 1)
            out << "1 FAMS @F" << n / 2 << "@\n";
    }
    for (int n = 1; 2 * n + 1 <= persons; ++n)
        out << "0 @F" << n << "@ FAM\n1 HUSB @I" << 2 * n << "@\n1 WIFE @I" << 2 * n + 1 << "@\n1 CHIL @I" << n << "@\n";
    out << "0 TRLR\n";
    return out.str();
}

// The children of one chart symbol sorted by kind. The pointers are borrowed from the model, which
// has to outlive them.
struct Parts {
    CSymbol* chart = nullptr;
    std::vector<CODLineComponent*> lines;
    std::vector<CODCurveComponent*> arcs;
    std::vector<CSymbol*> arrows;
    std::vector<CCurveText*> curved;
    std::vector<CODTextComponent*> straight; // texts that are not curved
};

Parts Collect(CODModel& model)
{
    Parts parts;
    // With no chart or more than one, the parts come back empty with a null chart, which is why
    // tests check the chart before using the rest.
    if (model.GetChildren()->GetSize() != 1)
        return parts;
    parts.chart = dynamic_cast<CSymbol*>(model.GetChildren()->GetAt(0));
    for (int i = 0; parts.chart && i < parts.chart->GetChildCount(); ++i) {
        CODComponent* p = parts.chart->GetChild(i);
        // Curved texts are tested before texts in general, so that one cannot land among the
        // straight ones. A child of none of these kinds is left out without notice.
        if (auto* curve = dynamic_cast<CCurveText*>(p))
            parts.curved.push_back(curve);
        else if (auto* text = dynamic_cast<CODTextComponent*>(p))
            parts.straight.push_back(text);
        else if (auto* line = dynamic_cast<CODLineComponent*>(p))
            parts.lines.push_back(line);
        else if (auto* arc = dynamic_cast<CODCurveComponent*>(p))
            parts.arcs.push_back(arc);
        else if (auto* arrow = dynamic_cast<CSymbol*>(p))
            parts.arrows.push_back(arrow);
    }
    return parts;
}

// Supplies a device context, a model with its builder, and a folder for generated files. The
// shared model suits tests that build one chart; those looping over cases make their own model,
// since Collect accepts a single chart.
class FanChart : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no chart is built without a device
    // context.
    void SetUp() override { ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr)); }

    Parts Build(CCommandParser& parser)
    {
        // An ASSERT cannot stand in a function that returns a value. After a failure the caller
        // gets whatever Collect finds, normally parts with a null chart.
        EXPECT_NE(m_builder.BuildFanChart(parser, &m_dc), nullptr);
        return Collect(m_model);
    }
    // A generated full pedigree of the given depth, with the [FanChart] keys.
    CCommandParser& Generated(int depth, const std::string& keys)
    {
        // The files keep the same names from call to call, so a later call replaces the earlier
        // ones.
        const std::string file = m_folder.Write("pedigree.ged", FullPedigree(depth));
        // The parser of the call before is destroyed here, so a reference returned earlier must
        // not be used again. The keys come last and may open further sections.
        m_parser = std::make_unique<CCommandParser>(
            m_folder.Write("fan.klc", "[database]\nfile=" + file + "\nstartperson=1\n[FanChart]\n" + keys + "\n").c_str());
        return *m_parser;
    }

    CDC m_dc;
    CODModel m_model;
    // Takes the model's address, so it is declared after the model and destroyed before it.
    CChartBuilder m_builder { &m_model };
    TempFolder m_folder;
    std::unique_ptr<CCommandParser> m_parser;
};

// Ends in a line break so that further keys can be appended directly.
const std::string kLook = "Font=Arial\nFontSize=10\nFontColor=0 0 0\nlinecolor=0 0 0\nlinewidth=1\n";

// The ahnentafel number of a text made from the generated pedigree ("Given12 Name12" is 12).
int NumberOf(CODTextComponent* text)
{
    // The name is used and not the displayed text, because fitting may shorten the latter.
    CString name = text->GetName();
    // Skips the five letters of "Given"; atoi then stops at the space, so "Given12 Name12" gives
    // 12.
    return std::atoi(name.GetString() + 5);
}

// The generation is the number of binary digits: 1 gives 1, 2 and 3 give 2, and 12 (1100) gives 4.
// The number must not be 0, for which the builtin is undefined.
int GenerationOf(int number) { return 32 - __builtin_clz(unsigned(number)); }

int FontSizeOf(CODComponent* text)
{
    // -1 tells a text without a font property apart from one of a wrong size.
    auto* font = dynamic_cast<CODFontProperties*>(text->FindProperty(OD_PROP_FONT));
    return font ? font->GetPointSize() : -1;
}

} // namespace

TEST(FanChartSettings, KeysAreBroughtIntoTheirRanges)
{
    struct Case {
        const char* name;
        std::string keys;
        // A pointer to the member, so one loop can check a different setting in each row.
        int FanChartSettings::*field;
        int expected;
    };
    // Values out of range are handled in two ways. Some move to the nearest bound, as 400 degrees
    // to 360; others fall back to a default, as a centre multiplier of 3 becomes 9 although 4 is
    // allowed. The start angle wraps instead: -2000000000 leaves -200 after whole turns, and one
    // more turn makes 160.
    const Case cases[] = {
        { "narrow fan widens to five", "DegreesWide=7", &FanChartSettings::degreesWide, 5 },
        { "ten stays", "DegreesWide=10", &FanChartSettings::degreesWide, 10 },
        { "above a circle", "DegreesWide=400", &FanChartSettings::degreesWide, 360 },
        { "missing width", "", &FanChartSettings::degreesWide, 5 },
        { "negative start", "startangle=-90", &FanChartSettings::startAngle, 270 },
        { "whole turns dropped", "startangle=-2000000000", &FanChartSettings::startAngle, 160 },
        { "start past a turn", "startangle=450", &FanChartSettings::startAngle, 90 },
        { "curved rings at most six", "CurveGenerations=9", &FanChartSettings::curveGenerations, 6 },
        { "forty generations", "generations=40", &FanChartSettings::generations, 12 },
        { "no generations", "generations=0", &FanChartSettings::generations, 1 },
        { "least radial width", "MinRadialWidth=0", &FanChartSettings::minRadialWidth, 1 },
        { "huge radial width", "MinRadialWidth=2000000000", &FanChartSettings::minRadialWidth,
            FanChartSettings::kMaxRingWidth },
        { "step width 0", "StepWidth=0", &FanChartSettings::stepWidth, 30 },
        { "centre multiplier below 4", "CurveGenHeightMultiplier1=3", &FanChartSettings::centreMultiplier, 9 },
        { "centre multiplier 4", "CurveGenHeightMultiplier1=4", &FanChartSettings::centreMultiplier, 4 },
        { "ring multiplier below 3", "CurveGenHeightMultiplier2=2", &FanChartSettings::curveMultiplier, 9 },
        { "ring multiplier 3", "CurveGenHeightMultiplier2=3", &FanChartSettings::curveMultiplier, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PedigreeFixture fixture(1, "[FanChart]\n" + c.keys);
        EXPECT_EQ(FanChartSettings::Read(fixture.Parser()).*c.field, c.expected);
    }
    // Both words stand in one key, so finding the first must not end the search for the second.
    PedigreeFixture bold(1, "[FanChart]\nFontAttribute=bold italic\n");
    EXPECT_TRUE(FanChartSettings::Read(bold.Parser()).bold);
    EXPECT_TRUE(FanChartSettings::Read(bold.Parser()).italic);
}

// Rings of 2, 4 and 8 cells: each ring has an edge at every cell boundary (the start one twice on a
// full circle), one arc inside it, and one rim outside the last.
TEST_F(FanChart, RingsHaveAnEdgePerCellBoundaryAndAnArcEach)
{
    struct Case {
        int degrees;
        // At 180 degrees the centre cell has 2 edges and the rings of 2, 4 and 8 cells have 3, 5
        // and 9, together 19. On a full circle the centre has no edges, which leaves 17.
        size_t lines;
    };
    for (const Case& c : { Case { 180, 2 + 3 + 5 + 9 }, Case { 360, 3 + 5 + 9 } }) {
        SCOPED_TRACE(c.degrees);
        CODModel model;
        CChartBuilder builder(&model);
        CCommandParser& parser = Generated(4, kLook + "generations=4\nCurveGenerations=2\nDegreesWide=" + std::to_string(c.degrees));
        ASSERT_NE(builder.BuildFanChart(parser, &m_dc), nullptr);
        Parts parts = Collect(model);
        ASSERT_NE(parts.chart, nullptr);
        EXPECT_EQ(parts.chart->GetType(), "Fan Chart");
        EXPECT_EQ(parts.lines.size(), c.lines);
        // Three rings with an arc inside each, and the rim.
        EXPECT_EQ(parts.arcs.size(), 4u);
        EXPECT_EQ(parts.curved.size(), 3u) << "the centre and the parents";
        // Rings three and four hold 4 and 8 persons; the centre and the two parents are curved.
        EXPECT_EQ(parts.straight.size(), 12u) << "grandparents and great-grandparents";
        EXPECT_TRUE(parts.arrows.empty());
    }
}

// On a full circle the chart's centre is the middle of its bounds. Every person's text stands in the
// cell of its ahnentafel number: cell c of ring K spans the angles from S + (c - 2^(K-1)) * W / 2^(K-1).
TEST_F(FanChart, EveryStraightTextStandsInTheCellOfItsNumber)
{
    CCommandParser& parser = Generated(5, kLook + "generations=5\nCurveGenerations=1\nDegreesWide=360\nstartangle=30\n"
                                                  "LocationX=100\nLocationY=50\nMinRadialWidth=40\n");
    Parts parts = Build(parser);
    ASSERT_NE(parts.chart, nullptr);
    const CRect bounds = parts.chart->GetBounds();
    EXPECT_EQ(bounds.left, 100);
    EXPECT_EQ(bounds.top, 50);
    const double cx = (bounds.left + bounds.right) / 2.0, cy = (bounds.top + bounds.bottom) / 2.0;
    // Five generations are 31 persons, and the centre's text is the one that is curved.
    ASSERT_EQ(parts.straight.size(), 30u);
    for (CODTextComponent* text : parts.straight) {
        // N is both the number of cells in the ring and the number of its first person, so n - N
        // counts cells from the start. Person 12 is in ring 4, where N is 8, and so in cell 4.
        const int n = NumberOf(text), K = GenerationOf(n), N = 1 << (K - 1);
        SCOPED_TRACE(n);
        float x, y;
        text->GetBoundsHandleF(8, &x, &y);
        // Fan angles start left of the centre and grow clockwise on the screen.
        double along = std::atan2(cy - y, cx - x) * 180 / kPi;
        // For person 12 the cell runs from 30 + 360 * 4 / 8 = 210 to 255 degrees.
        const double cellStart = 30 + 360.0 * (n - N) / N, cellEnd = cellStart + 360.0 / N;
        // atan2 answers between -180 and 180, while cells reach up to 390. Whole turns are added
        // until the angle is comparable: -130 becomes 230. The margin of one degree lets a text
        // just short of its cell fail at the lower bound instead of being carried a full turn on.
        while (along < cellStart - 1)
            along += 360;
        EXPECT_GT(along, cellStart);
        EXPECT_LT(along, cellEnd);
    }
}

TEST_F(FanChart, ArrowsStandBetweenTheTwoParentsOfEachPerson)
{
    CCommandParser& parser = Generated(4, kLook + "generations=4\nDegreesWide=180\nArrows=TRUE\n");
    Parts parts = Build(parser);
    // One arrow for each person whose parents are drawn, so the eight of the outermost ring have
    // none.
    EXPECT_EQ(parts.arrows.size(), 1u + 2u + 4u);
    for (CSymbol* arrow : parts.arrows)
        EXPECT_EQ(arrow->GetName(), "Arrow");
}

TEST_F(FanChart, CurvedTextsUpToCurveGenerationsAndStraightBeyond)
{
    struct Case {
        const char* keys;
        size_t curved;
    };
    // The first k generations hold 2^k - 1 persons: none for 0, 3 for 2. Asking for 9 gives 63,
    // the count for 6, the most curved rings allowed.
    const Case cases[] = { { "CurveGenerations=0", 0 }, { "CurveGenerations=2", 3 }, { "CurveGenerations=9", 63 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        CODModel model;
        CChartBuilder builder(&model);
        CCommandParser& parser = Generated(7, kLook + "generations=7\nDegreesWide=360\n" + c.keys);
        ASSERT_NE(builder.BuildFanChart(parser, &m_dc), nullptr);
        Parts parts = Collect(model);
        EXPECT_EQ(parts.curved.size(), c.curved);
        // All 2^7 - 1 persons appear whatever the setting, so a text leaving one kind has to turn
        // up in the other.
        EXPECT_EQ(parts.curved.size() + parts.straight.size(), 127u);
    }
}

// A name that does not fit its cell is shortened by the database's length limit until it does; a cell
// wide enough keeps the whole name.
TEST_F(FanChart, CurvedNamesAreShortenedToFitTheirCells)
{
    struct Case {
        int degrees;
        bool shortened;
    };
    // The four grandparents have 90 degrees each on the full circle but 10 each in the fan of 40,
    // with the same font size.
    for (const Case& c : { Case { 360, false }, Case { 40, true } }) {
        SCOPED_TRACE(c.degrees);
        CODModel model;
        CChartBuilder builder(&model);
        CCommandParser& parser = Generated(3,
            kLook + "generations=3\nCurveGenerations=3\nFontSize=12\nDegreesWide=" + std::to_string(c.degrees));
        ASSERT_NE(builder.BuildFanChart(parser, &m_dc), nullptr);
        Parts parts = Collect(model);
        ASSERT_EQ(parts.curved.size(), 7u);
        for (CCurveText* text : parts.curved) {
            SCOPED_TRACE(text->GetName().GetString());
            if (!c.shortened) {
                EXPECT_EQ(text->GetText(), text->GetName());
                continue;
            }
            // The component's name keeps the full form, so it serves as the measure for the
            // shortened text.
            EXPECT_LT(text->GetText().GetLength(), text->GetName().GetLength());
            EXPECT_NE(text->GetText().Find('.'), -1) << "the given name cut to its initial";
        }
    }
}

TEST_F(FanChart, OuterRingsGetASmallerFontThatNeverDropsBelowFour)
{
    struct Case {
        const char* name;
        int degrees, size;
        int expected[10]; // by generation
    };
    // Cells of a full circle are twice as wide as those of a half circle, so generation 8 keeps
    // size 12 there and drops to 10 here. In generation 10 of the half circle, size 12 loses 5;
    // the same loss would take 8 down to 3, and 4 is expected.
    const Case cases[] = {
        { "half circle", 180, 12, { 12, 12, 12, 12, 12, 12, 12, 10, 10, 7 } },
        { "full circle", 360, 12, { 12, 12, 12, 12, 12, 12, 12, 12, 12, 9 } },
        { "small font", 180, 8, { 8, 8, 8, 8, 8, 8, 8, 6, 6, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CODModel model;
        CChartBuilder builder(&model);
        CCommandParser& parser = Generated(10, "Font=Arial\nFontSize=" + std::to_string(c.size)
                + "\ngenerations=10\nCurveGenerations=0\nDegreesWide=" + std::to_string(c.degrees));
        ASSERT_NE(builder.BuildFanChart(parser, &m_dc), nullptr);
        Parts parts = Collect(model);
        ASSERT_EQ(parts.straight.size(), 1023u);
        // Indexed by generation from 1 to 10, so element 0 stays unused.
        int seen[11] = {};
        for (CODTextComponent* text : parts.straight) {
            const int K = GenerationOf(NumberOf(text));
            // The first text met in a generation stands for its whole ring, which keeps 1023 texts
            // to ten comparisons.
            if (seen[K]++ == 0) {
                EXPECT_EQ(FontSizeOf(text), c.expected[K - 1]) << "generation " << K;
            }
        }
    }
}

// A command file asking for more generations than can be drawn gets a chart of the most there can be:
// rings of up to 2048 cells, built in moments.
TEST_F(FanChart, GenerationsBeyondWhatCanBeDrawnAreClamped)
{
    // The pedigree is one generation deeper than the limit of 12, so the limit and not a lack of
    // persons ends the chart. Drawing 13 would give 8191 texts in place of 4095.
    CCommandParser& parser = Generated(13, kLook + "generations=40\nDegreesWide=360\nCurveGenerations=2\n");
    Parts parts = Build(parser);
    ASSERT_NE(parts.chart, nullptr);
    EXPECT_EQ(parts.arcs.size(), 12u) << "eleven rings and the rim";
    EXPECT_EQ(parts.curved.size() + parts.straight.size(), 4095u);
}

// The centre cell alone: its name, the two edges of the fan and the rim.
TEST_F(FanChart, OneGenerationIsTheCentreCellWithItsRim)
{
    // A quarter fan is open, so the centre cell has its two edges; a full circle would show none.
    PedigreeFixture fixture(1, "[FanChart]\n" + kLook + "generations=1\nDegreesWide=90\nCurveGenerations=1\n");
    Parts parts = Build(fixture.Parser());
    ASSERT_NE(parts.chart, nullptr);
    EXPECT_EQ(parts.lines.size(), 2u);
    // Stops the test before the first element is read from an empty list.
    ASSERT_EQ(parts.arcs.size(), 1u);
    EXPECT_GE(parts.arcs[0]->GetSegmentCount(), 24);
    ASSERT_EQ(parts.curved.size(), 1u);
    EXPECT_EQ(parts.curved[0]->GetText(), "Adam Root");
}

TEST_F(FanChart, NothingIsBuiltWhenTheDatabaseCannotBeOpened)
{
    // No file is written under this path, and the parser is made directly because Generated would
    // write a pedigree.
    const std::string file = m_folder.File("missing.ged");
    CCommandParser parser(m_folder.Write("fan.klc", "[database]\nfile=" + file + "\nstartperson=1\n[FanChart]\ngenerations=3\n").c_str());
    EXPECT_EQ(m_builder.BuildFanChart(parser, &m_dc), nullptr);
    // A failed build must not leave an empty chart symbol behind in the model.
    EXPECT_EQ(m_model.GetChildren()->GetSize(), 0);
}
