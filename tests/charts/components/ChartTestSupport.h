#pragma once
// Helpers of the chart component tests: point lists that compare and print, and archive round trips.
#include "diagram/components/shapes/CODPointComponent.h"
#include "tests/support/ArchiveBytes.h"
#include <memory>
#include <utility>
#include <vector>

using PointList = std::vector<std::pair<LONG, LONG>>;

inline PointList ToList(const POINT* points, int count)
{
    PointList list;
    for (int i = 0; i < count; ++i)
        list.emplace_back(points[i].x, points[i].y);
    return list;
}

inline PointList LocalVertices(CODPointComponent& comp)
{
    std::vector<POINT> points(size_t(comp.GetVertexCount()));
    comp.CopyVertices(points.data());
    return ToList(points.data(), int(points.size()));
}

// The object stored as an archive of it alone and read back as the same class.
template <class T> std::unique_ptr<T> RoundTrip(const T& object, Bytes* pStored = nullptr)
{
    Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&object); });
    if (pStored)
        *pStored = bytes;
    std::unique_ptr<CObject> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.reset(ar.ReadObject(object.GetRuntimeClass())); });
    return std::unique_ptr<T>(dynamic_cast<T*>(read.release()));
}
