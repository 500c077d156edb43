// Every kind of drawn component draws, is hit where it lies and missed beside it, clones to an equal
// component and reads back from its record to one that writes the same bytes.
#include "diagram/components/shapes/CODClosedCurveComponent.h"
#include "diagram/components/shapes/CODCurveComponent.h"
#include "diagram/components/shapes/CODEllipseComponent.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODPolygonComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/properties/ODPropertyIds.h"
#include "tests/diagram/components/shapes/ShapeTestArrow.h"
#include "tests/diagram/components/shapes/ShapeTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/CRecordingDC.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One row of the parameter table: how to build a component, what its drawing should start with,
// and one point on it and one off it.
struct Kind {
    const char* name;
    // Returns a new component that the caller must delete.
    std::function<CODPointComponent*()> make;
    const char* drawOp; // the primitive its drawing records first
    CPoint hit, miss; // model points, hit tolerance 2
};

// An open line with a right-angled bend. The miss point (50, 30) lies inside its bounding box but
// 20 away from either stroke.
CODPointComponent* Line()
{
    auto* line = new CODLineComponent;
    const POINT pts[] = { { 10, 10 }, { 90, 10 }, { 90, 60 } };
    line->Create(pts, 3);
    line->SetHeadEndpoint(new CTestArrow);
    // The endpoint was attached after the points were set, so the region is worked out again to
    // take it in.
    line->UpdateRegion(FALSE);
    return line;
}

CODPointComponent* Rect()
{
    auto* rect = new CODRectComponent;
    rect->Create(10, 10, 60, 40);
    // The angle is in tenths of a degree, so this is 30 degrees about the centre (35, 25),
    // followed by the width and height. The turn uncovers the old corner (10, 10), which serves as
    // the miss point.
    rect->Rotate(300, 35, 25, 50, 30);
    return rect;
}

// The fourth point cuts a notch into the lower side. (30, 40) lies in that notch, inside the
// bounding box but outside the shape, so a test of the box alone would wrongly report a hit.
CODPointComponent* Polygon()
{
    auto* polygon = new CODPolygonComponent;
    const POINT pts[] = { { 0, 0 }, { 60, 0 }, { 60, 60 }, { 30, 20 }, { 0, 60 } };
    polygon->Create(pts, 5);
    return polygon;
}

// An S of two segments from (0, 50) to (120, 50).
const POINT kCurvePoints[] = { { 0, 50 }, { 20, 0 }, { 40, 0 }, { 60, 50 }, { 80, 100 }, { 100, 100 }, { 120, 50 } };

// Seven points make two Bezier segments that share the fourth point. Halfway along the first the
// curve is at (30, 12.5), so the miss point (30, 2) is about 10 away although it is close to the
// control points.
CODPointComponent* Curve()
{
    auto* curve = new CODCurveComponent;
    curve->Create(kCurvePoints, 7);
    return curve;
}

// Uses the points of the open curve, but here the inside counts too: (30, 30) lies between the
// arch, whose top is at 12.5, and the closing line at 50.
CODPointComponent* ClosedCurve()
{
    auto* closed = new CODClosedCurveComponent;
    closed->Create(kCurvePoints, 7);
    return closed;
}

CODPointComponent* Ellipse()
{
    auto* ellipse = new CODEllipseComponent;
    ellipse->Create(0, 0, 100, 60);
    ellipse->Rotate(900, 50, 30, 100, 60);
    return ellipse;
}

CODPointComponent* Text()
{
    auto* text = new CODTextComponent;
    text->SetIntValue(OD_PROP_MULTILINE, 1);
    // Two letters are written as UTF-8 byte pairs, so the text is longer in bytes than in
    // characters, and the line break gives it two lines.
    text->SetText("\xC3\x85sa\n\xC3\x96rn");
    text->CreateInRect(CRect(10, 10, 110, 60), nullptr);
    text->Rotate(300, 60, 35, 1, 1);
    return text;
}

const Kind kKinds[] = {
    { "line", Line, "Polyline", { 50, 10 }, { 50, 30 } }, { "rectangle", Rect, "Polygon", { 35, 25 }, { 10, 10 } },
    { "polygon", Polygon, "Polygon", { 10, 30 }, { 30, 40 } },
    { "curve", Curve, "PolyBezier", { 34, 14 }, { 30, 2 } }, // on the curve; off it, near its control points
    { "closed_curve", ClosedCurve, "Path", { 30, 30 }, { 60, 0 } },
    { "ellipse", Ellipse, "Path", { 50, 30 }, { 3, 3 } }, // a quarter turn keeping the box's aspect
    { "text", Text, "Polygon", { 60, 35 }, { 12, 58 } }, // the box turned by 30 degrees
};

// Found by googletest through the type's namespace; a failing case then shows its name instead of
// the raw bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

struct ComponentKinds : testing::TestWithParam<Kind> {
    // Runs once before the first case of the suite, not before each.
    static void SetUpTestSuite() { RegisterShapeTestClasses(); }
};

// Stores through a base pointer, so the record names the object's class as well as its data. Equal
// bytes serve as the test's measure of equal components.
Bytes Record(const CObject* pOb)
{
    return StoreBytes([&](CArchive& ar) { ar << pOb; });
}

TEST_P(ComponentKinds, DrawsHitTestsClonesAndRoundTrips)
{
    const Kind& kind = GetParam();
    std::unique_ptr<CODPointComponent> comp(kind.make());
    comp->SetName(kind.name);

    CRecordingDC dc;
    comp->Draw(&dc);
    // Stops here when nothing was drawn, because the next line reads the first call.
    ASSERT_FALSE(dc.Calls().empty());
    EXPECT_EQ(dc.Calls()[0].op, kind.drawOp) << dc.Log();

    EXPECT_TRUE(comp->GetRegion().HitTest(kind.hit.x, kind.hit.y, 2));
    EXPECT_FALSE(comp->GetRegion().HitTest(kind.miss.x, kind.miss.y, 2));

    Bytes record = Record(comp.get());
    std::unique_ptr<CODComponent> clone(comp->Clone());
    // Clone returns a base pointer, so the class is compared separately from the contents.
    EXPECT_EQ(clone->GetRuntimeClass(), comp->GetRuntimeClass());
    EXPECT_EQ(Record(clone.get()), record);

    std::unique_ptr<CObject> read;
    // Asks only for the common base class; the class named in the record decides which kind is
    // made.
    LoadBytes(record, [&](CArchive& ar) { read.reset(ar.ReadObject(RUNTIME_CLASS(CODPointComponent))); });
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetRuntimeClass(), comp->GetRuntimeClass());
    EXPECT_EQ(Record(read.get()), record);
    auto* loaded = static_cast<CODPointComponent*>(read.get());
    // Works out the region from the data just read, before bounds and hits are compared with the
    // original's.
    loaded->UpdateRegion(FALSE);
    EXPECT_EQ(loaded->GetBounds(), comp->GetBounds());
    EXPECT_TRUE(loaded->GetRegion().HitTest(kind.hit.x, kind.hit.y, 2));
}

// Names each case after its row. Such names may hold only letters, digits and underscores, hence
// closed_curve with an underscore.
INSTANTIATE_TEST_SUITE_P(All, ComponentKinds, testing::ValuesIn(kKinds),
    [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

} // namespace
