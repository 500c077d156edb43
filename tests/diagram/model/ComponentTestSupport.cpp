/*
 * Supplies a box whose region, extent and drawing share one helper that turns its local rectangle
 * into a transformed polygon, and a model that maps ids to components. GetShapeRegion applies the
 * box's own transform, the others the top of the thread's stack. NewId reserves nothing in the
 * map; Register makes the entry and sets the component's id with it.
 */
#include "tests/diagram/model/ComponentTestSupport.h"
#include "diagram/model/CODComponentPosition.h"
#include "diagram/geometry/CODTransformStack.h"
#include "diagram/model/ODClassRegistry.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_SERIAL(CTestBox, CODComponent, VERSIONABLE_SCHEMA | 1)

CTestBox::CTestBox(const CRect& rc) : m_rcShape(rc)
{
    ++LiveBoxes();
    UpdateRegion(FALSE);
}

CTestBox::CTestBox(const CTestBox& other) : CODComponent(other), m_rcShape(other.m_rcShape) { ++LiveBoxes(); }

namespace {
CODRgn RectRegion(const CRect& rc, const CODTransform& t)
{
    // The corners run round the rectangle, so the polygon keeps its shape under rotation and does
    // not cross itself.
    POINT pts[4] = { { rc.left, rc.top }, { rc.right, rc.top }, { rc.right, rc.bottom }, { rc.left, rc.bottom } };
    t.TransformPoints(pts, 4);
    CODRgn rgn;
    rgn.CreatePolygonRgn(pts, 4);
    return rgn;
}
} // namespace

void CTestBox::GetShapeRegion(CODRgn& rgn) const
{
    CODTransform t;
    CopyTransform(t);
    rgn = RectRegion(m_rcShape, t);
}

void CTestBox::BuildRegion(CODRgn& rgn) { rgn = RectRegion(m_rcShape, GetThreadTransformStack().Top()); }

void CTestBox::GetOwnExtent(CRect& rcExtent) const
{
    rcExtent = RectRegion(m_rcShape, GetThreadTransformStack().Top()).GetBounds();
}

void CTestBox::DrawContents(CDC* pDC)
{
    // Draws the upright bounds: a 10 by 10 box turned 45 degrees comes out about 14 wide.
    CRect rc = RectRegion(m_rcShape, GetThreadTransformStack().Top()).GetBounds();
    pDC->Rectangle(rc);
    CODComponent::DrawContents(pDC);
}

void CTestBox::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << int(m_rcShape.left) << int(m_rcShape.top) << int(m_rcShape.right) << int(m_rcShape.bottom);
    else {
        int l, t, r, b;
        ar >> l >> t >> r >> b;
        m_rcShape.SetRect(l, t, r, b);
    }
    CODComponent::Serialize(ar);
}

CTestModel::CTestModel() { m_tree.Reset(0, 0, 1000, 1000); }

DWORD CTestModel::NewId()
{
    // Skips ids in use and 0, which Register refuses: with 1 and 2 taken it returns 3.
    while (m_ids.count(m_nextId) || m_nextId == 0)
        ++m_nextId;
    return m_nextId++;
}

BOOL CTestModel::Register(DWORD id, CODComponent* pComp)
{
    if (id == 0)
        return FALSE;
    auto it = m_ids.find(id);
    if (it != m_ids.end())
        return it->second == pComp;
    // A component moving from id 5 to 9 loses entry 5. The pointer check spares an entry held by
    // another component with the same id.
    auto own = m_ids.find(pComp->GetId());
    if (pComp->GetId() != 0 && own != m_ids.end() && own->second == pComp)
        m_ids.erase(own);
    m_ids[id] = pComp;
    pComp->SetId(id);
    return TRUE;
}

BOOL CTestModel::Unregister(CODComponent* pComp)
{
    auto it = m_ids.find(pComp->GetId());
    if (it == m_ids.end() || it->second != pComp)
        return FALSE;
    m_ids.erase(it);
    return TRUE;
}

BOOL CTestModel::UnregisterId(DWORD id) { return m_ids.erase(id) != 0; }

CODComponent* CTestModel::FindComponent(DWORD id) const
{
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

void RegisterComponentTestClasses()
{
    ODRegisterDiagramClasses();
    AfxRegisterClass(RUNTIME_CLASS(CTestBox));
}
