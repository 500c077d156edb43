#pragma once
// A window component whose window is one of the system's controls, made with the component's control
// id as its child-window identifier. The concrete classes name the control's window class.
#include "diagram/components/windows/CODWndComponent.h"

class CODControlComponent : public CODWndComponent {
    DECLARE_SERIAL(CODControlComponent)

public:
    explicit CODControlComponent(UINT nControlId = 1);
    // The copy keeps the source's control id.
    CODControlComponent(const CODControlComponent& src);

    UINT GetControlId() const { return m_nControlId; }
    CODComponent* Clone() const override;
    // Record: the window component's, schema 1, the control id.
    void Serialize(CArchive& ar) override;

protected:
    // The control of the window class at the component's bounds, disabled and hidden, with the text of
    // property 200; then enabled when the ancestors are out of design mode. FALSE when the component
    // has a window already or none could be made.
    BOOL CreateControl(CWnd* pParentWnd, LPCSTR lpszClass);
    // The concrete controls' text (property 200).
    void AddWindowText(LPCTSTR lpszText);

    UINT m_nControlId;
};
