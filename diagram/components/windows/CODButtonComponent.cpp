/*
 * Makes a push button out of the generic control. The constructors set its text and id, and
 * CreateWnd passes the window class name to the base, which makes the window.
 */
#include "diagram/components/windows/CODButtonComponent.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CODButtonComponent, CODControlComponent, VERSIONABLE_SCHEMA | 1)

CODButtonComponent::CODButtonComponent(UINT nControlId)
    : CODControlComponent(nControlId)
{
    AddWindowText("Button");
}

CODButtonComponent::CODButtonComponent(const CODButtonComponent& src)
    : CODControlComponent(src)
{
    // Must follow the base copy, which has just taken the source's id.
    m_nControlId = 1;
}

BOOL CODButtonComponent::CreateWnd(CWnd* pParentWnd) { return CreateControl(pParentWnd, "BUTTON"); }

CODComponent* CODButtonComponent::Clone() const { return new CODButtonComponent(*this); }

void CODButtonComponent::Serialize(CArchive& ar)
{
    // The control id is not part of the record: a loaded control has the id 1.
    CODWndComponent::Serialize(ar);
    // Read back but not examined, so any number is accepted.
    DWORD dwSchema = 1;
    if (ar.IsStoring())
        ar << dwSchema;
    else
        ar >> dwSchema;
}
