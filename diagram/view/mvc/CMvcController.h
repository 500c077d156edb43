#pragma once
// The MVC part of a controller: the model and the visual part it serves (neither owned) and its own
// event router, to which the viewport offers events before its own listeners. The controller is owned
// by whoever made it: its count does nothing.
#include "diagram/view/events/IEventRouterImpl.h"
#include "platform/base/Guid.h"

class CMvcModel;
class CMvcVisualComponent;

class CMvcController : public IEventRouterImpl {
public:
    CMvcController() = default;

    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    // Answers only IEventRouter, with the controller's own router.
    virtual BOOL QueryGuid(REFGUID guid, void** ppvObj);

    virtual void SetModel(CMvcModel* pModel) { m_pModel = pModel; }
    virtual CMvcModel* GetModel() const { return m_pModel; }
    virtual void SetVisual(CMvcVisualComponent* pVisual) { m_pVisual = pVisual; }
    virtual CMvcVisualComponent* GetVisual() const { return m_pVisual; }

private:
    CMvcModel* m_pModel = nullptr;
    CMvcVisualComponent* m_pVisual = nullptr;
};
