/*
 * Draws a ruler component into a recording device context and checks the ticks, labels and outline
 * that arrive there. DrawRuler sorts the recorded calls into a Drawn, and the tests compare its
 * positions and texts with values worked out from the mapping. The mapping of the shared CODRuler
 * sets how many units an inch takes, which decides the levels that are drawn and the one that
 * carries labels. The last test leaves drawing aside and checks what a component keeps when it is
 * archived or cloned.
 */
#include "diagram/components/page/CODRulerComponent.h"
#include "diagram/edit/CODRuler.h"
#include "diagram/properties/ODPropertyIds.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/CRecordingDC.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// What a drawing left behind. Two-point polylines count as ticks and polygons as outlines;
// labelAngle is that of the last text.
struct Drawn {
    std::map<int, int> ticksByLength; // tick length -> how many
    std::vector<int> tickPositions; // along the ruler, of the longest ticks
    std::vector<std::pair<QString, QPoint>> labels;
    int outlines = 0;
    double labelAngle = 0;
};

// Evaluates everything the dc has recorded, not just this drawing, so each drawing needs a dc
// without earlier calls.
Drawn DrawRuler(CODRulerComponent& ruler, CRecordingDC& dc, bool bVertical)
{
    ruler.Draw(&dc);
    Drawn drawn;
    int longest = 0;
    for (const RecordedCall& call : dc.Calls()) {
        if (call.op == "Polygon")
            ++drawn.outlines;
        if (call.op == "Polyline" && call.points.size() == 2) {
            // Ticks stand across the ruler: on a vertical one they run along x, so their length is
            // the difference in x and their position is y.
            int length = bVertical ? std::abs(call.points[0].x() - call.points[1].x())
                                   : std::abs(call.points[0].y() - call.points[1].y());
            ++drawn.ticksByLength[length];
            longest = std::max(longest, length);
        }
        if (call.op == "Text") {
            // A text recorded without a point is entered at the origin.
            drawn.labels.push_back({ call.text, call.points.empty() ? QPoint() : call.points[0] });
            drawn.labelAngle = call.angle;
        }
    }
    // A second pass, because the longest length is known only after all the calls have been seen.
    for (const RecordedCall& call : dc.Calls()) {
        if (call.op == "Polyline" && call.points.size() == 2
            && (bVertical ? std::abs(call.points[0].x() - call.points[1].x())
                          : std::abs(call.points[0].y() - call.points[1].y()))
                == longest)
            drawn.tickPositions.push_back(bVertical ? call.points[0].y() : call.points[0].x());
    }
    return drawn;
}

std::vector<QString> Texts(const Drawn& drawn)
{
    std::vector<QString> texts;
    for (const auto& label : drawn.labels)
        texts.push_back(label.first);
    return texts;
}

class RulerDrawing : public testing::Test {
protected:
    RulerDrawing() { m_ruler.SetMapping(MM_TEXT, CSize(1, 1), CSize(1, 1)); } // 96 units an inch

    // The component refers to m_ruler by pointer. As a local of the test body it is gone before
    // the fixture destroys the ruler.
    std::unique_ptr<CODRulerComponent> MakeRuler(int nOrientation, const CRect& rc)
    {
        auto pRuler = std::make_unique<CODRulerComponent>(&m_ruler);
        pRuler->Create(nOrientation, rc);
        return pRuler;
    }

    CODRuler m_ruler;
    CRecordingDC m_dc { 1000, 1000 };
};

// Each level also draws where a coarser one already has a tick, so the counts are for whole
// levels: half inches are 48 units apart and give 400 / 48 = 8 steps and 9 ticks, sixteenths 400 /
// 6 = 66 steps and 67 ticks. The lengths are cut to whole numbers: 20, 13, 8, 5, 3.
TEST_F(RulerDrawing, InchRulerDrawsTheLevelsThatFitAndLabelsTheInches)
{
    auto pRuler = MakeRuler(CODRulerComponent::kHorizontal, CRect(0, 0, 400, 20));
    Drawn drawn = DrawRuler(*pRuler, m_dc, false);
    EXPECT_EQ(drawn.outlines, 1);
    // 36 and 12 inches are wider than 500 pixels; 1 inch down to 1/16 inch are drawn, each level's ticks
    // two thirds as long as the level before.
    EXPECT_EQ(drawn.ticksByLength, (std::map<int, int> { { 20, 5 }, { 13, 9 }, { 8, 17 }, { 5, 34 }, { 3, 67 } }));
    EXPECT_EQ(drawn.tickPositions, (std::vector<int> { 0, 96, 192, 288, 384 }));
    EXPECT_EQ(Texts(drawn), (std::vector<QString> { "0", "1", "2", "3", "4" }));
    ASSERT_EQ(drawn.labels.size(), 5u);
    // The text starts 4 units beyond its tick.
    EXPECT_EQ(drawn.labels[1].second.x(), 96 + 4);
}

TEST_F(RulerDrawing, TicksAndLabelsCountFromTheZeroPoint)
{
    auto pRuler = MakeRuler(CODRulerComponent::kHorizontal, CRect(0, 0, 400, 20));
    // Inches now count both ways from 200: 200 - 2 x 96 = 8 is the first tick inside the strip and
    // carries the label -2.
    pRuler->SetZeroPoint(CPoint(200, 0));
    Drawn drawn = DrawRuler(*pRuler, m_dc, false);
    EXPECT_EQ(drawn.tickPositions, (std::vector<int> { 8, 104, 200, 296, 392 }));
    EXPECT_EQ(Texts(drawn), (std::vector<QString> { "-2", "-1", "0", "1", "2" }));
}

TEST_F(RulerDrawing, LabelsMoveToACoarserLevelWhenTheyDoNotFit)
{
    // Labels an inch apart would have just 20 units each, so they move up to the 12 inch level.
    m_ruler.SetMapping(MM_ANISOTROPIC, CSize(20, 20), CSize(96, 96)); // an inch is 20 units
    auto pRuler = MakeRuler(CODRulerComponent::kHorizontal, CRect(0, 0, 600, 20));
    Drawn drawn = DrawRuler(*pRuler, m_dc, false);
    EXPECT_EQ(drawn.tickPositions, (std::vector<int> { 0, 240, 480 })) << "12 inches at 240 units";
    EXPECT_EQ(Texts(drawn), (std::vector<QString> { "0", "12", "24" }));
}

// A strip of 200 has room for the zero tick of the 10 cm level and for centimetres 0 to 5, the
// last at about 189.
TEST_F(RulerDrawing, MetricRulerLabelsItsUnit)
{
    m_ruler.SetUnits(OD_CENTIMETERS);
    auto pRuler = MakeRuler(CODRulerComponent::kHorizontal, CRect(0, 0, 200, 20));
    Drawn drawn = DrawRuler(*pRuler, m_dc, false);
    // 10 cm (378 px) is drawn, 1 cm (38 px) carries the labels; 1 mm (3.8 px) is below the detail.
    EXPECT_EQ(Texts(drawn), (std::vector<QString> { "0", "1", "2", "3", "4", "5" }));
    EXPECT_EQ(drawn.ticksByLength.size(), 2u);
}

TEST_F(RulerDrawing, VerticalRulerWritesTurnedLabels)
{
    // Width and height change places: the strip is 20 wide and 300 high, so the last inch tick is
    // at 288.
    auto pRuler = MakeRuler(CODRulerComponent::kVertical, CRect(0, 0, 20, 300));
    Drawn drawn = DrawRuler(*pRuler, m_dc, true);
    EXPECT_EQ(drawn.tickPositions, (std::vector<int> { 0, 96, 192, 288 }));
    EXPECT_EQ(Texts(drawn), (std::vector<QString> { "0", "1", "2", "3" }));
    EXPECT_EQ(drawn.labelAngle, 90);
}

TEST_F(RulerDrawing, OutsideTheClipNothingIsDrawnAndWithoutARulerOnlyTheStrip)
{
    auto pRuler = MakeRuler(CODRulerComponent::kHorizontal, CRect(0, 0, 400, 20));
    // The clip lies wholly outside the strip, so not even the outline may be recorded.
    m_dc.IntersectClipRect(500, 500, 600, 600);
    EXPECT_TRUE(DrawRuler(*pRuler, m_dc, false).ticksByLength.empty());
    EXPECT_EQ(m_dc.Calls().size(), 0u);

    // A new context, because m_dc is still clipped.
    CRecordingDC dc;
    // Without a ruler there are no units to place ticks by, yet the outline is still drawn.
    pRuler->SetRuler(nullptr);
    Drawn drawn = DrawRuler(*pRuler, dc, false);
    EXPECT_EQ(drawn.outlines, 1);
    EXPECT_TRUE(drawn.ticksByLength.empty());
    EXPECT_TRUE(drawn.labels.empty());
}

TEST(CODRulerComponent, RecordKeepsTheShapeAndPropertiesButNotTheRuler)
{
    CODRuler ruler;
    CODRulerComponent component(&ruler);
    component.Create(CODRulerComponent::kVertical, CRect(5, 6, 25, 306));
    EXPECT_STREQ(component.GetName(), "Ruler");
    // Stored through a CObject pointer, so the record names the class and ReadObject can create
    // the object again. The caller owns the result.
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&component); });
    std::unique_ptr<CObject> pObject;
    LoadBytes(bytes, [&](CArchive& ar) { pObject.reset(ar.ReadObject(RUNTIME_CLASS(CODRulerComponent))); });
    auto* pLoaded = static_cast<CODRulerComponent*>(pObject.get());
    EXPECT_EQ(pLoaded->GetRect(), CRect(5, 6, 25, 306));
    // The pointer to the ruler is not part of the record, so a loaded component has none until
    // SetRuler is called.
    EXPECT_EQ(pLoaded->GetRuler(), nullptr);
    int nOrientation = 0;
    pLoaded->GetIntValue(OD_PROP_RULER_ORIENTATION, nOrientation);
    EXPECT_EQ(nOrientation, CODRulerComponent::kVertical);

    std::unique_ptr<CODComponent> pCopy(component.Clone());
    auto* pRulerCopy = static_cast<CODRulerComponent*>(pCopy.get());
    // A clone points to the same ruler as its source and does not copy it.
    EXPECT_EQ(pRulerCopy->GetRuler(), &ruler);
    // The zero point starts at the top left corner of the rectangle given to Create.
    EXPECT_EQ(pRulerCopy->GetZeroPoint(), CPoint(5, 6));
    // SetRect has nothing to move before Create has run, and reports that with FALSE.
    EXPECT_FALSE(CODRulerComponent().SetRect(CRect(0, 0, 1, 1))) << "no vertices yet";
}

} // namespace
