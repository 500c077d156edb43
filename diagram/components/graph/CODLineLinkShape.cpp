#include "diagram/components/graph/CODLineLinkShape.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "platform/base/CArchive.h"
#include "diagram/components/graph/ODLinkShapeSupport.h"

IMPLEMENT_SERIAL(CODLineLinkShape, CODLineComponent, VERSIONABLE_SCHEMA | 1)

CODLineLinkShape::CODLineLinkShape() { RegisterProperties(); }

CODLineLinkShape::CODLineLinkShape(const CODLineComponent& line)
{
    CODLineComponent::operator=(line);
    RegisterProperties();
}

CODLineLinkShape::CODLineLinkShape(const CODLineLinkShape& src)
    : CODLineComponent(src)
    , IODLinkShape()
{
    RegisterProperties();
}

BOOL CODLineLinkShape::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_IODLinkShape) {
        *ppvObj = static_cast<IODLinkShape*>(this);
        return TRUE;
    }
    return CODLineComponent::QueryGuid(guid, ppvObj);
}

PropertyMap& CODLineLinkShape::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODLineLinkShape::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (!s_bRegistered)
        s_bRegistered = GetClassPropertyMap().Merge(CODLineComponent::GetClassPropertyMap());
}

CPoint CODLineLinkShape::GetStartPoint() { return GetVertexCount() < 2 ? CPoint(0, 0) : GetVertex(0); }

CPoint CODLineLinkShape::GetEndPoint()
{
    return GetVertexCount() < 2 ? CPoint(0, 0) : GetVertex(GetVertexCount() - 1);
}

BOOL CODLineLinkShape::Route(CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
{
    const int n = GetVertexCount();
    if (n < 2)
        return FALSE;
    const int s = GetLinkSpacing(this);
    CPoint start = pTailPort ? pTailPort->GetLocation() : GetVertex(0);
    CPoint end = pHeadPort ? pHeadPort->GetLocation() : GetVertex(n - 1);
    BOOL bChanged = FALSE;
    auto set = [&](int nIndex, const CPoint& pt) { bChanged |= SetVertex(nIndex, pt) != pt; };
    set(0, start);
    set(n - 1, end);
    // The tail first: with two vertices the head aims at where the tail ended up.
    if (pTailPort && pTailPort->GetOutlineFlag())
        set(0, GetOutlineExit(pTailPort, GetVertex(1), s));
    if (pHeadPort && pHeadPort->GetOutlineFlag())
        set(n - 1, GetOutlineExit(pHeadPort, GetVertex(n - 2), s));
    return bChanged;
}

BOOL CODLineLinkShape::MoveEnd(int nIndex, CODPortComponent* pTailPort, CODPortComponent* pHeadPort)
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

CODComponent* CODLineLinkShape::Clone() const { return new CODLineLinkShape(*this); }
