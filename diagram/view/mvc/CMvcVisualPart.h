#pragma once
// A visual component that lives in a container (another visual part, or none) and can be invalidated:
// without a window of its own it passes invalidations on to its container.
#include "diagram/model/CMvcVisualComponent.h"
#include "diagram/model/MvcVisualPart.h"

class CMvcVisualPart : public CMvcVisualComponent, public MvcVisualPart {
public:
    explicit CMvcVisualPart(CMvcVisualPart* pContainer = nullptr) : m_pContainer(pContainer) { }

    // SetContainer, then Initialize, whose result it answers.
    virtual BOOL Create(CMvcVisualPart* pContainer);
    virtual void SetContainer(CMvcVisualPart* pContainer) { m_pContainer = pContainer; }
    CMvcVisualPart* GetContainer() const { return m_pContainer; }
    // Logical rectangles; both go to the container when there is one.
    void InvalidateRect(const CRect& rcLogical, BOOL bErase, BOOL bUpdate) override;
    virtual void ValidateRect(const CRect& rcLogical);
    // InvalidatePart of this part.
    virtual void Invalidate(BOOL bErase, BOOL bUpdate);
    // The part's bounds; a null part gives the empty rectangle at the origin.
    virtual void InvalidatePart(CMvcVisualComponent* pPart, BOOL bErase, BOOL bUpdate);
    virtual BOOL Initialize() { return TRUE; }

private:
    CMvcVisualPart* m_pContainer; // not owned
};
