/*
 * Connects a diagram model with its window: it sets the mapping up from the model's size, turns
 * change messages into repaints, and creates and destroys the child windows of window components.
 * OnUpdate is the main path, sorting a command first by type and then by code before it
 * invalidates single areas or everything. The virtual area is read from and written to the model,
 * so it is empty without one. Mapping setters run the base class first and then hand the new
 * values to the ruler. OnInitialUpdate must set the extents before it rescales the properties,
 * which are measured through that mapping.
 */
#include "diagram/view/CODViewport.h"
#include "diagram/edit/CODController.h"
#include "diagram/edit/CODRuler.h"
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/components/windows/CODWndComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/events/CEventFactory.h"
#include "platform/gdi/CDC.h"

#include <algorithm>

namespace {

// Command types that repaint everything and need more than a repaint.
constexpr UINT kInsertCommand = 14;
constexpr UINT kDeleteCommand = 15;
// OnUpdate ignores messages of type 0 and of this type or above.
constexpr UINT kFirstForeignType = 1024;

// Takes one reference on behalf of the list. Whoever empties the list must release each entry, as
// the destructor and SetDefaultProperties do.
void AddOwned(CODPropertySet& list, CODProperty* pProp)
{
    pProp->AddRef();
    list.Add(pProp);
}

} // namespace

// The ruler is created in the initializer list because the grid spacing and UpdateRulerMapping
// below already use it.
CODViewport::CODViewport() : m_pRuler(new CODRuler)
{
    AddOwned(m_defaultProperties, new CODEditProperties(OD_PROP_EDIT));
    AddOwned(m_defaultProperties, new CODBoolProperty(OD_PROP_ENABLE_TEXT_ORIENTATION, TRUE));
    AddOwned(m_defaultProperties, new CODOrientationProperties(OD_PROP_ORIENTATION));
    AddOwned(m_defaultProperties, new CODLineProperties(OD_PROP_LINE));
    AddOwned(m_defaultProperties, new CODFillProperties(OD_PROP_FILL));
    AddOwned(m_defaultProperties, new CODFontProperties(OD_PROP_FONT));
    AddOwned(m_defaultProperties, new CODIntProperty(OD_PROP_LINK_SPACING, 4));
    m_horzGridSpacing = CODMeasure(m_pRuler->GetUnits(), 0.125f);
    m_vertGridSpacing = CODMeasure(m_pRuler->GetUnits(), 0.125f);
    UpdateRulerMapping();
}

CODViewport::~CODViewport()
{
    // The owned controller goes first, while this viewport is still whole: its destructor stops its
    // timer in the viewport's window, which the base class's destructor could no longer reach.
    SetController(nullptr, FALSE);
    // Gives back the references taken by AddOwned; this has to happen while the list still holds
    // the pointers.
    for (int i = 0; i < m_defaultProperties.GetCount(); ++i)
        m_defaultProperties.GetAt(i)->Release();
    m_defaultProperties.RemoveAll();
    delete m_pRuler;
}

// Null both when there is no model and when the model is of another class, so callers test the
// result.
CODModel* CODViewport::GetODModel() const { return dynamic_cast<CODModel*>(GetModel()); }

CODController* CODViewport::GetODController() const { return dynamic_cast<CODController*>(GetController()); }

// ---- Default properties

void CODViewport::ApplyDefaultProperties(CODComponent* pComp)
{
    if (pComp)
        pComp->ApplyProperties(&m_defaultProperties);
}

void CODViewport::ApplyDefaultPropertiesToSet(const CODComponentSet* pComps)
{
    for (int i = 0; pComps && i < pComps->GetCount(); ++i)
        ApplyDefaultProperties(pComps->GetAt(i));
}

// Stores clones, so the caller keeps its own set and its objects. A null set leaves the viewport
// with no default properties.
void CODViewport::SetDefaultProperties(const CODPropertySet* pProps)
{
    CODPropertySet old;
    old.Copy(m_defaultProperties);
    m_defaultProperties.RemoveAll();
    // Clone before letting go: the collection may hold the very objects being replaced.
    for (int i = 0; pProps && i < pProps->GetCount(); ++i)
        AddOwned(m_defaultProperties, pProps->GetAt(i)->Clone());
    for (int i = 0; i < old.GetCount(); ++i)
        old.GetAt(i)->Release();
}

// ---- MVC overrides

void CODViewport::PrepareDC(CDC* pDC) { SetupDC(pDC, TRUE); }

BOOL CODViewport::CreateController()
{
    // The viewport owns this controller, and the destructor disposes of it through SetController.
    SetController(new CODController(this), TRUE);
    return TRUE;
}

CEventFactory* CODViewport::GetEventFactory()
{
    // One factory serves all viewports. It is created at the first call and never deleted here, so
    // callers must not delete it either.
    static CEventFactory* pShared = new CEventFactory;
    return pShared;
}

void CODViewport::OnInitialUpdate()
{
    SetMapMode(MM_ANISOTROPIC);
    CODModel* pModel = GetODModel();
    if (!pModel)
        return;
    CSize size = pModel->GetSize();
    CPoint origin = pModel->GetOrigin();
    CMvcVisualComponent::SetOrigin(0, 0);
    // Both extents get the model's size, so before zoom and device scaling one logical unit is one
    // pixel.
    SetViewportExtent(size);
    SetLogExtent(size);
    SetVirtualSize(size.cx, size.cy);
    SetVirtualOrigin(origin.x, origin.y);
    // Comes after the extents, because font, line and tolerance sizes are converted through them.
    RescaleProperties();
    for (int i = 0; i < pModel->GetChildCount(); ++i)
        CreateComponentWindows(pModel->GetChild(i));
}

void CODViewport::OnUpdate(ISubject*, IMessage* pHint)
{
    // Without a hint there is no telling what changed, so everything is repainted. The same goes
    // for a message that is not a command.
    if (!pHint) {
        InvalidateAll();
        return;
    }
    UINT nType = pHint->GetTypeID();
    if (nType == 0 || nType >= kFirstForeignType)
        return;
    auto* pCommand = dynamic_cast<CODCommand*>(pHint);
    if (!pCommand) {
        InvalidateAll();
        return;
    }
    CODComponentSet comps;
    pCommand->GetComponents(comps);
    // The components leave the selection first, then lose their windows, and the repaint comes
    // last.
    if (nType == kDeleteCommand) {
        if (CODController* pController = GetODController())
            pController->RemoveFromSelection(&comps);
        for (int i = 0; i < comps.GetCount(); ++i)
            DestroyComponentWindows(comps.GetAt(i));
        InvalidateAll();
        return;
    }
    if (nType == kInsertCommand) {
        for (int i = 0; i < comps.GetCount(); ++i)
            CreateComponentWindows(comps.GetAt(i));
        InvalidateAll();
        return;
    }
    switch (pCommand->GetCode()) {
    case CODCommand::kRepaintComponents:
        InvalidateComponents(&comps);
        // The empty rectangle adds no area of its own, so this covers just what the model lists as
        // changed in bounds.
        InvalidateBoundsChanges(CRect());
        break;
    case CODCommand::kRepaintBounds: {
        // The command's own components; whatever moved or re-routed with them (links, labels) is among
        // the model's bounds changes, and so is a component of the command that changed its bounds.
        CSize margin = GetRepaintMargin();
        CRect rcUnion;
        const CODModel* pModel = GetODModel();
        for (int i = 0; i < comps.GetCount(); ++i) {
            CODComponent* pComp = comps.GetAt(i);
            // Skipped because InvalidateBoundsChanges adds this component with both its old and
            // new bounds.
            if (pModel && pModel->GetBoundsChanges().Contains(pComp))
                continue;
            int n = RepaintInflation(pComp, margin);
            // The old place must be repainted as well as the new one, or the former picture would
            // remain. With an inflation of 3, a move from 0..10 to 50..60 covers -3..63.
            for (CRect rc : { pComp->GetPreviousBounds(), pComp->GetBounds() }) {
                rc.InflateRect(n, n);
                rcUnion |= rc;
            }
        }
        rcUnion.NormalizeRect();
        InvalidateBoundsChanges(rcUnion);
        break;
    }
    case CODCommand::kCanvasChanged: {
        CODModel* pModel = GetODModel();
        if (pModel) {
            CSize size = pModel->GetSize();
            CPoint origin = pModel->GetOrigin();
            SetVirtualSize(size.cx, size.cy);
            SetVirtualOrigin(origin.x, origin.y);
        }
        ComputePageSize();
        InvalidateAll();
        break;
    }
    case CODCommand::kPageChanged:
        ComputePageSize();
        InvalidateAll();
        break;
    // Clears the selection whole, without looking at the command's components.
    case CODCommand::kModelEmptied:
        if (CODController* pController = GetODController())
            pController->ClearSelection();
        InvalidateAll();
        break;
    default:
        InvalidateAll();
        break;
    }
}

// ---- Child windows of window components

void CODViewport::CreateComponentWindow(CODComponent* pComp)
{
    // Only window components pass this test; others are left alone. Each window gets the
    // viewport's own window as parent, however deeply its component is nested.
    if (auto* pWndComp = CODWndComponent::AsWndComponent(pComp))
        pWndComp->CreateWnd(GetWindow());
}

void CODViewport::DestroyComponentWindow(CODComponent* pComp)
{
    if (auto* pWndComp = CODWndComponent::AsWndComponent(pComp))
        pWndComp->DestroyWnd();
}

void CODViewport::CreateComponentWindows(CODComponent* pComp)
{
    if (!pComp)
        return;
    // Goes down through all levels, since a window component may sit inside a group that has no
    // window itself.
    for (int i = 0; i < pComp->GetChildCount(); ++i)
        CreateComponentWindows(pComp->GetChild(i));
    CreateComponentWindow(pComp);
}

void CODViewport::DestroyComponentWindows(CODComponent* pComp)
{
    if (!pComp)
        return;
    for (int i = 0; i < pComp->GetChildCount(); ++i)
        DestroyComponentWindows(pComp->GetChild(i));
    DestroyComponentWindow(pComp);
}

BOOL CODViewport::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The window gets WM_DESTROY before the system destroys its children, so the components can
    // still take down their windows in an orderly way before the base class handles the message.
    if (message == WM_DESTROY) {
        if (CODModel* pModel = GetODModel()) {
            for (int i = 0; i < pModel->GetChildCount(); ++i)
                DestroyComponentWindows(pModel->GetChild(i));
        }
    }
    return MvcViewport::OnWndMsg(message, wParam, lParam, pResult);
}

// ---- Virtual area: the model's bounds

CPoint CODViewport::GetVirtualOrigin()
{
    CODModel* pModel = GetODModel();
    return pModel ? pModel->GetOrigin() : CPoint(0, 0);
}

CSize CODViewport::GetVirtualSize()
{
    CODModel* pModel = GetODModel();
    return pModel ? pModel->GetSize() : CSize(0, 0);
}

// Returns the origin from before the call. Without a model nothing is stored and the result is (0,
// 0).
CPoint CODViewport::SetVirtualOrigin(int x, int y)
{
    CPoint old = GetVirtualOrigin();
    if (CODModel* pModel = GetODModel())
        pModel->SetOrigin(x, y);
    return old;
}

CSize CODViewport::SetVirtualSize(int cx, int cy)
{
    CSize old = GetVirtualSize();
    // Through the bounds face, which tells no views: a canvas change tells them itself, and this runs
    // when they are told.
    if (CODModel* pModel = GetODModel())
        pModel->SetSize(cx, cy);
    return old;
}

CSize CODViewport::SetMagnification(int nPercentX, int nPercentY)
{
    // A value out of range on either axis changes nothing, and the present size is returned.
    // ZoomToRect therefore clamps its values before calling.
    if (nPercentX < m_nMinZoom || nPercentX > m_nMaxZoom || nPercentY < m_nMinZoom || nPercentY > m_nMaxZoom)
        return GetLogSize();
    // The factors are the inverse of the percentage: 200 percent gives 0.5, 50 percent gives 2.
    return SetZoom(100.0f / float(nPercentX), 100.0f / float(nPercentY));
}

// ---- Mapping changes reach the ruler object

int CODViewport::SetMapMode(int nMapMode)
{
    int nOld = MvcViewport::SetMapMode(nMapMode);
    UpdateRulerMapping();
    return nOld;
}

CSize CODViewport::SetViewportExtent(const CSize& size)
{
    CSize old = MvcViewport::SetViewportExtent(size);
    UpdateRulerMapping();
    return old;
}

CSize CODViewport::SetLogExtent(const CSize& size)
{
    CSize old = MvcViewport::SetLogExtent(size);
    UpdateRulerMapping();
    return old;
}

void CODViewport::SetExtents(int nAxis, int nLogical, int nDevice)
{
    MvcViewport::SetExtents(nAxis, nLogical, nDevice);
    UpdateRulerMapping();
}

// Passes on the members as they stand, so it must run after the base class setter has changed
// them.
void CODViewport::UpdateRulerMapping() { m_pRuler->SetMapping(m_nMapMode, m_sizeLogExt, m_sizeViewportExt); }

// ---- Repainting

CSize CODViewport::GetRepaintMargin()
{
    // The margin covers half a selection handle plus 2 pixels, in logical units. At high zoom the
    // conversion can come to 0, so at least 1 is kept; the sign is dropped because the y axis may
    // point up.
    CSize margin(m_nHandleHalfWidth + 2, m_nHandleHalfHeight + 2);
    DPtoLPSize(margin);
    return CSize(std::max(1, std::abs(margin.cx)), std::max(1, std::abs(margin.cy)));
}

int CODViewport::RepaintInflation(CODComponent* pComp, const CSize& margin)
{
    // The runtime class answers at once where dynamic_cast searches the property's many bases: a whole
    // chart's change asks this of every component.
    CODProperty* pProp = pComp->FindProperty(OD_PROP_LINE);
    auto* pLine = DYNAMIC_DOWNCAST(CODLineProperties, pProp);
    int nLine = pLine ? pLine->GetLogicalWidth() : 0;
    // The wider of the two wins and is used in both directions: a margin of 5 and a line of 12
    // give 12. A component without line properties gets the margin.
    return std::max(int(margin.cx), nLine);
}

// Invalidates each component's present bounds separately. Old positions are not covered here;
// OnUpdate follows with InvalidateBoundsChanges for those.
void CODViewport::InvalidateComponents(const CODComponentSet* pComps)
{
    if (!pComps || pComps->GetCount() == 0)
        return;
    CSize margin = GetRepaintMargin();
    for (int i = 0; i < pComps->GetCount(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        CRect rc = pComp->GetBounds();
        int n = RepaintInflation(pComp, margin);
        rc.InflateRect(n, n);
        InvalidateRect(rc, TRUE, FALSE);
    }
}

// Widens the given area by all listed changes and invalidates the result as one rectangle. If it
// is still empty at the end, nothing is repainted.
void CODViewport::InvalidateBoundsChanges(CRect rcArea)
{
    CODModel* pModel = GetODModel();
    if (pModel && !pModel->GetBoundsChanges().GetChanges().empty()) {
        const CSize margin = GetRepaintMargin();
        for (const CODBoundsChanges::Change& change : pModel->GetBoundsChanges().GetChanges()) {
            if (!change.pComp)
                continue;
            const int n = RepaintInflation(change.pComp, margin);
            for (CRect rc : { change.rcBefore, change.pComp->GetBounds() }) {
                // Normalized before inflating, because a union leaves out empty or reversed
                // rectangles. A flat line from (10, 20) to (50, 20) inflated by 5 becomes (5, 15)
                // to (55, 25) and counts.
                rc.NormalizeRect();
                rc.InflateRect(n, n);
                rcArea |= rc;
            }
        }
    }
    if (!rcArea.IsRectEmpty())
        InvalidateRect(rcArea, TRUE, FALSE);
}

CRect CODViewport::RepaintComponents(const CODComponentSet* pComps)
{
    CRect rcUnion(0, 0, 0, 0);
    if (!pComps || pComps->GetCount() == 0)
        return rcUnion;
    CSize margin = GetRepaintMargin();
    bool bAny = false;
    auto add = [&](CRect rc, int n) {
        rc.InflateRect(n, n);
        // The first rectangle starts the union by itself, so the initial zero rectangle plays no
        // part.
        rcUnion = bAny ? (rcUnion | rc) : rc;
        bAny = true;
    };
    for (int i = 0; i < pComps->GetCount(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        int n = RepaintInflation(pComp, margin);
        add(pComp->GetBounds(), n);
        // Empty previous bounds are left out: inflated, they would become a real area and stretch
        // the union towards a place where nothing was drawn.
        if (!pComp->GetPreviousBounds().IsRectEmpty())
            add(pComp->GetPreviousBounds(), n);
    }
    InvalidateRect(rcUnion, FALSE, TRUE);
    return rcUnion;
}

// ---- Property scaling

void CODViewport::ScalePropertiesForDC(CDC* pDC)
{
    // Each size is set again to its own value, this time with the DC, so only the device it is
    // measured for changes. Lines of width 0 are left as they are.
    for (int i = 0; i < m_defaultProperties.GetCount(); ++i) {
        CODProperty* pProp = m_defaultProperties.GetAt(i);
        if (auto* pFont = dynamic_cast<CODFontProperties*>(pProp))
            pFont->SetPointSize(pFont->GetPointSize(), pDC);
        else if (auto* pLine = dynamic_cast<CODLineProperties*>(pProp); pLine && pLine->GetWidth() > 0)
            pLine->SetWidth(pLine->GetWidth(), pDC);
    }
    if (CODModel* pModel = GetODModel())
        pModel->ScalePropertiesForDC(pDC);
    ComputePageSize();
    // The hit tolerance is 4 device pixels in logical units. Taking the difference of two
    // converted points removes the origin; at 2 units per pixel it comes to 8.
    POINT pts[2] = { { 4, 4 }, { 0, 0 } };
    pDC->DPtoLP(pts, 2);
    m_nHitTolerance = std::abs(pts[0].y - pts[1].y);
}

void CODViewport::RescaleProperties()
{
    // Uses a DC without zoom, so that property sizes and hit tolerance do not depend on the
    // magnification.
    DC dc(this, FALSE);
    SetupDC(&dc, FALSE);
    ScalePropertiesForDC(&dc);
}

BOOL CODViewport::ShowsVertices(CODComponent* pComp)
{
    CODController* pController = GetODController();
    if (!pController)
        return FALSE;
    // An open line shows its vertices at all times, another vertex component only while vertex
    // editing is on.
    return pController->IsOpenLine(pComp) || (pController->IsVertexComponent(pComp) && pController->GetEditVertices());
}
