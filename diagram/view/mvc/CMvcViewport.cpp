/*
 * Connects a logical part to a model, a controller and a device context. SetModel keeps the
 * viewport registered with one model at a time and passes that model to the controller present at
 * that moment; SetController itself passes none. RouteEvent first tests mouse events against the
 * visible area and then chooses one route.
 */
#include "diagram/view/mvc/CMvcViewport.h"
#include "diagram/model/CMvcModel.h"
#include "diagram/view/events/IWinEvent.h"
#include "diagram/view/mvc/MvcController.h"
#include "platform/gdi/CDC.h"

CMvcViewport::~CMvcViewport()
{
    // Deregistered first, so that the model holds no observer that is being destroyed.
    if (m_pModel)
        m_pModel->RemoveObserver(static_cast<IObserver*>(this));
    if (m_bControllerOwned)
        delete m_pController;
    m_pController = nullptr;
}

BOOL CMvcViewport::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_IEventRouter) {
        *ppvObj = static_cast<IEventRouter*>(this);
        return TRUE;
    }
    if (guid == IID_IObserver) {
        *ppvObj = static_cast<IObserver*>(this);
        return TRUE;
    }
    return CMvcLogicalPart::QueryGuid(guid, ppvObj);
}

void CMvcViewport::PrepareDC(CDC* pDC)
{
    CPoint origin = GetOrigin();
    pDC->SetViewportOrg(origin.x, origin.y);
    pDC->SetWindowOrg(m_ptLogOrigin.x, m_ptLogOrigin.y);
    pDC->SetMapMode(m_nMapMode);
    // Under MM_ISOTROPIC the window extent must be set before the viewport extent, because GDI
    // adjusts the latter to keep the units square.
    pDC->SetWindowExt(m_sizeLogExt);
    pDC->SetViewportExt(m_sizeViewportExt);
    // Fixed modes ignore extents set by the caller. Switching to MM_ANISOTROPIC keeps those in
    // force, so they can be read back and zoomed.
    pDC->SetMapMode(MM_ANISOTROPIC);
    CSize windowExt = pDC->GetWindowExt();
    CSize viewportExt = pDC->GetViewportExt();
    ApplyZoom(windowExt, viewportExt);
    pDC->SetWindowExt(windowExt);
    pDC->SetViewportExt(viewportExt);
}

BOOL CMvcViewport::SetBounds(const CRect& rc)
{
    SetOrigin(rc.left, rc.top);
    SetSize(rc.Width(), rc.Height());
    return TRUE;
}

void CMvcViewport::SetModel(CMvcModel* pModel)
{
    // The previous model must not keep a pointer to a viewport that may die before it.
    if (m_pModel && m_pModel != pModel)
        m_pModel->RemoveObserver(static_cast<IObserver*>(this));
    // Setting the same model again does not register the viewport twice.
    if (pModel && pModel != m_pModel)
        pModel->AddObserver(static_cast<IObserver*>(this));
    m_pModel = pModel;
    if (m_pController)
        m_pController->SetModel(pModel);
}

void CMvcViewport::SetController(MvcController* pController, BOOL bOwned)
{
    // Setting the current controller again must not delete it; only its ownership flag changes.
    if (m_bControllerOwned && m_pController != pController)
        delete m_pController;
    m_pController = pController;
    m_bControllerOwned = bOwned;
}

BOOL CMvcViewport::RouteEvent(IEvent* pEvent)
{
    // Only window events answer interface queries; a mouse event must fall inside the visible area.
    void* pFace = nullptr;
    auto* pQuery = dynamic_cast<IQueryGuid*>(pEvent);
    if (pQuery && pQuery->QueryGuid(IID_IMouseEvent, &pFace)) {
        CPoint pt = static_cast<IMouseEvent*>(pFace)->GetPoint();
        // The point is converted to logical units because GetLogBounds answers in them.
        DPtoLPPoints(&pt, 1);
        if (!GetLogBounds().PtInRect(pt))
            return FALSE;
    }
    // The controller's answer is final: even on FALSE the viewport's own listeners are not asked.
    if (m_pController)
        return m_pController->RouteEvent(pEvent);
    return IEventRouterImpl::RouteEvent(pEvent);
}
