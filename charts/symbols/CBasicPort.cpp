#include "charts/symbols/CBasicPort.h"
#include "diagram/components/graph/CODCirclePort.h"
#include "diagram/components/shapes/CODLineComponent.h"
#include "diagram/components/shapes/CODRectComponent.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CBasicPort, CSymbol, VERSIONABLE_SCHEMA | 1)

namespace {

// One stroke of the cross: a faint transparent hairline, so the port shows only its round ports.
CODLineComponent* MakeCrossLine(POINT from, POINT to, LPCTSTR lpszType)
{
    auto* pLine = new CODLineComponent;
    const POINT points[] = { from, to };
    pLine->Create(points, 2);
    pLine->SetType(lpszType);
    CODLineProperties line;
    line.SetColor(RGB(0xE1, 0xE1, 0xE1));
    line.SetTransparent(TRUE);
    line.SetLogicalWidth(LogicalToPoints(0, TRUE));
    pLine->SetProperty(&line);
    return pLine;
}

} // namespace

BOOL CBasicPort::BuildSymbol(BOOL bShowPorts)
{
    auto* pRect = new CODRectComponent;
    pRect->Create(-5, -5, 9, 9);
    CODBoolProperty hidden(OD_PROP_VISIBLE, FALSE);
    pRect->SetProperty(&hidden);
    CODComponentSet set;
    set.Add(pRect);
    set.Add(MakeCrossLine({ 1, 1 }, { 3, 1 }, "Horizontal"));
    set.Add(MakeCrossLine({ 2, 0 }, { 2, 2 }, "Verticle"));
    CreateFromSet(&set);
    SetType("DynamicPort");
    const POINT ends[] = { { 1, 1 }, { 3, 1 }, { 2, 0 }, { 2, 2 } };
    for (const POINT& pt : ends) {
        auto* pPort = new CODCirclePort;
        AddPort(pPort);
        pPort->Create(pt.x, pt.y, 1);
        CODBoolProperty visible(OD_PROP_VISIBLE, bShowPorts);
        pPort->SetProperty(&visible);
    }
    EnableCenterPort(TRUE);
    // Cleared from the start, as drawing would clear it: drawing a chart (for a picture, say) must not
    // change what its file holds.
    DisableScaling();
    UpdateRegion(TRUE);
    return TRUE;
}

void CBasicPort::DisableScaling()
{
    CODEditProperties edit;
    const CODProperty* pOld = FindProperty(OD_PROP_EDIT);
    if (auto* pEdit = dynamic_cast<const CODEditProperties*>(pOld)) {
        if (!pEdit->GetCanScale())
            return;
        edit = *pEdit;
    } else if (pOld) {
        // A record may hold the id as another kind of property, which cannot take the flags.
        RemoveProperty(OD_PROP_EDIT);
    }
    edit.SetCanScale(FALSE);
    SetProperty(&edit);
}

void CBasicPort::OnConnect(CODConnection* pConnection)
{
    CSymbol::OnConnect(pConnection);
    UpdateConnections();
}

void CBasicPort::OnDisconnect(CODConnection* pConnection)
{
    CSymbol::OnDisconnect(pConnection);
    UpdateConnections();
}

BOOL CBasicPort::OnPortMoved(CODConnection* pConnection)
{
    const BOOL bResult = CSymbol::OnPortMoved(pConnection);
    UpdateConnections();
    return bResult;
}

void CBasicPort::OnConnectedSymbolMoved() { UpdateConnections(); }

void CBasicPort::ApplyProperties(const CODPropertySet* pProps)
{
    CSymbol::ApplyProperties(pProps);
    // Properties given to the port (a view's defaults, say) leave it unscalable, as it is drawn.
    DisableScaling();
}

void CBasicPort::Scale(float, float, float, float) { DisableScaling(); }

void CBasicPort::DrawContents(CDC* pDC)
{
    DisableScaling();
    CSymbol::DrawContents(pDC);
}

CODComponent* CBasicPort::Clone() const { return new CBasicPort(*this); }

void CBasicPort::Serialize(CArchive& ar) { CODSymbolComponent::Serialize(ar); }
