// Curved text: the circle's path, its region, handles and side drags, the characters laid along the
// circle, the measuring of how far round they reach, and the record.
#include "charts/components/CCurveText.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/geometry/CODRgn.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "platform/gdi/CFont.h"
#include "tests/charts/components/ChartTestSupport.h"
#include "tests/support/CRecordingDC.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A curved text laid in the rectangle, then turned about the rectangle's centre.
std::unique_ptr<CCurveText> MakeText(const char* text, const CRect& rc, int nRotation = 0)
{
    // Turns are in tenths of a degree, clockwise on the screen: 900 brings the top of the circle
    // to the right. A turn of 0 skips Rotate altogether, so such a text has never been turned,
    // which the exact check of its arc angle relies on.
    auto p = std::make_unique<CCurveText>();
    p->SetText(text);
    EXPECT_TRUE(p->CreateInRect(rc.left, rc.top, rc.right, rc.bottom, nullptr));
    if (nRotation)
        p->Rotate(nRotation, float(rc.CenterPoint().x), float(rc.CenterPoint().y), 1, 1);
    return p;
}

// Compares side by side with a tolerance, since laying the curve and turning it both round to
// whole units.
void ExpectRectNear(const CRect& actual, const CRect& expected, int tolerance)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

// The path is four Bézier segments: a start point and three more points for each, 1 + 4 * 3 = 13,
// the last repeating the first to close it. Points 0, 3, 6 and 9 lie on the ellipse at its
// diagonals (50 + 50 * 0.707 = 85); the others are control points and may stand outside the
// rectangle, as 105 and -5 do. It starts at the lower right and runs by the upper right.
TEST(CCurveText, LaysThirteenPointsOfAnEllipseInTheRectangle)
{
    CCurveText text;
    EXPECT_EQ(text.GetText(), "Curve Text");
    text.SetArcPoints(0, 0, 100, 100);
    const PointList expected = { { 85, 85 }, { 105, 66 }, { 105, 34 }, { 85, 15 }, { 66, -5 }, { 34, -5 },
        { 15, 15 }, { -5, 34 }, { -5, 66 }, { 15, 85 }, { 34, 105 }, { 66, 105 }, { 85, 85 } };
    EXPECT_EQ(LocalVertices(text), expected);
    EXPECT_TRUE(text.GetRegion().GetBounds().IsRectEmpty()) << "laying the path computes no region";

    // Away from the origin and not square: the same shape, moved and stretched.
    text.SetArcPoints(-300, 20, -100, 60);
    // The centre is (-200, 40) with half axes of 100 and 20, so point 0 is -200 + 70.7 = -129 and
    // 40 + 14.1 = 54 after rounding.
    PointList v = LocalVertices(text);
    EXPECT_EQ(v[0], std::make_pair(LONG(-129), LONG(54)));
    EXPECT_EQ(v[4], std::make_pair(LONG(-168), LONG(18)));
    EXPECT_EQ(v[12], v[0]);

    auto created = MakeText("Ada", CRect(0, 0, 100, 100));
    EXPECT_EQ(created->GetName(), "Text");
    EXPECT_EQ(created->GetType(), "Text");
    ExpectRectNear(created->GetBounds(), CRect(0, 0, 100, 100), 1);
}

TEST(CCurveText, RegionIsTheFilledCircle)
{
    struct Case {
        const char* name;
        CPoint point;
        bool hit;
    };
    // The circle has its centre at (150, 250) and a radius of 50. A point 47 from the centre is a
    // hit and one 53 away is not. The control point near (205, 266) belongs to the path but not to
    // the filled shape: (204, 270) is about 58 from the centre.
    const Case cases[] = {
        { "centre", { 150, 250 }, true },
        { "inside the top", { 150, 203 }, true },
        { "above the top", { 150, 197 }, false },
        { "inside the right", { 197, 250 }, true },
        { "by a control point, outside the curve", { 204, 270 }, false },
        { "corner of the square", { 106, 206 }, false },
    };
    // Laid at the origin and moved, and turned a quarter about its centre: the same circle.
    auto moved = MakeText("Ada", CRect(0, 0, 100, 100));
    // UpdateRegion is not called here or after the turn, so the region asked for below must
    // already be in the new place.
    moved->Translate(100, 200);
    auto turned = MakeText("Ada", CRect(100, 200, 200, 300), 900);
    for (CCurveText* pText : { moved.get(), turned.get() }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(bool(pText->GetRegion().HitTest(c.point.x, c.point.y, 0)), c.hit);
        }
    }
}

TEST(CCurveText, VertexHandlesAreTheMiddlesOfTheSidesTurnedWithTheText)
{
    struct Case {
        int rotation;
        std::vector<CPoint> handles; // top, right, bottom, left of the unturned circle
    };
    // The index stays with the side of the text, not with the place on the screen: after a quarter
    // turn handle 0, the top, is found at (100, 50), where the right handle was.
    const Case cases[] = {
        { 0, { { 50, 0 }, { 100, 50 }, { 50, 100 }, { 0, 50 } } },
        { 900, { { 100, 50 }, { 50, 100 }, { 0, 50 }, { 50, 0 } } },
        { 1800, { { 50, 100 }, { 0, 50 }, { 50, 0 }, { 100, 50 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        auto text = MakeText("Ada", CRect(0, 0, 100, 100), c.rotation);
        CODPointArray handles;
        text->GetHandles(handles, TRUE);
        ASSERT_EQ(handles.GetSize(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(handles[i].x, c.handles[size_t(i)].x, 1) << i;
            EXPECT_NEAR(handles[i].y, c.handles[size_t(i)].y, 1) << i;
        }
        // The same array is passed again, and a size of 8 rather than 12 shows that GetHandles
        // replaces what it held.
        text->GetHandles(handles, FALSE);
        EXPECT_EQ(handles.GetSize(), 8) << "the sizing handles of its bounds";
    }
}

TEST(CCurveText, SideDragsKeepTheSquareSquare)
{
    struct Case {
        const char* name;
        int rotation, index, dx, dy;
        int status;
        CRect rect; // the local bounds afterwards
    };
    // Only the part of the drag across the side counts, and the neighbouring side moves by the
    // same amount. For the top handle (7, 10) the 7 is dropped, and top and left both become 10.
    // Dragged by 150, the top passes the bottom at 100, and the rectangle is put in order as 100
    // to 150. In the turned row, (10, 0) on the screen is (0, -10) in the text's own units, so top
    // and left become -10.
    const Case cases[] = {
        { "top handle moves top and left", 0, 0, 7, 10, 0, { 10, 10, 100, 100 } },
        { "right handle moves right and bottom", 0, 1, 10, -4, 0, { 0, 0, 110, 110 } },
        { "bottom handle moves bottom and right", 0, 2, 3, -20, 0, { 0, 0, 80, 80 } },
        { "left handle moves left and top", 0, 3, 5, 0, 0, { 5, 5, 100, 100 } },
        { "past the opposite side it is laid the right way round", 0, 0, 0, 150, 0, { 100, 100, 150, 150 } },
        { "the other vertices lay the circle again", 0, 7, 30, 30, 0, { 0, 0, 100, 100 } },
        // On a text turned a quarter clockwise its top faces right: a drag to the right pulls it out.
        { "a turned text takes the drag in its own units", 900, 0, 10, 0, 0, { -10, -10, 100, 100 } },
        { "onto the bottom", 0, 0, 0, 100, 3, { 0, 0, 100, 100 } },
        { "onto the left", 0, 1, -100, 0, 3, { 0, 0, 100, 100 } },
        { "index past the path", 0, 13, 5, 5, 3, { 0, 0, 100, 100 } },
        { "negative index", 0, -1, 5, 5, 3, { 0, 0, 100, 100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = MakeText("Ada", CRect(0, 0, 100, 100), c.rotation);
        const PointList before = LocalVertices(*text);
        EXPECT_EQ(text->OffsetVertex(c.index, c.dx, c.dy), c.status);
        // Status 3 is a refusal: the rectangle would have been left without height or width, or
        // the index is not one of 0 to 12. The path must then be exactly as before, not merely
        // near it.
        if (c.status != 0) {
            EXPECT_EQ(LocalVertices(*text), before);
            continue;
        }
        // The bounds are taken from the curve through the local vertices. The vertices' own extent
        // would be about 5 units too large on each side because of the control points, and the
        // text's region would include the turn.
        CODRgn rgn;
        std::vector<POINT> v(13);
        text->CopyVertices(v.data());
        rgn.CreateClosedCurveRgn(v.data(), 13);
        ExpectRectNear(rgn.GetBounds(), c.rect, 1);
    }
}

TEST(CCurveText, ArcAngleIsTheTurnOfTheLowerChord)
{
    // Negative turns come back as their positive equal, in the range from 0 to 3599: -450 is
    // expected as 3150 and -1200 as 2400.
    for (int rotation : { 0, 450, 900, 1800, 2700, -450, -1200 }) {
        SCOPED_TRACE(rotation);
        auto text = MakeText("Ada", CRect(0, 0, 100, 100), rotation);
        // The move must not matter, as the angle depends on the direction between vertices and not
        // on where they lie.
        text->Translate(-500, 70);
        EXPECT_NEAR(text->GetArcAngle(), (rotation + 3600) % 3600, 2);
    }
    EXPECT_EQ(MakeText("Ada", CRect(0, 0, 100, 100))->GetArcAngle(), 0) << "never turned";
}

TEST(CCurveText, HasNoTextBoxToFit)
{
    auto text = MakeText("A long name that would not fit", CRect(0, 0, 100, 100), 450);
    const PointList before = LocalVertices(*text);
    // These three calls fit an ordinary text to its box or its box to the text. Here they must
    // leave the circle alone, even with a text too long for it.
    text->SizeToText(8, nullptr);
    text->AutoSize(0, nullptr);
    text->SetUprightBox(CRect(0, 0, 500, 20));
    EXPECT_EQ(LocalVertices(*text), before);

    // The box of vertices 0 and 2 with the turn taken out: a turned text keeps its box.
    for (int rotation : { 0, 900, 450 }) {
        SCOPED_TRACE(rotation);
        CRect box;
        MakeText("Ada", CRect(0, 0, 100, 100), rotation)->GetUprightBox(box);
        // Vertex 0 is (85, 85) and vertex 2 is (105, 34), which gives the box 85, 34, 105, 85 at
        // any turn.
        ExpectRectNear(box, CRect(85, 34, 105, 85), 1);
    }
}

// A drawn character: where it stands and how it is turned.
struct Character {
    std::string text;
    double x, y; // the reference point (drawn with the base line there)
    double escapement; // degrees, counter-clockwise on the screen
    LOGFONT font;
};

// Draws into a recording context and picks out the text calls in drawing order. If pOps is given,
// it receives the names of the other calls too, so that two drawings can be compared as a whole.
std::vector<Character> DrawCharacters(CCurveText& text, std::string* pOps = nullptr)
{
    CRecordingDC dc;
    // With base line alignment the recorded reference point is the one that lies on the circle;
    // with another alignment the distances from the centre would be off by part of the letter
    // height.
    dc.SetTextAlign(TA_BASELINE);
    text.Draw(&dc);
    std::vector<Character> characters;
    for (const RecordedCall& call : dc.Calls()) {
        if (pOps)
            *pOps += call.op + " ";
        if (call.op == "Text")
            characters.push_back(Character { call.text.toStdString(), double(call.points[0].x()),
                double(call.points[0].y()), call.angle, call.font });
    }
    return characters;
}

// Degrees in (-180, 180].
double Wrap(double degrees)
{
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350
    // becomes -10, and -180 becomes 180.
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180.0)
        degrees -= 360.0;
    if (degrees <= -180.0)
        degrees += 360.0;
    return degrees;
}

TEST(CCurveText, CharactersRunClockwiseAlongTheCircleTurnedToTheTangent)
{
    for (int rotation : { 0, 450, 900, 1800, 2700 }) {
        SCOPED_TRACE(rotation);
        // The literal is split after the two-byte character because the following "a" is a
        // hexadecimal digit and would be read as part of the escape. The text has 11 bytes but 10
        // characters.
        auto text = MakeText("Gen\xC3\xA9" "alogie", CRect(0, 0, 200, 200), rotation);
        std::vector<Character> drawn = DrawCharacters(*text);
        ASSERT_EQ(drawn.size(), 10u) << "one call per character, the two-byte one whole";
        EXPECT_EQ(drawn[0].text, "G");
        EXPECT_EQ(drawn[3].text, "\xC3\xA9");
        double previous = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(drawn[i].text);
            const double dx = drawn[i].x - 100, dy = drawn[i].y - 100;
            EXPECT_NEAR(std::hypot(dx, dy), 100, 1.5) << "on the circle";
            // Seen from the centre, clockwise from +x on the screen.
            const double along = std::atan2(dy, dx) * 180 / kPi;
            // Text begins at the left end of the circle, 180 degrees from +x, plus the turn. Later
            // steps are compared through Wrap because atan2 jumps from 180 to -180: going from 179
            // to -171 is a step of 10, not of -350.
            if (i == 0)
                EXPECT_NEAR(Wrap(along - (180 + rotation / 10.0)), 0, 1) << "starts at the turned left end";
            else
                EXPECT_GT(Wrap(along - previous), 1) << "each character further clockwise";
            previous = along;
            // At the left end (180) the escapement is 90, so the text reads upwards; at the top
            // (270, or -90) it is 0 and the letter stands upright.
            EXPECT_NEAR(Wrap(drawn[i].escapement - (270 - along)), 0, 1.5) << "turned to the tangent";
        }
    }
}

TEST(CCurveText, DrawsItsEllipseUnlessLineAndFillAreBothTransparent)
{
    struct Case {
        const char* name;
        BOOL lineTransparent, fillTransparent;
        bool tracking;
        bool outline, characters;
    };
    // One visible property is enough for the outline to be drawn. With both transparent the
    // characters must still appear, and the tracking outline is the reverse: the shape without its
    // characters.
    const Case cases[] = {
        { "both visible", FALSE, FALSE, false, true, true },
        { "line only transparent", TRUE, FALSE, false, true, true },
        { "fill only transparent", FALSE, TRUE, false, true, true },
        { "both transparent", TRUE, TRUE, false, false, true },
        { "as a tracking outline", FALSE, FALSE, true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = MakeText("Ada", CRect(0, 0, 100, 100));
        CODLineProperties line;
        line.SetTransparent(c.lineTransparent);
        text->SetProperty(&line);
        CODFillProperties fill;
        fill.SetTransparent(c.fillTransparent);
        text->SetProperty(&fill);
        CRecordingDC dc;
        if (c.tracking)
            text->DrawTracking(&dc);
        else
            text->Draw(&dc);
        bool outline = false, characters = false;
        for (const RecordedCall& call : dc.Calls()) {
            // The ellipse is recorded as a path and the characters as text calls, so the two can
            // be told apart whatever their number.
            outline = outline || call.op == "Path";
            characters = characters || call.op == "Text";
        }
        EXPECT_EQ(outline, c.outline) << dc.Log();
        EXPECT_EQ(characters, c.characters) << dc.Log();
    }
}

TEST(CCurveText, CharactersAreDrawnInItsOwnFont)
{
    auto text = MakeText("Ada", CRect(0, 0, 200, 200));
    CODFontProperties font;
    font.SetFaceName("Arial");
    font.SetPointSize(18);
    font.SetWeight(FW_BOLD);
    text->SetProperty(&font);
    std::vector<Character> drawn = DrawCharacters(*text);
    ASSERT_EQ(drawn.size(), 3u);
    for (const Character& c : drawn) {
        EXPECT_STREQ(c.font.lfFaceName, "Arial");
        // 18 points are 18 * 96 / 72 = 24 pixels; the minus sign asks for the height of the
        // letters without the internal leading.
        EXPECT_EQ(c.font.lfHeight, -24) << "18 points at 96 dpi";
        EXPECT_EQ(c.font.lfWeight, FW_BOLD);
    }
}

// The measure with a font of the given pixel height selected in the context beforehand.
int MeasureWithContextFont(CCurveText& text, int height)
{
    CRecordingDC dc;
    CFont font;
    font.CreateFont(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
    dc.SelectObject(&font);
    int nAngle = text.MeasureTextAngle(&dc);
    EXPECT_EQ(dc.GetCurrentFont(), &font) << "the context's font is given back";
    return nAngle;
}

TEST(CCurveText, MeasureIsTheSweepOfTheTextRoundTheCircle)
{
    // An empty text ends where it starts, wherever the start is turned.
    for (int rotation : { 0, 900, 2700, 3150 }) {
        SCOPED_TRACE(rotation);
        // Without a context nothing can be measured and the result is 0. With one, the end of an
        // empty text falls on its start, which is reported as a full turn, 3600, and not as 0.
        EXPECT_EQ(MakeText("", CRect(0, 0, 100, 100), rotation)->MeasureTextAngle(nullptr), 0) << "no context";
        EXPECT_EQ(MeasureWithContextFont(*MakeText("", CRect(0, 0, 100, 100), rotation), 12), 3600);
    }
    // The circle has a radius of 1000, so 20 tenths of a degree are about 35 units along it, more
    // than a full stop needs.
    EXPECT_LT(MeasureWithContextFont(*MakeText(".", CRect(0, 0, 2000, 2000)), 12), 20) << "just past the start";

    // Each character takes the circle further, past the top, the right end and the bottom.
    auto text = MakeText("", CRect(0, 0, 60, 60));
    std::string letters;
    int previous = 0;
    // The loop ends once the sweep is within 60 degrees of a full turn, while the angles can still
    // be compared as growing. Forty letters are the limit, and the check after the loop fails if
    // they do not get that far.
    for (int n = 1; n <= 40 && previous < 3000; ++n) {
        letters += "M";
        text->SetText(letters.c_str());
        const int nAngle = MeasureWithContextFont(*text, 12);
        EXPECT_GT(nAngle, previous) << n << " characters";
        previous = nAngle;
    }
    EXPECT_GE(previous, 3000) << "the text went nearly round";
}

TEST(CCurveText, MeasureDependsOnTheTextsFaceNotOnTheContextOrTheSize)
{
    auto text = MakeText("Margaretha", CRect(0, 0, 300, 300));
    CODFontProperties font;
    font.SetFaceName("Arial");
    font.SetPointSize(8);
    text->SetProperty(&font);
    // The sweep at 8 points serves as the reference for the comparisons that follow; the context's
    // font and the text's size change in turn, and only a change of face may alter the result.
    const int nSmall = MeasureWithContextFont(*text, 10);
    EXPECT_EQ(MeasureWithContextFont(*text, 60), nSmall) << "the context's font plays no part";
    font.SetPointSize(40);
    text->SetProperty(&font);
    EXPECT_EQ(MeasureWithContextFont(*text, 10), nSmall) << "measured at one size, whatever the text's size";
    font.SetFaceName("Courier New");
    text->SetProperty(&font);
    EXPECT_NE(MeasureWithContextFont(*text, 10), nSmall) << "another face has other widths";

    // A turned text covers the same sweep.
    font.SetFaceName("Arial");
    // The font still has 40 points here while the reference was measured at 8, so this also relies
    // on the size playing no part. The tolerance is a fiftieth of the sweep, 2 per cent.
    for (int rotation : { 450, 900, 1800, 2700 }) {
        SCOPED_TRACE(rotation);
        auto turned = MakeText("Margaretha", CRect(0, 0, 300, 300), rotation);
        turned->SetProperty(&font);
        EXPECT_NEAR(MeasureWithContextFont(*turned, 10), nSmall, nSmall / 50) << "up to the rounding of the turned circle";
    }
}

TEST(CCurveText, RoundTripsThroughTheArchive)
{
    struct Case {
        const char* name;
        const char* text;
        int rotation;
        bool hidden;
    };
    // The rows cover a text that is turned, one whose bytes outnumber its characters, one with no
    // characters and one with line and fill both transparent. The second literal in the non-ASCII
    // row is separate because "b" would otherwise be read as part of the escape.
    const Case cases[] = {
        { "plain", "Anna", 0, false },
        { "turned and moved", "Per Olof", 1350, false },
        { "non-ASCII", "\xC3\x85sa \xC3\x96" "berg", 0, false },
        { "empty", "", 2700, false },
        { "without an outline", "Lars", 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = MakeText(c.text, CRect(10, 20, 130, 140), c.rotation);
        // Moved after the turn, so that the record has to carry a place other than the one the
        // circle was created at.
        text->Translate(40, -15);
        if (c.hidden) {
            CODLineProperties line;
            line.SetTransparent(TRUE);
            text->SetProperty(&line);
            CODFillProperties fill;
            fill.SetTransparent(TRUE);
            text->SetProperty(&fill);
        }
        Bytes stored;
        std::unique_ptr<CCurveText> read = RoundTrip(*text, &stored);
        ASSERT_NE(read, nullptr);
        read->UpdateRegion(FALSE);
        EXPECT_EQ(read->GetText(), c.text);
        EXPECT_EQ(LocalVertices(*read), LocalVertices(*text));
        EXPECT_EQ(read->GetArcAngle(), text->GetArcAngle());
        EXPECT_EQ(read->GetBounds(), text->GetBounds());
        std::string readOps, ops;
        std::vector<Character> readCharacters = DrawCharacters(*read, &readOps);
        std::vector<Character> characters = DrawCharacters(*text, &ops);
        // The order and kind of the drawing calls must agree too; an outline lost or gained by the
        // reading would show here, not in the positions compared below.
        EXPECT_EQ(readOps, ops);
        ASSERT_EQ(readCharacters.size(), characters.size());
        for (size_t i = 0; i < characters.size(); ++i) {
            EXPECT_EQ(readCharacters[i].x, characters[i].x);
            EXPECT_EQ(readCharacters[i].y, characters[i].y);
        }
        // Storing the text that was read gives the same bytes again, which also covers parts of
        // the record that the getters above do not ask for.
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(read.get()); }), stored);
    }
}

// The record is the text component's: its schema word 1, the text, then the point part (schema 1,
// the 13 vertices); nothing of the curved text's own comes before it.
TEST(CCurveText, RecordIsTheTextComponentsRecord)
{
    auto text = MakeText("Eva", CRect(0, 0, 100, 100));
    Bytes stored = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(text.get()); });
    // Built by hand so that a change of the stored layout is noticed even if reading and writing
    // change together. The text is one length byte, 3, and its letters without a closing zero; the
    // whole is 4 + 1 + 3 + 4 + 4 + 13 * 8 = 120 bytes.
    Bytes expected;
    PutU32(expected, 1);
    expected.push_back(3);
    for (char ch : std::string("Eva"))
        expected.push_back(BYTE(ch));
    PutU32(expected, 1);
    PutU32(expected, 13);
    std::vector<POINT> v(13);
    text->CopyVertices(v.data());
    for (const POINT& p : v) {
        PutU32(expected, DWORD(p.x));
        PutU32(expected, DWORD(p.y));
    }
    // A new class is stored as a two-byte tag, a two-byte schema and a two-byte name length, then
    // the name: 6 + 10 = 16 bytes before the object's own data. More data follows the vertices, so
    // only this stretch is compared.
    const size_t tag = 6 + std::string("CCurveText").size();
    ASSERT_GT(stored.size(), tag + expected.size());
    EXPECT_EQ(Bytes(stored.begin() + long(tag), stored.begin() + long(tag + expected.size())), expected);
    EXPECT_EQ(stored[2], 1) << "class schema 1";
}

// A damaged record may leave the path without its 13 vertices: the text then draws and measures
// nothing and refuses drags.
TEST(CCurveText, WithoutItsPathDrawsAndMeasuresNothing)
{
    auto text = MakeText("Ada", CRect(0, 0, 100, 100));
    const POINT box[] = { { 0, 0 }, { 50, 0 }, { 50, 20 }, { 0, 20 } };
    // Replaces the 13 vertices of a properly created text by four, so that everything but the path
    // is in order.
    text->SetVertices(box, 4);
    text->UpdateRegion(FALSE);
    EXPECT_EQ(text->GetRegion().GetPolygonCount(), 0);
    CRecordingDC dc;
    text->Draw(&dc);
    EXPECT_TRUE(dc.Calls().empty()) << dc.Log();
    // The context is valid and the text is not empty, so the 0 comes from the path alone; an empty
    // text on a whole circle measures 3600.
    EXPECT_EQ(text->MeasureTextAngle(&dc), 0);
    // Index 0 is the top handle of a whole circle, but here it is refused with the same status as
    // an index outside the path.
    EXPECT_EQ(text->OffsetVertex(0, 5, 5), 3);
    EXPECT_EQ(text->GetArcAngle(), 0);
}

} // namespace
