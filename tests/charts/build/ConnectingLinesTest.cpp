// The connecting lines of every chart type as drawn: each bracket is one run of line pixels from box to
// box, through the hidden connection point where its lines meet, at 100 % and at 300 %.
#include "charts/boxes/CIndiBox.h"
#include "charts/build/CChartBuilder.h"
#include "charts/components/CDoubleLineLinkShape.h"
#include "charts/symbols/CBasicPort.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/IODLinkShape.h"
#include "diagram/model/CODModel.h"
#include "platform/gdi/CDC.h"
#include "tests/charts/build/BuiltChart.h"
#include "tests/charts/build/PedigreeFixture.h"
#include "tests/charts/descendant/DescendantFamily.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Build = std::function<void(CChartBuilder&, const CCommandParser&)>;

// Connecting lines in red and one pixel wide at every zoom; the boxes' outlines stay black, so only the
// lines themselves can carry a run from one box to another.
std::string Sections(const char* section, const std::string& keys)
{
    // The spouse lines are blue, so a run of red pixels cannot pass along a marriage line. [Box]
    // comes last because the keys before it belong to the chart's section.
    return std::string("[") + section + "]\n" + keys
        + "\nLeftGap=10\nTopGap=20\nBoxGap=10\nGenerationGap=40\nlinecolor=255 0 0\nlinewidth=0\n"
          "SiblingLineColor=255 0 0\nSiblingLineWidth=0\nSpouseLineColor=0 0 255\nSpouseLineWidth=0\n"
          "[Box]\nWidth=120\nHeight=40\nFrameLocation=NONE\n";
}

// One end of a bracket where it meets a box (or a marriage line): the link's end vertex there.
struct BoxEnd {
    // In the model's logical units; LineNear turns it into pixels.
    CPoint at;
    std::string what;
};

// The ends at boxes of each bracket: links that share a connection point are one bracket. The
// marriage lines of the drop-line charts are no bracket: their children's lines end on them.
std::vector<std::vector<BoxEnd>> Brackets(const Built& built)
{
    // Union-find over the links: joinedTo[i] leads from link i towards the root of its bracket.
    // Say links 0 and 1 meet at one point and 1 and 2 at another: 1 is joined to 0 at the first
    // point, 2 to the root of 1 at the second, and all three end under 0.
    std::vector<size_t> joinedTo(built.links.size());
    std::iota(joinedTo.begin(), joinedTo.end(), size_t(0));
    auto root = [&](size_t i) {
        // Shortens the path on the way up by pointing a visited link at its grandparent.
        while (joinedTo[i] != i)
            i = joinedTo[i] = joinedTo[joinedTo[i]];
        return i;
    };
    // Tail first, then head, to match the start and end points taken by the same index below.
    auto ends = [](CODLinkComponent* link) {
        return std::array { link->GetTailConnectedPort(), link->GetHeadConnectedPort() };
    };
    auto isBracket = [](CODLinkComponent* link) { return !dynamic_cast<CDoubleLineLinkShape*>(link->GetLinkShape()); };
    std::map<CODSymbolComponent*, size_t> firstLinkAt;
    for (size_t i = 0; i < built.links.size(); ++i)
        for (CODPortComponent* end : ends(built.links[i]))
            if (end && dynamic_cast<CBasicPort*>(end->GetOwner()) && isBracket(built.links[i])) {
                auto [first, added] = firstLinkAt.emplace(end->GetOwner(), i);
                if (!added)
                    joinedTo[root(i)] = root(first->second);
            }
    std::map<size_t, std::vector<BoxEnd>> bracketEnds;
    // Needs a second pass, since a root is final only after the last merge.
    for (size_t i = 0; i < built.links.size(); ++i) {
        CODLinkComponent* link = built.links[i];
        if (!isBracket(link))
            continue;
        const std::array points { link->GetLinkShape()->GetStartPoint(), link->GetLinkShape()->GetEndPoint() };
        for (size_t k = 0; k < 2; ++k) {
            // An end without a port, or with an owner that is no person box, is listed as a
            // marriage line; ends at connection points are inner joints and are left out.
            CODSymbolComponent* owner = ends(link)[k] ? ends(link)[k]->GetOwner() : nullptr;
            if (dynamic_cast<CBasicPort*>(owner))
                continue;
            auto* box = dynamic_cast<CIndiBox*>(owner);
            bracketEnds[root(i)].push_back({ points[k],
                box ? "the box of person " + std::to_string(PersonOf(box)) : std::string("a marriage line") });
        }
    }
    std::vector<std::vector<BoxEnd>> brackets;
    for (auto& entry : bracketEnds)
        brackets.push_back(std::move(entry.second));
    return brackets;
}

// Paints the model once and then answers, for one bracket at a time, which ends hang together.
// FillFrom marks the pixels connected to one end, and WasReached asks about that last filling
// only, so the order of the calls matters.
class Drawing {
public:
    Drawing(CODModel& model, int zoom)
    {
        CRect extent(0, 0, 0, 0);
        for (int i = 0; i < model.GetChildren()->GetSize(); ++i)
            extent.UnionRect(extent, model.GetChildren()->GetAt(i)->GetBounds());
        // Starts at the model's origin with a margin of 10 units on the right and below: a right
        // edge of 200 gives (200 + 10) * 3 = 630 pixels at zoom 3.
        m_image = QImage((extent.right + 10) * zoom, (extent.bottom + 10) * zoom, QImage::Format_RGB32);
        m_image.fill(Qt::white);
        m_dc.CreateForImage(&m_image);
        // The mode comes first because the extents take effect only in a scalable mapping mode.
        // One unit then covers zoom pixels, so (40, 20) falls on (120, 60) at zoom 3.
        m_dc.SetMapMode(MM_ANISOTROPIC);
        m_dc.SetWindowExt(1, 1);
        m_dc.SetViewportExt(zoom, zoom);
        model.Draw(&m_dc);
        m_reached.assign(size_t(m_image.width()) * size_t(m_image.height()), false);
    }

    // Every line pixel reached from the line at the first end, through line pixels; TRUE when the line
    // is drawn there.
    bool FillFrom(const BoxEnd& end)
    {
        // One drawing serves all brackets of a zoom, so the marks of the bracket before are wiped.
        std::fill(m_reached.begin(), m_reached.end(), false);
        const CPoint seed = LineNear(end);
        if (seed.x < 0)
            return false;
        std::vector<CPoint> todo { seed };
        // Marked when put on the stack, here and below, so a pixel is stacked once at most.
        Reach(seed);
        while (!todo.empty()) {
            const CPoint p = todo.back();
            todo.pop_back();
            // Eight neighbours, so slanting one-pixel lines hold together too.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const CPoint q(p.x + dx, p.y + dy);
                    // IsLine has to be asked first: it refuses points outside the image, for which
                    // Reached would index beyond the marks.
                    if (IsLine(q) && !Reached(q)) {
                        Reach(q);
                        todo.push_back(q);
                    }
                }
        }
        return true;
    }

    bool WasReached(const BoxEnd& end)
    {
        const CPoint near = LineNear(end);
        return near.x >= 0 && Reached(near);
    }

private:
    // A line pixel at or next to the end's pixel: the last pixel of a line may be left undrawn.
    CPoint LineNear(const BoxEnd& end)
    {
        // LPtoDP changes the point in place, so a copy is converted.
        CPoint at = end.at;
        m_dc.LPtoDP(&at, 1);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (IsLine(CPoint(at.x + dx, at.y + dy)))
                    return CPoint(at.x + dx, at.y + dy);
        // No real pixel has this value, so x < 0 tells callers that nothing is drawn here.
        return CPoint(-1, -1);
    }
    bool IsLine(const CPoint& p) const
    {
        if (p.x < 0 || p.y < 0 || p.x >= m_image.width() || p.y >= m_image.height())
            return false;
        const QRgb c = m_image.pixel(p.x, p.y);
        // Red lines pass; white fails on green and blue, black and the blue spouse lines on red.
        return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
    }
    size_t Index(const CPoint& p) const { return size_t(p.y) * size_t(m_image.width()) + size_t(p.x); }
    bool Reached(const CPoint& p) const { return m_reached[Index(p)]; }
    void Reach(const CPoint& p) { m_reached[Index(p)] = true; }

    // Declared before m_dc, which draws into it, so that it is destroyed after the context.
    QImage m_image;
    CDC m_dc;
    std::vector<bool> m_reached;
};

CIndiBox* (CChartBuilder::*const kAncestor)(const CCommandParser&) = &CChartBuilder::BuildAncestorChart;

// Wraps a builder method in the common signature and drops the box it returns.
Build Chart(CIndiBox* (CChartBuilder::*build)(const CCommandParser&))
{
    return [build](CChartBuilder& builder, const CCommandParser& parser) { (builder.*build)(parser); };
}

} // namespace

TEST(ConnectingLines, EveryBracketRunsUnbrokenFromBoxToBoxAtEveryZoom)
{
    // The family of DescendantFamily.h: Kai's ancestors, Adam's and Carl's descendants, Carl's family.
    struct Row {
        const char* name;
        const char* section;
        int start;
        const char* keys;
        Build build;
    } rows[] = {
        { "ancestor, columns, with sibling brackets", "Ancestor", 12, "generations=4\nProcessSibling=TRUE",
            Chart(kAncestor) },
        { "ancestor, growing up", "Ancestor", 12, "generations=4\nDirection=UP", Chart(kAncestor) },
        { "compressed ancestor", "AncestorCompressed", 12, "generations=4",
            Chart(&CChartBuilder::BuildAncestorCompressedChart) },
        { "descendant, down", "Descendant", 1, "generations=3", Chart(&CChartBuilder::BuildDescendantChart) },
        { "descendant, up: lines meet at the connection point's first port", "Descendant", 1,
            "generations=3\nDirection=UP", Chart(&CChartBuilder::BuildDescendantChart) },
        { "descendant, left", "Descendant", 1, "generations=3\nDirection=LEFT",
            Chart(&CChartBuilder::BuildDescendantChart) },
        { "drop-line descendant, from the middle of the marriage lines", "BritDescendant", 1, "generations=3",
            Chart(&CChartBuilder::BuildBritDescendantChart) },
        { "hourglass", "HourGlass", 4, "AncestorGenerations=2\nDescendantGenerations=2",
            [](CChartBuilder& builder, const CCommandParser& parser) { builder.BuildHourGlassChart(parser); } },
        { "drop-line hourglass", "BritHourGlass", 4, "AncestorGenerations=2\nDescendantGenerations=2",
            [](CChartBuilder& builder, const CCommandParser& parser) { builder.BuildBritHourGlassChart(parser); } },
        { "family: couples' connectors joined to their children's brackets", "Family", 4,
            "AncestorGenerations=1\nDescendantGenerations=1\nSiblingConnectorLength=15",
            Chart(&CChartBuilder::BuildFamilyChart) },
        { "family, down", "Family", 4,
            "AncestorGenerations=1\nDescendantGenerations=1\nSiblingConnectorLength=15\nDirection=DOWN",
            Chart(&CChartBuilder::BuildFamilyChart) },
        { "waterfall: no connection points, lines from one port", "Waterfall", 1, "generations=3",
            Chart(&CChartBuilder::BuildWaterfallChart) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PedigreeFixture fixture(row.start, Sections(row.section, row.keys), "", kDescendantFamily);
        CODModel model;
        CChartBuilder builder(&model);
        row.build(builder, fixture.Parser());
        const Built built = Collect(model);
        const std::vector<std::vector<BoxEnd>> brackets = Brackets(built);
        // With no brackets the loops below would pass without checking a thing.
        ASSERT_FALSE(brackets.empty());
        // Zoom 3 shows gaps that zoom 1 hides: ends one unit apart are neighbouring pixels at 1,
        // but at 3 two blank pixels lie between them and the run breaks.
        for (int zoom : { 1, 3 }) {
            SCOPED_TRACE("zoom " + std::to_string(zoom));
            Drawing drawing(model, zoom);
            for (const std::vector<BoxEnd>& ends : brackets) {
                // The first end is the seed for the rest, so the test stops when no line is drawn
                // there.
                ASSERT_TRUE(drawing.FillFrom(ends.front())) << "no line drawn at " << ends.front().what;
                for (const BoxEnd& end : ends)
                    EXPECT_TRUE(drawing.WasReached(end))
                        << "the line from " << ends.front().what << " breaks before " << end.what;
            }
        }
    }
}
