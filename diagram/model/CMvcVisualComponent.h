#pragma once
// The visual component of the MVC layer: a visual face, a counted face and a bounds rectangle. It
// draws nothing itself; the diagram components and the viewports build on it.
#include "diagram/geometry/IBounds2D.h"
#include "diagram/base/IRefCount.h"
#include "diagram/model/IVisual.h"

class CMvcVisualComponent : public IVisual, public IRefCount, public IBounds2D {
public:
    CMvcVisualComponent() = default;
    ~CMvcVisualComponent() override = default;

    // Answers the visual face, the bounds faces, IQueryGuid and IRefCount; adds no reference.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;

    void Draw(CDC*) override { }
    void PrepareDC(CDC*) override { }
    void CleanupDC(CDC*) override { }
    void OnInitialUpdate() override { }

    // Moves the top-left corner by the offset through SetOrigin; answers the old origin.
    virtual CPoint MoveOrigin(int dx, int dy);
    // The new width is width * nx / dx and the new height height * ny / dy (integer arithmetic). With
    // bKeepCentre the rectangle is first moved so that the scaled one keeps the centre. A zero divisor
    // leaves the rectangle as it is. Answers the old size.
    virtual CSize ScaleBounds(int nx, int dx, int ny, int dy, BOOL bKeepCentre);
    // No margins: all zero.
    virtual void GetMargins(CRect& rcMargins) const;

    CSize GetSize() const override { return m_rcBounds.Size(); }
    CSize SetSize(int cx, int cy) override;
    CRect GetBounds() const override { return m_rcBounds; }
    CPoint GetOrigin() const override { return m_rcBounds.TopLeft(); }
    // Moves the top-left corner only: right and bottom stay where they were.
    CPoint SetOrigin(int x, int y) override;
    CPoint OffsetOrigin(int dx, int dy) override;

protected:
    CMvcVisualComponent(const CMvcVisualComponent&) = default;
    CMvcVisualComponent& operator=(const CMvcVisualComponent&) = default;

    CRect m_rcBounds;
};
