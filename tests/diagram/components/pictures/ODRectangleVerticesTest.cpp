// Dragging a corner of an image or metafile component keeps a rectangle, refuses to flatten it, and
// takes the drag in the parent's coordinates.
#include "PictureFixtures.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/pictures/CODMetafileComponent.h"
#include "tests/diagram/components/shapes/ShapeTestSupport.h"
#include <gtest/gtest.h>
#include <memory>

using namespace picture_fixture;

namespace {

// Both kinds of picture component on (0, 0)-(10, 20).
std::vector<std::unique_ptr<CODPointComponent>> Pictures()
{
    std::vector<std::unique_ptr<CODPointComponent>> comps;
    auto image = std::make_unique<CODImageComponent>();
    SECDib picture;
    picture.Create(10, 20, 24);
    image->LoadFromImage(&picture, FALSE, 0);
    comps.push_back(std::move(image));
    auto metafile = std::make_unique<CODMetafileComponent>();
    metafile->Create(CRect(0, 0, 10, 20));
    comps.push_back(std::move(metafile));
    return comps;
}

TEST(ODRectangleVertices, CornerDragsKeepARectangle)
{
    // Corners run clockwise from the top left, so index 0 is top left, 1 top right, 2 bottom right
    // and 3 bottom left.
    const PointList start { { 0, 0 }, { 10, 0 }, { 10, 20 }, { 0, 20 } };
    // A dragged corner takes its two neighbours along: moving corner 1 by (5, -5) also lifts
    // corner 0 to y -5 and shifts corner 2 to x 15. Crossing the opposite edge is allowed and the
    // corners are not reordered, so the left edge may end at 12 with the right one at 10. Landing
    // exactly on an edge is refused, with a status telling whether width, height or both would be
    // lost.
    struct Row {
        const char* name;
        int index, dx, dy;
        int status;
        PointList after;
    } rows[] = {
        { "top-right outwards", 1, 5, -5, OD_VERTEX_MOVED, { { 0, -5 }, { 15, -5 }, { 15, 20 }, { 0, 20 } } },
        { "bottom-left past the right edge", 3, 12, 0, OD_VERTEX_MOVED, { { 12, 0 }, { 10, 0 }, { 10, 20 }, { 12, 20 } } },
        { "top-left onto the right edge", 0, 10, 0, OD_VERTEX_NO_WIDTH, start },
        { "bottom-right onto the top edge", 2, 0, -20, OD_VERTEX_NO_HEIGHT, start },
        { "top-left onto the bottom-right corner", 0, 10, 20, OD_VERTEX_REFUSED, start },
        { "no such vertex", 4, 1, 1, OD_VERTEX_REFUSED, start },
        { "negative index", -1, 1, 1, OD_VERTEX_REFUSED, start },
    };
    for (auto& comp : Pictures()) {
        SCOPED_TRACE(comp->GetRuntimeClass()->m_lpszClassName);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // Set anew for each row, since an accepted drag changes the corners.
            comp->SetVertices(std::vector<POINT>(start.begin(), start.end()).data(), 4);
            EXPECT_EQ(comp->OffsetVertex(row.index, row.dx, row.dy), row.status);
            EXPECT_EQ(LocalVertices(*comp), row.after);
        }
        // Scaled twice: a drag of (10, 10) seen in the parent is (5, 5) of the component's own.
        comp->SetVertices(std::vector<POINT>(start.begin(), start.end()).data(), 4);
        comp->Scale(2.0f, 2.0f, 0.0f, 0.0f);
        // OffsetVertex above takes its offset in the component's own coordinates, while MoveVertex
        // takes it in the parent's and converts it.
        EXPECT_EQ(comp->MoveVertex(2, 10, 10), OD_VERTEX_MOVED);
        EXPECT_EQ(LocalVertices(*comp), (PointList { { 0, 0 }, { 15, 0 }, { 15, 25 }, { 0, 25 } }));
        // The component's own 15 x 25 rectangle, doubled about the origin, is 30 x 50 in the
        // parent.
        EXPECT_EQ(comp->GetBounds(), CRect(0, 0, 30, 50)) << "MoveVertex recomputes the region";
    }
}

} // namespace
