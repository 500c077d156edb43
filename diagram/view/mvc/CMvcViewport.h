#pragma once
// A logical part that shows a model: it observes the model, has a controller (owned or not) and
// routes events to the controller's router or to its own listeners. Viewports are owned by their
// holder: every count of theirs does nothing.
#include "diagram/model/IObserver.h"
#include "diagram/view/events/IEventRouterImpl.h"
#include "diagram/view/mvc/CMvcLogicalPart.h"

class CMvcModel;
class MvcController;

class CMvcViewport : public CMvcLogicalPart, public IObserver, public IEventRouterImpl {
public:
    CMvcViewport() = default;
    CMvcViewport(const CMvcViewport&) = delete;
    CMvcViewport& operator=(const CMvcViewport&) = delete;
    // Leaves the model's observers, deletes an owned controller, releases the listeners.
    ~CMvcViewport() override;

    // ILogCoordinates, IZoom, IEventRouter, IObserver and the visual component's faces.
    BOOL QueryGuid(REFGUID guid, void** ppvObj) override;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }

    // Viewport origin at the bounds' top-left corner, then the stored mapping, then the zoom.
    void PrepareDC(CDC* pDC) override;
    void OnUpdate(ISubject*, IMessage*) override { }

    // Origin and size of the rectangle; TRUE.
    virtual BOOL SetBounds(const CRect& rc);
    virtual CMvcModel* GetModel() const { return m_pModel; }
    // Becomes an observer of the model (and no longer of the previous one) and gives the controller
    // the model.
    virtual void SetModel(CMvcModel* pModel);
    // Makes no controller; TRUE.
    virtual BOOL CreateController() { return TRUE; }
    // An owned controller that is replaced is deleted.
    virtual void SetController(MvcController* pController, BOOL bOwned);
    virtual MvcController* GetController() const { return m_pController; }
    virtual void InvalidateWindowRect(const CRect&, BOOL) { }

    // A mouse event outside the visible area is not offered; otherwise the controller's router gets
    // the event when there is a controller, else every listener of the viewport.
    BOOL RouteEvent(IEvent* pEvent) override;

private:
    CMvcModel* m_pModel = nullptr; // not owned
    MvcController* m_pController = nullptr;
    BOOL m_bControllerOwned = FALSE;
};
