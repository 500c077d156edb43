#pragma once
// A component that owns a real child window of the view it is shown in (an edit box, a button, a list),
// placed on the canvas like any shape. The view makes and destroys the window (CreateWnd, DestroyWnd);
// every drawing in the view's window moves the window onto the component. In design mode (the model's
// property 360) the window is disabled, so that the component can be selected and moved; out of it the
// window is enabled and works. Without a window (before the view made one, in a print or an export,
// or as a tracking outline) the component is a rectangle of its line properties.
#include "diagram/components/windows/CODPropertyNotifySink.h"
#include "diagram/model/CODComponent.h"
#include "platform/ui/WinUser.h"

class CWnd;

class CODWndComponent : public CODPropertyNotifySink<CODComponent> {
    DECLARE_SERIAL(CODWndComponent)

public:
    CODWndComponent();
    // The component part and the window rectangle; no window.
    CODWndComponent(const CODWndComponent& src);
    // Destroys the window when there is one.
    ~CODWndComponent() override;
    CODWndComponent& operator=(const CODWndComponent&) = delete;

    PropertyMap& GetPropertyMap() override { return GetClassPropertyMap(); }
    static PropertyMap& GetClassPropertyMap();

    // The component as a window component, or null. Asks the runtime class instead of casting: each
    // drawing asks it of every component of the chart.
    static CODWndComponent* AsWndComponent(CODComponent* pComp)
    {
        return pComp && pComp->IsKindOf(RUNTIME_CLASS(CODWndComponent)) ? static_cast<CODWndComponent*>(pComp) : nullptr;
    }

    // Keeps the rectangle (the component's own coordinates) and names the component "Window".
    virtual BOOL Create(const CRect& rc);
    // Makes the child window of the parent; FALSE here (the concrete controls make one).
    virtual BOOL CreateWnd(CWnd* pParentWnd);
    // TRUE when there is no window left to destroy.
    virtual BOOL DestroyWnd();
    // Whether the window is the component's window's descendant.
    virtual BOOL IsChildWindow(HWND hWnd);

    HWND GetHwnd() const { return m_hWnd; }
    const CRect& GetWndRect() const { return m_rcWnd; }
    // Gives the keyboard focus to the window; TRUE.
    int SetFocus() override;
    // 360 (design mode) enables the window exactly when the nearest ancestor container is out of it.
    void OnContainerPropertyChanged(int nId) override;

    void DrawContents(CDC* pDC) override;
    void GetShapeRegion(CODRgn& rgn) const override;
    void BuildRegion(CODRgn& rgn) override;
    CODComponent* Clone() const override;
    // Record: the component part, schema 1, the window rectangle.
    void Serialize(CArchive& ar) override;

protected:
    // A boolean property of the own list; the default without it or for one of another kind.
    BOOL GetBoolProperty(int nId, BOOL bDefault);
    // Enables the window as the ancestors' design mode says (nothing without an ancestor container).
    void ApplyDesignMode();

    HWND m_hWnd = nullptr; // owned
    CRect m_rcWnd;

private:
    void AddWndProperties();
    void RegisterProperties();
};
