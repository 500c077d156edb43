// Text components: layout style, line breaking (measured with a fixed-width font), extents, fitting the
// box, and drawing wrapped, aligned, rotated and mirrored text.
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/components/text/CODLineBreakSet.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CException.h"
#include "platform/gdi/CFont.h"
#include "tests/diagram/geometry/GeometryPrinters.h"
#include "tests/support/CRecordingDC.h"
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<int, int>>; // (start, length)

// A text component in Liberation Mono 10 pt, multiline as asked.
struct TextBox : CODTextComponent {
    // The font and both flags are set before the text and the box, so everything is in place when
    // the component is created. The box is 400 by 200 at the origin, which the alignment and
    // rotation tests rely on in their numbers.
    explicit TextBox(const char* text, bool multiline = true, bool wordbreak = false)
    {
        CODFontProperties font;
        font.SetFaceName("Liberation Mono");
        font.SetPointSize(10);
        SetProperty(&font);
        SetIntValue(OD_PROP_MULTILINE, multiline);
        SetIntValue(OD_PROP_WORDBREAK, wordbreak);
        SetText(text);
        CreateInRect(CRect(0, 0, 400, 200), nullptr);
    }
};

// The tests measure and draw on this one device context. Expected positions are computed from
// widths and metrics measured here, so they hold for whatever sizes the font gets on the machine.
struct TextTest : testing::Test {
    CRecordingDC dc;

    // The width of the text in the test font.
    int Width(const char* text)
    {
        // The empty probe only supplies the font property, so that the measured font is made the
        // same way as the one of the boxes under test.
        TextBox probe("");
        std::unique_ptr<CFont> font(
            dynamic_cast<CODFontProperties*>(probe.FindProperty(OD_PROP_FONT))->CreateFont(&dc));
        CFont* old = dc.SelectObject(font.get());
        SIZE size {};
        dc.GetTextExtentPoint32(text, int(std::strlen(text)), &size);
        // The old font goes back before the unique_ptr deletes the new one at the end of the
        // function; a font must not be deleted while it is selected.
        dc.SelectObject(old);
        return size.cx;
    }

    // Gives the box a room (the width left for a line) of exactly nRoom units.
    void SetRoom(TextBox& box, int nRoom)
    {
        CRect margins;
        CSize border;
        box.GetTextMargins(margins, &dc);
        box.GetBorderSize(border, &dc);
        // Each side takes at least one unit, even with no border, and an odd border gives its
        // larger half to the right: a width of 3 splits into 1 and 2. The alignment test computes
        // its edges in the same way.
        int left = std::max<int>(1, border.cx / 2) + margins.left;
        int right = std::max<int>(1, border.cx - border.cx / 2) + margins.right;
        // The layout counts one unit more than the distance between the insets, hence the -1. With
        // insets of 3 on both sides, a room of 50 needs a box 55 wide, whose insets leave 49.
        box.SetUprightBox(CRect(0, 0, nRoom - 1 + left + right, 200));
        box.UpdateRegion(FALSE);
    }

    // The metrics of the box's own font, for line heights and base lines. The font is selected
    // only while they are read.
    TEXTMETRIC Metrics(TextBox& box)
    {
        std::unique_ptr<CFont> font(dynamic_cast<CODFontProperties*>(box.FindProperty(OD_PROP_FONT))->CreateFont(&dc));
        CFont* old = dc.SelectObject(font.get());
        TEXTMETRIC tm {};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(old);
        return tm;
    }

    // Runs the line breaking alone, without drawing. The font must be selected first, because
    // BreakLines measures with the device context it is given.
    Lines Break(TextBox& box)
    {
        CODLineBreakSet set;
        std::unique_ptr<CFont> font(dynamic_cast<CODFontProperties*>(box.FindProperty(OD_PROP_FONT))->CreateFont(&dc));
        CFont* old = dc.SelectObject(font.get());
        int n = box.BreakLines(&dc, set);
        dc.SelectObject(old);
        Lines lines;
        for (int i = 0; i < set.GetCount(); ++i)
            lines.push_back({ set.GetStart(i), set.GetLength(i) });
        // The returned count has to agree with the number of lines in the set.
        EXPECT_EQ(n, int(lines.size()));
        return lines;
    }

    // Draws the component and returns only its text calls, in drawing order. Clearing first keeps
    // the calls of an earlier drawing out of the result, and the calls are copied, so a later
    // Clear does not touch them.
    std::vector<RecordedCall> TextCalls(CODComponent& comp)
    {
        dc.Clear();
        comp.Draw(&dc);
        std::vector<RecordedCall> calls;
        for (const RecordedCall& call : dc.Calls()) {
            if (call.op == "Text")
                calls.push_back(call);
        }
        return calls;
    }
};

TEST_F(TextTest, StyleFollowsTheTextProperties)
{
    struct Case {
        const char* name;
        std::function<void(CODTextComponent&)> change;
        int flags;
    };
    // Each row starts from a fresh component and names the complete flag word, so a flag too many
    // fails as well as a missing one. Wordbreak alone does not lift the single line; only the
    // multiline property does.
    const Case cases[] = {
        { "defaults", [](CODTextComponent&) {}, DT_CENTER | DT_VCENTER | DT_SINGLELINE },
        { "multiline", [](CODTextComponent& t) { t.SetIntValue(OD_PROP_MULTILINE, 1); }, DT_CENTER | DT_VCENTER },
        { "wordbreak", [](CODTextComponent& t) { t.SetIntValue(OD_PROP_WORDBREAK, 1); },
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORDBREAK },
        { "right and bottom",
            [](CODTextComponent& t) {
                // The property values 2 and 8 are the same numbers as DT_RIGHT and DT_BOTTOM, and
                // they replace the centring bits instead of being added to them.
                t.SetIntValue(OD_PROP_HORZ_ALIGN, 2);
                t.SetIntValue(OD_PROP_VERT_ALIGN, 8);
            },
            DT_RIGHT | DT_BOTTOM | DT_SINGLELINE },
        { "no multiline property is one line",
            [](CODTextComponent& t) {
                // Set to 1 before it is removed, so the result shows that an absent property
                // counts as single line whatever value it had.
                t.SetIntValue(OD_PROP_MULTILINE, 1);
                t.RemoveProperty(OD_PROP_MULTILINE);
            },
            DT_CENTER | DT_VCENTER | DT_SINGLELINE },
        { "no alignment properties",
            [](CODTextComponent& t) {
                // Without the properties no alignment bit is set. DT_LEFT and DT_TOP are both
                // zero, so this means left and top.
                t.RemoveProperty(OD_PROP_HORZ_ALIGN);
                t.RemoveProperty(OD_PROP_VERT_ALIGN);
            },
            DT_SINGLELINE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CODTextComponent text;
        c.change(text);
        EXPECT_EQ(text.GetDrawTextFlags(), c.flags);
    }
}

TEST_F(TextTest, LinesEndAtLineBreaks)
{
    struct Case {
        const char* text;
        bool multiline;
        Lines lines;
    };
    // Starts and lengths count bytes and leave the break itself out. In "abc\r\ndef" the pair \r\n
    // is one break of two bytes, so the second line starts at 5; a lone \r or \n breaks too. A
    // break at the very end opens an empty line, as { 4, 0 } after "abc\n". As a single line the
    // same text keeps all its 8 bytes. An empty text has no line when multiline, but one empty
    // line when single.
    const Case cases[] = {
        { "abc\r\ndef", false, { { 0, 8 } } },
        { "abc\r\ndef", true, { { 0, 3 }, { 5, 3 } } },
        { "abc\rdef\nghi", true, { { 0, 3 }, { 4, 3 }, { 8, 3 } } },
        { "abc\n", true, { { 0, 3 }, { 4, 0 } } },
        { "\n", true, { { 0, 0 }, { 1, 0 } } },
        { "a\n\nb", true, { { 0, 1 }, { 2, 0 }, { 3, 1 } } },
        { "  lead  trail  ", true, { { 0, 15 } } },
        { "", true, {} },
        { "", false, { { 0, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" multiline " << c.multiline);
        TextBox box(c.text, c.multiline);
        EXPECT_EQ(Break(box), c.lines);
    }
}

TEST_F(TextTest, WordsWrapAtTheRoom)
{
    struct Case {
        const char* name;
        const char* text;
        int room;
        bool wordbreak;
        Lines lines;
    };
    // Spaces at a wrap stay with the line before it and do not count against the room: "ab cd ef
    // gh" in a room of five characters gives "ab cd " with length 6, then "ef gh" from 6. A word
    // too wide for the room is not split, so "abcdef  gh" in a room of two keeps 8 bytes on its
    // first line. A real line break is skipped instead: in "ab cd\nef" the second line ends at 5
    // and the third starts at 6.
    const Case cases[] = {
        { "the second word does not fit", "abc def", Width("abc def") - 1, true, { { 0, 4 }, { 4, 3 } } },
        { "both words fit exactly", "abc def", Width("abc def"), true, { { 0, 7 } } },
        { "a word wider than the room keeps its spaces", "abcdef  gh", Width("ab"), true, { { 0, 8 }, { 8, 2 } } },
        { "three lines", "ab cd ef gh", Width("ab cd"), true, { { 0, 6 }, { 6, 5 } } },
        { "without wordbreak a long line runs on to its break", "abcdefgh\nxy", Width("ab"), false,
            { { 0, 8 }, { 9, 2 } } },
        { "wrapping and a line break", "ab cd\nef", Width("ab"), true, { { 0, 3 }, { 3, 2 }, { 6, 2 } } },
        { "a line that fits whole, then one that wraps", "ab cd\nab cd ef gh", Width("ab cd ef"), true,
            { { 0, 5 }, { 6, 9 }, { 15, 2 } } },
        { "a line that fits whole keeps its spaces", "  ab cd  \r\nx", Width("  ab cd  x"), true,
            { { 0, 9 }, { 11, 1 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBox box(c.text, true, c.wordbreak);
        // The room depends on the margins and border of this box, so it can be set only after the
        // box is made.
        SetRoom(box, c.room);
        EXPECT_EQ(Break(box), c.lines);
    }
}

TEST_F(TextTest, BreaksDoNotDependOnTheZoomAndLeaveTheMappingAlone)
{
    TextBox box("abc def ghi jkl mno", true, true);
    SetRoom(box, Width("abc def")); // measured at another zoom, the two words may no longer fit
    const Lines unzoomed = Break(box);
    // A room of seven characters holds two words a line: "abc def ", "ghi jkl " and "mno".
    // Asserted first, because comparing against an unwrapped text would prove nothing.
    ASSERT_EQ(unzoomed.size(), 3u);
    dc.SetMapMode(MM_ANISOTROPIC);
    // Over a window extent of 2 these give scales of 1.5, 0.5 and 2.5, where rounded widths could
    // move a break, and last a scale of 1 with the y axis mirrored.
    for (CSize viewport : { CSize(3, 3), CSize(1, 1), CSize(5, 5), CSize(2, -2) }) {
        SCOPED_TRACE(testing::PrintToString(viewport));
        dc.SetWindowExt(2, 2);
        dc.SetViewportExt(viewport);
        EXPECT_EQ(Break(box), unzoomed);
        // If the line breaking changes the mapping to measure, it has to put both extents back;
        // otherwise whatever is drawn next would be scaled wrongly.
        EXPECT_EQ(dc.GetWindowExt(), CSize(2, 2));
        EXPECT_EQ(dc.GetViewportExt(), viewport);
    }
}

// Layout offsets are 16-bit: a longer text is laid out up to its first 65535 bytes, and the cut falls
// between characters, never inside a UTF-8 sequence.
TEST_F(TextTest, LongTextsAreCutBetweenCharacters)
{
    // The accented letter takes the bytes 65534 and 65535. A plain cut after 65535 bytes would
    // keep only its first byte, so the line has to end at 65534.
    std::string text(65534, 'a');
    text += "\xC3\xA9 more";
    TextBox single(text.c_str(), false);
    Lines lines = Break(single);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::make_pair(0, 65534)) << "the two-byte character at 65534 is not split";

    std::string words;
    // Each line has 7 bytes, six for its letters and one for the break. 9362 lines fill 65534
    // bytes, so the limit of 65535 falls after the first byte of a letter.
    while (words.size() < 70000)
        words += "\xC3\xBC\xC3\xBC\xC3\xBC\n"; // three two-byte letters a line
    TextBox many(words.c_str(), true);
    lines = Break(many);
    int last = lines.back().first + lines.back().second;
    EXPECT_LE(last, 65535);
    // The letters take two bytes each, so an odd length would mean a split one.
    EXPECT_EQ(lines.back().second % 2, 0);
    for (size_t i = 1; i < lines.size(); ++i)
        ASSERT_GT(lines[i].first, lines[i - 1].first) << "offsets never wrap";
    CODLineBreakSet set;
    // 65536 is the first offset that no longer fits 16 bits; it is refused instead of wrapping to
    // 0. Asking for a line of a set that has none throws as well.
    EXPECT_THROW(set.SetStart(0, 65536), CInvalidArgException);
    EXPECT_THROW(set.GetLength(0), CInvalidArgException);
}

TEST_F(TextTest, ExtentOfLinesAndOfEmptyTexts)
{
    TextBox box("ab\nabcd\n", true);
    CSize size;
    box.GetTextExtent(size, &dc);
    const TEXTMETRIC tm = Metrics(box);
    // The width is that of the widest line, not of the last one. The height counts three lines,
    // and the external leading enters once, not for each line.
    EXPECT_EQ(size, CSize(Width("abcd"), 2 * tm.tmHeight + tm.tmHeight + tm.tmExternalLeading))
        << "two lines and the empty one after the last break";

    TextBox multi("", true);
    // An empty text still has a size, so a box fitted to it does not collapse: one line high, and
    // one average character wide if multiline, or one unit if single.
    EXPECT_EQ(multi.GetTextExtent(size, &dc), CSize(tm.tmAveCharWidth, tm.tmHeight + tm.tmExternalLeading));
    TextBox single("", false);
    EXPECT_EQ(single.GetTextExtent(size, &dc), CSize(1, tm.tmHeight + tm.tmExternalLeading));
}

TEST_F(TextTest, FittingTheBoxToTheText)
{
    TextBox box("abcdef", false);
    CSize text;
    CRect margins;
    CSize border;
    box.GetTextExtent(text, &dc);
    box.GetTextMargins(margins, &dc);
    box.GetBorderSize(border, &dc);
    // The size a fitted box must have: the text with the margins of both sides and the whole
    // border. It is computed once here and used for each of the anchorings below.
    const int nw = text.cx + margins.left + margins.right + border.cx;
    const int nh = text.cy + margins.top + margins.bottom + border.cy;
    CRect rc;

    box.SetUprightBox(CRect(100, 100, 110, 110));
    box.SizeToText(0, &dc);
    EXPECT_EQ(box.GetUprightBox(rc), CRect(100, 100, 100 + nw, 100 + nh)) << "anchored top-left";
    EXPECT_EQ(box.GetBounds(), rc) << "the region follows";

    box.SetUprightBox(CRect(100, 100, 300, 300));
    box.SizeToText(8, &dc);
    // The old box is centred on (200, 200). Half the size is taken off first and the full size
    // added back, so an odd size loses nothing: with a width of 51 the box runs from 175 to 226.
    EXPECT_EQ(box.GetUprightBox(rc), CRect(200 - nw / 2, 200 - nh / 2, 200 - nw / 2 + nw, 200 - nh / 2 + nh))
        << "the centre stays";

    box.SetUprightBox(CRect(0, 0, 500, 5));
    // The width of 500 is already enough and stays, while the height of 5 is too small and rises
    // to that of the fitted box.
    box.AutoSize(0, &dc);
    EXPECT_EQ(box.GetUprightBox(rc), CRect(0, 0, 500, nh)) << "grows, never shrinks";

    box.SetIntValue(OD_PROP_TEXT_AUTOSIZE, 0);
    box.SetUprightBox(CRect(0, 0, 5, 5));
    box.AutoSize(0, &dc);
    EXPECT_EQ(box.GetUprightBox(rc), CRect(0, 0, 5, 5)) << "autosize off";

    TextBox wrapped("abc def ghi", true, true);
    wrapped.SetUprightBox(CRect(0, 0, 40, 10));
    wrapped.SizeToText(0, &dc);
    EXPECT_EQ(wrapped.GetUprightBox(rc).Width(), 40) << "wordbreak keeps the width";
    // rc holds the box fetched by the line before. Three words at a width of 40 need several
    // lines, so the box must be taller than two single-line texts.
    EXPECT_GT(rc.Height(), 2 * text.cy) << "and wraps the text in it";

    CODTextComponent at;
    ASSERT_TRUE(at.CreateAtPoint(300, 200, &dc));
    EXPECT_EQ(at.GetName(), "Text");
    at.GetUprightBox(rc);
    // Halving an odd width or height can put the centre one unit off, hence the tolerance.
    EXPECT_NEAR(rc.CenterPoint().x, 300, 1);
    EXPECT_NEAR(rc.CenterPoint().y, 200, 1);
    EXPECT_GT(rc.Width(), 0);
}

TEST_F(TextTest, LinesAreAlignedInTheBox)
{
    struct Case {
        int horz, vert;
    };
    // Left and top, centred both ways, then right and bottom, as property values.
    for (const Case& c : { Case { 0, 0 }, Case { 1, 4 }, Case { 2, 8 } }) {
        SCOPED_TRACE(testing::Message() << "horizontal " << c.horz << " vertical " << c.vert);
        TextBox box("a\nabc\nabcdef", true);
        box.SetIntValue(OD_PROP_HORZ_ALIGN, c.horz);
        box.SetIntValue(OD_PROP_VERT_ALIGN, c.vert);
        auto calls = TextCalls(box);
        ASSERT_EQ(calls.size(), 3u);
        CRect margins;
        box.GetTextMargins(margins, &dc);
        CSize border;
        box.GetBorderSize(border, &dc);
        // The inner edges of the 400 by 200 box, with the same insets as in SetRoom.
        const int left = std::max<int>(1, border.cx / 2) + margins.left;
        const int right = 400 - std::max<int>(1, border.cx - border.cx / 2) - margins.right;
        const int top = std::max<int>(1, border.cy / 2) + margins.top;
        const int bottom = 200 - std::max<int>(1, border.cy - border.cy / 2) - margins.bottom;
        const TEXTMETRIC tm = Metrics(box);
        // Drawn lines follow each other at tmHeight without the external leading, unlike the
        // extent, which adds it once.
        const int height = 3 * tm.tmHeight;
        // Centring halves the space left over, rounded towards the top: with top 3, bottom 197 and
        // a height of 45, 149 units are left and the first line starts at 3 + 74 = 77.
        const int firstTop = c.vert == 0 ? top : c.vert == 8 ? bottom - height : top + (bottom - height - top) / 2;
        const char* texts[] = { "a", "abc", "abcdef" };
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(texts[i]);
            const int x = calls[i].points[0].x(), w = Width(texts[i]);
            const int expectedX = c.horz == 0 ? left : c.horz == 2 ? right - w : left + (right - w - left) / 2;
            EXPECT_EQ(x, expectedX);
            // The recorded point lies on the base line, so the ascent is added to the top of the
            // line.
            EXPECT_EQ(calls[i].points[0].y(), firstTop + i * tm.tmHeight + tm.tmAscent) << "the base line";
            EXPECT_TRUE(calls[i].clipped) << "clipped to the box";
        }
    }
}

TEST_F(TextTest, WrappedTextDrawsEachLine)
{
    TextBox box("abc def ghi", true, true);
    SetRoom(box, Width("abc def"));
    auto calls = TextCalls(box);
    ASSERT_EQ(calls.size(), 2u);
    // The space at the wrap is drawn with its line, just as the line breaking counts it.
    EXPECT_EQ(calls[0].text.toStdString(), "abc def ");
    EXPECT_EQ(calls[1].text.toStdString(), "ghi");
}

TEST_F(TextTest, RotatedTextIsTurnedWithItsBox)
{
    TextBox box("abc", false);
    // Angles are in tenths of a degree: a quarter turn about (200, 100), the centre of the box.
    box.Rotate(900, 200, 100, 1, 1);
    EXPECT_EQ(box.GetAngle(), 900);
    auto calls = TextCalls(box);
    ASSERT_EQ(calls.size(), 1u);
    // GDI counts the escapement counterclockwise and the component its angle clockwise, so the
    // sign changes.
    EXPECT_EQ(calls[0].font.lfEscapement, -900);
    EXPECT_EQ(calls[0].font.lfOrientation, -900);
    CRect upright;
    box.GetUprightBox(upright);
    EXPECT_EQ(upright, CRect(0, 0, 400, 200)) << "the rotation is taken out";
    // The upright line's left end, turned clockwise about the centre, lies above the centre.
    EXPECT_LT(calls[0].points[0].y(), 100 - Width("abc") / 3);

    CODTextComponent turned;
    turned.CreateInRect(CRect(0, 0, 100, 40), nullptr);
    for (int angle : { 450, 1800, -450, 2700 }) {
        SCOPED_TRACE(angle);
        // Each angle is applied to a fresh copy, since turns of one component would add up.
        CODTextComponent copy(turned);
        copy.Rotate(angle, 50, 20, 1, 1);
        // A quarter turn back may read as 2700 or -900 by the float rounding of the turn: the same way.
        EXPECT_EQ((copy.GetAngle() - angle) % 3600, 0) << copy.GetAngle();
    }
}

TEST_F(TextTest, MirroredMappingDrawsTheFirstLineAtTheVisualTop)
{
    TextBox box("top\nmiddle\nbottom", true);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    // With the origin set below, y maps to 500 - y: the box's edge at y 0 lands at 500 and the one
    // at 200 lands at 300. Lines placed by rising model y would therefore appear from the bottom
    // up.
    dc.SetViewportExt(1, -1);
    dc.SetViewportOrg(0, 500);
    auto calls = TextCalls(box);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text.toStdString(), "top");
    EXPECT_LT(calls[0].points[0].y(), calls[1].points[0].y());
    EXPECT_LT(calls[1].points[0].y(), calls[2].points[0].y());
}

// Regression: the clip region was made of the whole turned box in device units; at millions of units
// it took long to build and leaked inside the region code.
TEST_F(TextTest, BoxFarLargerThanTheSurfaceClipsToTheVisiblePart)
{
    TextBox box("centre", false);
    box.SetUprightBox(CRect(500 - 2000000, 500 - 2000000, 500 + 2000000, 500 + 2000000));
    // The turn is about the box's own centre, so the centred text stays near (500, 500) however
    // large the box is. The tolerance of 40 below covers the half width by which the text starts
    // off the centre.
    box.Rotate(300, 500, 500, 1, 1);
    auto calls = TextCalls(box);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].clipped);
    EXPECT_NEAR(calls[0].points[0].x(), 500, 40);

    // Turned by 30 degrees, the box reaches about 2.73 million units to each side of its centre,
    // so a shift of 5 million leaves no part of it near the surface.
    box.Translate(5000000, 0); // entirely off the surface
    EXPECT_TRUE(TextCalls(box).empty());
}

TEST_F(TextTest, TrackingOutlineAndEmptyTextDrawNoText)
{
    TextBox box("abc", false);
    dc.Clear();
    box.DrawTracking(&dc);
    // The tracking outline is exactly one polygon; the text is not drawn along with it.
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].op, "Polygon");
    TextBox empty("", false);
    EXPECT_TRUE(TextCalls(empty).empty());
}

TEST_F(TextTest, CornerMovesAnswerTheirStatus)
{
    CODTextComponent text;
    text.CreateInRect(CRect(0, 0, 10, 10), nullptr);
    // In a box of 10 by 10, moving this corner 10 to the left would leave no width, which has a
    // status of its own.
    EXPECT_EQ(text.MoveVertex(2, -10, 5), OD_VERTEX_NO_WIDTH);
    // Moving the first corner by (10, 10) would put it on the opposite one, leaving neither width
    // nor height.
    EXPECT_EQ(text.MoveVertex(0, 10, 10), OD_VERTEX_REFUSED);
    EXPECT_EQ(text.MoveVertex(1, 5, 0), OD_VERTEX_MOVED);
    CRect rc;
    // Only the last move took effect: the right edge went from 10 to 15. The bottom still at 10
    // shows that the first attempt did not apply its vertical part either.
    EXPECT_EQ(text.GetUprightBox(rc), CRect(0, 0, 15, 10));
}

} // namespace
