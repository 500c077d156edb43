/*
 * Checks a two-dimensional affine transform and its float-to-int rounding, working from integer
 * points to the six floats behind them. A point maps as x' = x*e0 + y*e2 + e4 and y' = x*e1 + y*e3
 * + e5, and angles are in tenths of a degree. Each operation is appended after what the transform
 * already holds, so the order of calls in a test is part of what it checks. Exact comparisons
 * cover cases where float arithmetic loses nothing, while tolerances cover the rest. Singular, NaN
 * and out-of-range values have fixed answers here instead of undefined conversions.
 */
#include "diagram/geometry/CODTransform.h"
#include "tests/diagram/geometry/GeometryPrinters.h"
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// The order is first row, second row, translation. Returning an array lets a test compare the six
// values with one ==, which also takes -0 and 0 as equal.
std::array<float, 6> Elements(const CODTransform& t)
{
    std::array<float, 6> e;
    t.GetMatrix(e[0], e[1], e[2], e[3], e[4], e[5]);
    return e;
}

// Nine significant digits tell any two different floats apart, so a failure in the last bit still
// shows in the text.
std::string Describe(const CODTransform& t)
{
    auto e = Elements(t);
    char text[200];
    std::snprintf(text, sizeof text, "[%.9g %.9g | %.9g %.9g | %.9g %.9g]", e[0], e[1], e[2], e[3], e[4], e[5]);
    return text;
}

// Element-wise comparison within eps that prints both matrices when it fails.
::testing::AssertionResult Near(const CODTransform& actual, const std::array<float, 6>& expected, float eps = 1e-6f)
{
    auto e = Elements(actual);
    for (size_t i = 0; i < 6; ++i) {
        // The negated <= makes a NaN element fail, because comparisons with NaN are false; writing
        // "> eps" instead would let NaN pass. With eps 0 the check is exact.
        if (!(std::fabs(e[i] - expected[i]) <= eps)) {
            return ::testing::AssertionFailure()
                << "element " << i << ": actual " << Describe(actual) << " expected " << Describe(CODTransform(expected[0], expected[1], expected[2], expected[3], expected[4], expected[5]));
        }
    }
    return ::testing::AssertionSuccess();
}

bool AllFinite(const CODTransform& t)
{
    for (float v : Elements(t)) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// Builds a pure turn from the identity; 900 is a quarter turn and negative angles turn the other
// way.
CODTransform Rotated(int angle)
{
    CODTransform t;
    t.Rotate(angle);
    return t;
}

} // namespace

TEST(RoundToInt, HalvesRoundAwayFromZero)
{
    // 123456.5 and -1e9 are exactly representable as floats, so these rows test the rounding
    // itself and not an error in the literal.
    struct Row {
        float in;
        int out;
    } rows[] = {
        { 0.5f, 1 }, { -0.5f, -1 }, { 1.49999f, 1 }, { -1.5f, -2 }, { 0.0f, 0 }, { 2.5f, 3 }, { -2.5f, -3 },
        { 2.4999f, 2 }, { -0.49999f, 0 }, { 123456.5f, 123457 }, { -1e9f, -1000000000 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(RoundToInt(row.in), row.out);
    }
}

TEST(RoundToInt, ValuesOutsideTheIntRangeClampAndNaNGivesZero)
{
    // A transform read from a damaged file can produce these; the coordinates must stay defined.
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(RoundToInt(std::numeric_limits<float>::infinity()), INT_MAX);
    EXPECT_EQ(RoundToInt(-std::numeric_limits<float>::infinity()), INT_MIN);
    EXPECT_EQ(RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(RoundToInt(-3e9f), INT_MIN);
    // -2^31 exists both as a float and as an int, so it is the lowest input that converts without
    // clamping.
    EXPECT_EQ(RoundToInt(-2147483648.0f), INT_MIN);
    // This is 2^31 - 128, the largest float below 2^31. INT_MAX itself has no float and would
    // round up to 2^31, so the upper limit has to be tested with care.
    EXPECT_EQ(RoundToInt(2147483520.0f), 2147483520);
}

TEST(CODTransform, StartsAsIdentityAndKeepsTranslationApart)
{
    CODTransform t;
    EXPECT_TRUE(t.IsIdentity());
    EXPECT_FALSE(t.HasTranslation());
    t.Translate(10, -4);
    t.TranslateF(0.5f, 0.0f);
    EXPECT_TRUE(t.HasTranslation());
    EXPECT_FALSE(t.IsIdentity());
    int x = 0, y = 0;
    t.GetTranslation(x, y);
    EXPECT_EQ(x, 11); // 10.5 rounds away from zero
    EXPECT_EQ(y, -4);
    float a = 0, b = 0;
    // Row 2 is the translation as stored, with its fraction; GetTranslation above rounds the same
    // value to 11.
    t.GetRow(2, a, b);
    EXPECT_EQ(a, 10.5f);
    EXPECT_EQ(b, -4.0f);
    t.GetRow(0, a, b);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    t.GetRow(3, a, b); // no such row: outputs untouched
    EXPECT_EQ(a, 1.0f);
    t.SetTranslation(3, 4);
    // SetTranslation replaces the old shift, giving 1 + 3 and 1 + 4. Adding to the old 10.5 would
    // have put x near 15.
    EXPECT_EQ(t.TransformPoint(1, 1), CPoint(4, 5));
    t.SetIdentity();
    EXPECT_TRUE(t.IsIdentity());
}

TEST(CODTransform, QuarterTurnIsExact)
{
    CODTransform t = Rotated(900);
    // The zeros must be exact: a cosine taken from a rounded pi/2 is not quite 0, and far
    // coordinates would multiply that error.
    EXPECT_EQ(Elements(t), (std::array<float, 6> { 0, 1, -1, 0, 0, 0 }));
    EXPECT_EQ(t.TransformPoint(10, 0), CPoint(0, 10));
    EXPECT_FALSE(t.IsScaled());
    EXPECT_EQ(t.GetRotation(), 900);
}

TEST(CODTransform, TwoHalfTurnsGiveTheIdentity)
{
    CODTransform t = Rotated(1800);
    t.Rotate(1800);
    EXPECT_TRUE(t.IsIdentity());
}

TEST(CODTransform, TwoEighthTurnsMatchAQuarterTurnWithinRounding)
{
    CODTransform t = Rotated(450);
    t.Rotate(450);
    // The sine of 45 degrees is rounded and then multiplied and summed, so the entries may miss 0
    // and 1 by a few units in the last place. At x = 1000 an error of 2e-6 is still only 0.002,
    // which rounding to int removes.
    EXPECT_TRUE(Near(t, { 0, 1, -1, 0, 0, 0 }, 2e-6f));
    EXPECT_EQ(t.TransformPoint(1000, 0), CPoint(0, 1000));
}

TEST(CODTransform, ScaleByOneLeavesBitsAlone)
{
    CODTransform t(0.1f, 0.2f, 0.3f, 0.7f, 1.1f, -2.3f);
    auto before = Elements(t);
    t.Scale(1.0f, 1.0f);
    auto after = Elements(t);
    // Comparing bytes is stricter than ==, since it also notices a zero that changed sign. The
    // values have no exact binary form, so any needless recalculation is likely to show.
    EXPECT_EQ(std::memcmp(before.data(), after.data(), sizeof before), 0);

    CODTransform s;
    s.Translate(10, 10);
    s.Scale(2.0f, 3.0f);
    // Scaling after the shift multiplies the shift too: 10 * 2 = 20 and 10 * 3 = 30.
    EXPECT_EQ(Elements(s), (std::array<float, 6> { 2, 0, 0, 3, 20, 30 }));
    EXPECT_TRUE(s.IsScaleNonUniform());
}

TEST(CODTransform, ScaleAtKeepsTheCentreFixed)
{
    CODTransform t;
    t.ScaleAt(2.0f, 3.0f, 50.0f, 20.0f);
    EXPECT_EQ(t.TransformPoint(50, 20), CPoint(50, 20));
    // Offsets from the centre are scaled: 50 + 10 * 2 = 70 and 20 + 10 * 3 = 50.
    EXPECT_EQ(t.TransformPoint(60, 30), CPoint(70, 50));
}

TEST(CODTransform, RotateAtTurnsANonSquareFrame)
{
    CODTransform t;
    t.RotateAt(900, 50.0f, 25.0f, 100, 50);
    // The turn is combined with a stretch so that the 100 x 50 frame fills the same frame again:
    // x' = 100 - 2y and y' = x / 2. The right middle (100, 25) lands on the bottom middle (50,
    // 50).
    EXPECT_TRUE(Near(t, { 0, 0.5f, -2, 0, 100, 0 }, 0.0f));
    EXPECT_EQ(t.TransformPoint(100, 25), CPoint(50, 50));
    EXPECT_EQ(t.TransformPoint(50, 0), CPoint(100, 25));
}

TEST(CODTransform, RotateAtWithAZeroSideTurnsWithoutStretching)
{
    // A zero width made the stretch factor infinite; the turn must stay finite and keep the centre fixed.
    for (auto [w, h] : { std::pair { 0, 50 }, std::pair { 100, 0 } }) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        CODTransform t;
        t.RotateAt(900, 50.0f, 25.0f, w, h);
        EXPECT_TRUE(AllFinite(t)) << Describe(t);
        EXPECT_EQ(t.TransformPoint(50, 25), CPoint(50, 25));
        // The offset (10, 0) from the centre becomes (0, 10), the plain quarter turn with factor
        // 1.
        EXPECT_EQ(t.TransformPoint(60, 25), CPoint(50, 35));
    }
}

TEST(CODTransform, MultiplyAppliesTheOtherFirst)
{
    CODTransform translate;
    translate.Translate(10, 0);
    CODTransform scale;
    scale.Scale(2.0f, 2.0f);
    // The argument acts first: (1 + 10) * 2 = 22. The other way round, 1 * 2 + 10 = 12.
    EXPECT_EQ(scale.Multiply(translate).TransformPoint(1, 1), CPoint(22, 2));
    EXPECT_EQ(translate.Multiply(scale).TransformPoint(1, 1), CPoint(12, 2));
    CODTransform t = scale;
    t *= translate;
    // The compound form keeps the same order, so the right-hand side is applied before the
    // existing transform.
    EXPECT_EQ(t, scale.Multiply(translate));
}

TEST(CODTransform, ElementWiseSumAndDifference)
{
    CODTransform a(1, 2, 3, 4, 5, 6), b(0.5f, 0.5f, 1, 1, -5, 10);
    EXPECT_EQ(Elements(a + b), (std::array<float, 6> { 1.5f, 2.5f, 4, 5, 0, 16 }));
    EXPECT_EQ(Elements(a - b), (std::array<float, 6> { 0.5f, 1.5f, 2, 3, 10, -4 }));
    CODTransform c = a;
    c += b;
    c -= b;
    // These small multiples of one half add and subtract without rounding, so exact equality is
    // fair here.
    EXPECT_EQ(c, a);
    EXPECT_NE(a, b);
}

TEST(CODTransform, InverseUndoesExactTransforms)
{
    CODTransform translate;
    translate.Translate(-37, 120);
    CODTransform quarter = Rotated(-900);
    quarter.Translate(5, 5);
    CODTransform half = Rotated(1800);
    CODTransform scale;
    scale.Scale(3.0f, -2.0f);
    scale.Translate(7, 0);
    // Each matrix sends integer points to integer points, so nothing is lost on the way out and
    // the inverse must return the exact point. With the scale, (13, -7) goes to (3 * 13 + 7, -2 *
    // -7) = (46, 14) and back.
    struct Row {
        const char* name;
        CODTransform t;
    } rows[] = { { "translation", translate }, { "quarter turn", quarter }, { "half turn", half }, { "integer scale", scale } };
    const CPoint points[] = { { 0, 0 }, { 13, -7 }, { -250, 999 }, { 100000, -70000 } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const CPoint& p : points) {
            CPoint q = row.t.TransformPoint(p.x, p.y);
            EXPECT_EQ(row.t.InverseTransformPoint(q.x, q.y), p);
        }
    }
}

TEST(CODTransform, InverseOfAnyTurnScaleAndShiftComesBackWithinAUnit)
{
    // The fixed seed repeats the same cases on each run of one build, though standard libraries
    // may draw different values from the distributions.
    std::mt19937 rng(20240501);
    std::uniform_int_distribution<int> angle(-3600, 3600), coord(-5000, 5000), shift(-1000, 1000);
    // Rounding q moves it by at most half a unit per axis, about 0.71 in length. Factors of at
    // least 1 cannot enlarge that on the way back, so the result rounds to within one unit; a
    // factor below 1 would break this bound.
    std::uniform_real_distribution<float> factor(1.0f, 4.0f);
    for (int i = 0; i < 500; ++i) {
        CODTransform t;
        t.Scale(factor(rng), factor(rng));
        t.Rotate(angle(rng));
        t.Translate(shift(rng), shift(rng));
        CPoint p(coord(rng), coord(rng));
        CPoint q = t.TransformPoint(p.x, p.y);
        CPoint back = t.InverseTransformPoint(q.x, q.y);
        ASSERT_LE(std::abs(back.x - p.x), 1) << Describe(t) << " p=" << p.x << "," << p.y << " back=" << back.x << "," << back.y;
        ASSERT_LE(std::abs(back.y - p.y), 1) << Describe(t) << " p=" << p.x << "," << p.y << " back=" << back.x << "," << back.y;
    }
}

TEST(CODTransform, ProductMapsLikeTheTwoInTurn)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> angle(-1800, 1800), coord(-3000, 3000);
    for (int i = 0; i < 300; ++i) {
        CODTransform child = Rotated(angle(rng));
        child.Translate(coord(rng), coord(rng));
        CODTransform parent;
        parent.Scale(2.0f, 2.0f);
        parent.Rotate(angle(rng));
        parent.Translate(coord(rng), coord(rng));
        int x = coord(rng), y = coord(rng);
        float fx = static_cast<float>(x), fy = static_cast<float>(y);
        // The child acts first and the parent second, both on unrounded floats. The product rounds
        // once at the end, so half a unit of the tolerance is for that and the rest for float
        // error.
        child.TransformFloatPoint(fx, fy);
        parent.TransformFloatPoint(fx, fy);
        CPoint viaProduct = parent.Multiply(child).TransformPoint(x, y);
        ASSERT_LE(std::abs(viaProduct.x - fx), 1.0f) << Describe(parent.Multiply(child)) << " x " << fx;
        ASSERT_LE(std::abs(viaProduct.y - fy), 1.0f) << Describe(parent.Multiply(child)) << " y " << fy;
    }
}

TEST(CODTransform, SingularTransformInvertsAsIdentity)
{
    // A zero scale can come from a file; its inverse must not produce inf or NaN coordinates.
    CODTransform collapsed;
    collapsed.Scale(0.0f, 0.0f);
    collapsed.Translate(40, 50);
    EXPECT_EQ(collapsed.TransformPoint(123, 456), CPoint(40, 50));
    // The fallback ignores the translation as well: the point comes back as given, not shifted by
    // (40, 50).
    EXPECT_EQ(collapsed.InverseTransformPoint(7, -9), CPoint(7, -9));
    EXPECT_EQ(collapsed.GetRotation(), 0);

    CODTransform flat(1, 2, 2, 4, 0, 0); // rows parallel: det 0
    EXPECT_EQ(flat.InverseTransformPoint(10, 20), CPoint(10, 20));
    POINT pts[2] = { { 1, 2 }, { 3, 4 } };
    flat.InverseTransformPoints(pts, 2);
    EXPECT_EQ(pts[1], CPoint(3, 4));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    CODTransform damaged(nan, 0, 0, 1, 0, 0);
    // A determinant of NaN is not equal to 0, so a plain comparison with zero would not catch this
    // case.
    EXPECT_EQ(damaged.InverseTransformPoint(10, 20), CPoint(10, 20));
    EXPECT_EQ(damaged.TransformPoint(10, 20).x, 0);
    (void)damaged.GetRotation(); // defined, whatever it answers
}

TEST(CODTransform, NearlySingularInverseClampsOrCountsAsSingular)
{
    CODTransform small;
    small.Scale(1e-5f, 1e-5f);
    // 100000 / 1e-5 is 1e10, far outside int, so each coordinate stops at the limit on its own
    // side.
    EXPECT_EQ(small.InverseTransformPoint(100000, -100000), CPoint(INT_MAX, INT_MIN));

    // Here the quotients overflow to infinity and inf * 0 would make NaN coordinates.
    CODTransform tiny;
    tiny.Scale(1e-20f, 1e-20f);
    // The determinant is about 1e-40, below the smallest normal float of about 1.2e-38. The
    // transform then counts as singular and the point is returned unchanged instead of clamped.
    EXPECT_EQ(tiny.InverseTransformPoint(1000, -1000), CPoint(1000, -1000));
}

TEST(CODTransform, RotationAndScaleReadBack)
{
    struct Row {
        int angle;
        int rotation;
        float sx, sy;
    } rows[] = {
        { -300, -300, 1, 1 },
        { 900, 900, 1, 1 },
        { -900, -900, 1, 1 },
        { 1200, -600, -1, -1 }, // more than a quarter turn reads as the opposite turn, mirrored twice
        { 1800, 0, -1, -1 },
        { 0, 0, 1, 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.angle);
        CODTransform t = Rotated(row.angle);
        EXPECT_EQ(t.GetRotation(), row.rotation);
        float sx, sy;
        t.GetScale(sx, sy);
        EXPECT_NEAR(sx, row.sx, 1e-6f);
        EXPECT_NEAR(sy, row.sy, 1e-6f);
        // A half turn reads as rotation 0 with both scales -1, so it does not count as rotated.
        EXPECT_EQ(t.IsRotated(), row.rotation != 0);
    }
    CODTransform scaled = Rotated(300);
    scaled.Scale(3.0f, 3.0f);
    // An equal factor on both axes does not change the direction of the rows, so the angle still
    // reads back exactly.
    EXPECT_EQ(scaled.GetRotation(), 300);
}

TEST(CODTransform, IsScaledComparesExactlyWithOne)
{
    // Products and sums are rounded to single precision one by one (the build pins the float mode), so
    // whether a pure turn reads as scaled is the same on every build: the row length after a turn of 40
    // degrees is 0.99999994 and the turn reads as scaled; after 45 degrees it is exactly 1 (carried at
    // double precision it would be 0.99999994). Quarter turns are exact; a half turn mirrors both axes.
    struct Row {
        int angle;
        float length;
        BOOL scaled;
    } rows[] = {
        { 400, 0.99999994f, TRUE }, { 450, 1.0f, FALSE }, { 200, 0.99999994f, TRUE }, { 300, 1.0f, FALSE },
        { 900, 1.0f, FALSE }, { 0, 1.0f, FALSE }, { 1800, -1.0f, TRUE },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.angle);
        float sx, sy;
        Rotated(row.angle).GetScale(sx, sy);
        // 0.99999994 is the float just below 1, so this has to be an exact comparison; any usual
        // tolerance would merge the two cases.
        EXPECT_EQ(sx, row.length);
        EXPECT_EQ(sy, row.length);
        EXPECT_EQ(Rotated(row.angle).IsScaled(), row.scaled);
        // This holds even where IsScaled is TRUE, because both axes have the same factor.
        EXPECT_FALSE(Rotated(row.angle).IsScaleNonUniform());
    }
}

TEST(CODTransform, MapsFarCoordinates)
{
    CODTransform t = Rotated(900);
    t.Translate(200000, -100000);
    // x' = 200000 - 70000 and y' = 100000 - 100000; these whole numbers stay below 2^24, where
    // float is exact.
    EXPECT_EQ(t.TransformPoint(100000, 70000), CPoint(130000, 0));
    EXPECT_EQ(t.InverseTransformPoint(130000, 0), CPoint(100000, 70000));
}

TEST(CODTransform, PointArraysMapInPlaceOrIntoATarget)
{
    CODTransform t;
    t.Translate(1, 2);
    POINT pts[3] = { { 0, 0 }, { 10, 10 }, { -5, 5 } };
    POINT out[3] = {};
    t.TransformPointsTo(pts, out, 3);
    EXPECT_EQ(out[2], CPoint(-4, 7));
    EXPECT_EQ(pts[2], CPoint(-5, 5));
    t.TransformPoints(pts, 2);
    EXPECT_EQ(pts[0], CPoint(1, 2));
    EXPECT_EQ(pts[2], CPoint(-5, 5)); // beyond the count
    t.InverseTransformPointsTo(out, pts, 3);
    EXPECT_EQ(pts[2], CPoint(-5, 5));
    // A null source, a null target or a negative count makes the call do nothing.
    t.TransformPoints(nullptr, 3);
    t.TransformPointsTo(nullptr, out, 3);
    t.InverseTransformPointsTo(pts, nullptr, 3);
    t.TransformPoints(pts, -1);
    // The inverse call above turned (1, 2) back into (0, 0), and the calls after it left that
    // alone.
    EXPECT_EQ(pts[0], CPoint(0, 0));
}
