#pragma once
// How the parts of a person box are found and measured: the main rectangle and the frame by their
// Types and kinds, boxes in the box's own coordinates (where its parts are laid out) and in the model's
// (where its ports lie).
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/geometry/CODRgn.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/model/CODComponent.h"
#include <algorithm>
#include <climits>

namespace IndiBoxParts {

inline constexpr const char* mainBoxType = "MainBox";
inline constexpr const char* frameType = "Frame";

// Sizes and places are summed wide and kept in the int range: a box read from a file may hold any
// coordinates and widths.
inline int ToInt(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
inline int WidthOf(const CRect& rc) { return ToInt(static_cast<long long>(rc.right) - rc.left); }
inline int HeightOf(const CRect& rc) { return ToInt(static_cast<long long>(rc.bottom) - rc.top); }

// The main rectangle: a rectangle part of its Type. The kind is asked of the runtime class, far cheaper
// than a failing cast through a component's bases.
inline bool IsMainBox(CODComponent* pPart)
{
    return pPart && pPart->IsKindOf(RUNTIME_CLASS(CODRectComponent)) && pPart->GetType() == mainBoxType;
}

// The part's shape box in its parent's coordinates (the box's own).
inline CRect LocalBox(const CODComponent* pPart)
{
    CODRgn rgn;
    if (pPart)
        pPart->GetShapeRegion(rgn);
    return rgn.GetBounds();
}

// A rectangle of the box's own coordinates in model coordinates.
inline CRect ModelBox(const CODComponent* pBox, const CRect& rc)
{
    CODTransform t;
    pBox->GetCompositeTransform(t);
    const CPoint a = t.TransformPoint(rc.left, rc.top), b = t.TransformPoint(rc.right, rc.bottom);
    CRect result(a.x, a.y, b.x, b.y);
    result.NormalizeRect();
    return result;
}

} // namespace IndiBoxParts
