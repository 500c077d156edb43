#pragma once
// Margins around a viewport's drawing area (device units), for rulers or scroll bars. The viewport's
// bounds stay the drawing area; the margins lie outside it, so the outer area of a wrapped viewport is
// its bounds grown by the margins of this layer and of every layer below. The bounds faces of this
// layer speak of its outer area.
#include "platform/base/CRect.h"

#include <algorithm>

template <class BASE>
class MvcWrapper_T : public BASE {
public:
    MvcWrapper_T() = default;

    // The layers below's margins plus this layer's own, side by side.
    void GetMargins(CRect& rcMargins) const override
    {
        BASE::GetMargins(rcMargins);
        rcMargins.left += m_rcMargins.left;
        rcMargins.top += m_rcMargins.top;
        rcMargins.right += m_rcMargins.right;
        rcMargins.bottom += m_rcMargins.bottom;
    }
    // The point is this layer's outer origin.
    CPoint SetOrigin(int x, int y) override { return BASE::SetOrigin(x + m_rcMargins.left, y + m_rcMargins.top); }
    // The size is this layer's outer size.
    CSize SetSize(int cx, int cy) override
    {
        return BASE::SetSize(std::max(0, cx - m_rcMargins.left - m_rcMargins.right),
            std::max(0, cy - m_rcMargins.top - m_rcMargins.bottom));
    }

    // Keeps this layer's outer area where it is: the area inside the margins (the layers below's
    // outer area) moves and shrinks by the change of the margins, through the lower layers' bounds
    // faces so that they follow. Each layer sets its own margins (not virtual).
    void SetMargins(const CRect& rcMargins)
    {
        CRect rcAll;
        MvcWrapper_T::GetMargins(rcAll); // this layer's and those below: the layers above keep theirs
        CRect rcBounds = this->GetBounds();
        CPoint outer(rcBounds.left - rcAll.left, rcBounds.top - rcAll.top);
        CSize outerSize(rcBounds.Width() + rcAll.left + rcAll.right, rcBounds.Height() + rcAll.top + rcAll.bottom);
        m_rcMargins = rcMargins;
        BASE::SetOrigin(outer.x + rcMargins.left, outer.y + rcMargins.top);
        BASE::SetSize(std::max(0, int(outerSize.cx - rcMargins.left - rcMargins.right)),
            std::max(0, int(outerSize.cy - rcMargins.top - rcMargins.bottom)));
    }
    const CRect& GetOwnMargins() const { return m_rcMargins; }

protected:
    CRect m_rcMargins;
};
