/*
 * Makes a list box out of the generic control. CreateWnd gives the base the window class name, and
 * the text property starts empty.
 */
#include "diagram/components/windows/CODListBoxComponent.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CODListBoxComponent, CODControlComponent, VERSIONABLE_SCHEMA | 1)

CODListBoxComponent::CODListBoxComponent(UINT nControlId)
    : CODControlComponent(nControlId)
{
    AddWindowText("");
}

CODListBoxComponent::CODListBoxComponent(const CODListBoxComponent& src)
    : CODControlComponent(src)
{
    // The base copy took the source's id, so the reset has to come after it.
    m_nControlId = 1;
}

BOOL CODListBoxComponent::CreateWnd(CWnd* pParentWnd) { return CreateControl(pParentWnd, "LISTBOX"); }

CODComponent* CODListBoxComponent::Clone() const { return new CODListBoxComponent(*this); }

void CODListBoxComponent::Serialize(CArchive& ar)
{
    // The control id is not part of the record: a loaded control has the id 1.
    CODWndComponent::Serialize(ar);
    // Loading overwrites this value and does not compare it, so any schema passes.
    DWORD dwSchema = 1;
    if (ar.IsStoring())
        ar << dwSchema;
    else
        ar >> dwSchema;
}
