#pragma once
// Where a component stood: its body box, a copy of its own transform and, for components made of
// vertices, the vertices. Taken by CODComponent::SavePosition and put back by ApplyTo; the editing
// commands keep them for undo and write them with the commands.
#include "diagram/geometry/CODTransform.h"
#include "platform/base/CObject.h"
#include "platform/base/CRect.h"
#include <memory>
#include <vector>

class CODComponent;
class IODPoints;

class CODComponentPosition : public CObject {
    DECLARE_SERIAL(CODComponentPosition)

public:
    // An empty box, no transform, no points.
    CODComponentPosition() = default;
    // The component's body box and a copy of its transform (none for a null component).
    explicit CODComponentPosition(CODComponent* pComp);
    CODComponentPosition(const CODComponentPosition&) = delete;
    CODComponentPosition& operator=(const CODComponentPosition&) = delete;
    // Moved whole: the undo of a whole chart keeps its positions in one list.
    CODComponentPosition(CODComponentPosition&&) noexcept;
    CODComponentPosition& operator=(CODComponentPosition&&) noexcept;
    ~CODComponentPosition() override;

    const CRect& GetBounds() const { return m_rcBounds; }
    void SetBounds(const CRect& rc) { m_rcBounds = rc; }
    const CODTransform* GetTransform() const { return m_pTransform.get(); }
    // Stores a copy (none for null).
    void SetTransform(const CODTransform* pTransform);
    int GetPointCount() const { return int(m_points.size()); }
    const POINT* GetPoints() const { return m_points.data(); }
    // A copy of the points; none for a null array or a count that is not positive.
    void SetPoints(const POINT* pPoints, int nCount);
    // A copy of the interface's vertices; none for null or a shape without vertices.
    void SetPoints(IODPoints* pPoints);
    // The component's restore with this position; 0 for null.
    virtual BOOL ApplyTo(CODComponent* pComp);

    // Record: the transform (object or null), the box (16 bytes), the 32-bit point count and the
    // points as pairs of 32-bit x, y. No schema word of its own.
    void Serialize(CArchive& ar) override;

private:
    CRect m_rcBounds;
    std::unique_ptr<CODTransform> m_pTransform;
    std::vector<POINT> m_points;
};
