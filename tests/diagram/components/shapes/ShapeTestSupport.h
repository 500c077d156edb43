#pragma once
// Helpers of the shape tests: vertex lists as plain vectors that compare and print.
#include "diagram/components/shapes/CODPointComponent.h"
#include "tests/diagram/geometry/GeometryPrinters.h"
#include <initializer_list>
#include <vector>

using PointList = std::vector<CPoint>;

// The local vertices of a shape.
inline PointList LocalVertices(CODPointComponent& comp)
{
    PointList points(size_t(comp.GetVertexCount()));
    comp.CopyVertices(points.data());
    return points;
}

// The vertices in model coordinates, through the vertex face.
inline PointList ModelVertices(CODPointComponent& comp)
{
    PointList points;
    for (int i = 0; i < comp.GetVertexCount(); ++i)
        points.push_back(comp.GetVertex(i));
    return points;
}

inline void SetLocalVertices(CODPointComponent& comp, std::initializer_list<CPoint> points)
{
    std::vector<POINT> plain(points.begin(), points.end());
    comp.SetVertices(plain.data(), int(plain.size()));
    comp.UpdateRegion(FALSE);
}

// Registers the diagram classes and the test decoration with the archive.
void RegisterShapeTestClasses();
