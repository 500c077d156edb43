#include "charts/components/CDoubleLineLinkShape.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/ODLinkShapeSupport.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CDoubleLineLinkShape, CDoubleLineComp, VERSIONABLE_SCHEMA | 1)

CDoubleLineLinkShape::CDoubleLineLinkShape() { RegisterProperties(); }

CDoubleLineLinkShape::CDoubleLineLinkShape(const CDoubleLineLinkShape& src)
    : CDoubleLineComp(src)
    , IODLinkShape()
{
    RegisterProperties();
}

BOOL CDoubleLineLinkShape::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_IODLinkShape) {
        *ppvObj = static_cast<IODLinkShape*>(this);
        return TRUE;
    }
    return CDoubleLineComp::QueryGuid(guid, ppvObj);
}

PropertyMap& CDoubleLineLinkShape::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CDoubleLineLinkShape::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODLineComponent::GetClassPropertyMap());
}

CPoint CDoubleLineLinkShape::GetStartPoint() { return GetVertexCount() < 2 ? CPoint(0, 0) : GetVertex(0); }

CPoint CDoubleLineLinkShape::GetEndPoint()
{
    return GetVertexCount() < 2 ? CPoint(0, 0) : GetVertex(GetVertexCount() - 1);
}

BOOL CDoubleLineLinkShape::Route(CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    const int n = GetVertexCount();
    if (n < 2)
        return FALSE;
    const int s = GetLinkSpacing(this);
    BOOL bChanged = FALSE;
    auto set = [&](int nIndex, const CPoint& pt) { bChanged |= SetVertex(nIndex, pt) != pt; };
    set(0, pTailPort ? pTailPort->GetLocation() : GetVertex(0));
    set(n - 1, pHeadPort ? pHeadPort->GetLocation() : GetVertex(n - 1));
    // The tail first: with two vertices the head aims at where the tail ended up.
    if (pTailPort && pTailPort->GetOutlineFlag())
        set(0, GetOutlineExit(pTailPort, GetVertex(1), s));
    if (pHeadPort && pHeadPort->GetOutlineFlag())
        set(n - 1, GetOutlineExit(pHeadPort, GetVertex(n - 2), s));
    return bChanged;
}

BOOL CDoubleLineLinkShape::MoveEnd(int nIndex, CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    const int n = GetVertexCount();
    const int s = GetLinkSpacing(this);
    BOOL bChanged = FALSE;
    auto set = [&](int nVertex, const CPoint& pt) { bChanged |= SetVertex(nVertex, pt) != pt; };
    if (n >= 2 && nIndex == 1 && pTailPort && pTailPort->GetOutlineFlag())
        set(0, GetOutlineExit(pTailPort, GetVertex(1), s));
    if (n >= 2 && nIndex == n - 2 && pHeadPort && pHeadPort->GetOutlineFlag())
        set(n - 1, GetOutlineExit(pHeadPort, GetVertex(n - 2), s));
    return bChanged;
}

CODComponent* CDoubleLineLinkShape::Clone() const { return new CDoubleLineLinkShape(*this); }
