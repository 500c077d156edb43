/*
 * Makes a single edit control out of the generic control. The base makes the window from the class
 * name that CreateWnd passes and from the text added in the constructor.
 */
#include "diagram/components/windows/CODEditComponent.h"
#include "platform/base/CArchive.h"

IMPLEMENT_SERIAL(CODEditComponent, CODControlComponent, VERSIONABLE_SCHEMA | 1)

CODEditComponent::CODEditComponent(UINT nControlId)
    : CODControlComponent(nControlId)
{
    AddWindowText("Button");
}

CODEditComponent::CODEditComponent(const CODEditComponent& src)
    : CODControlComponent(src)
{
    // Replaces the source's id, which the base copy has just taken.
    m_nControlId = 1;
}

BOOL CODEditComponent::CreateWnd(CWnd* pParentWnd) { return CreateControl(pParentWnd, "EDIT"); }

CODComponent* CODEditComponent::Clone() const { return new CODEditComponent(*this); }

void CODEditComponent::Serialize(CArchive& ar)
{
    // The control id is not part of the record: a loaded control has the id 1.
    CODWndComponent::Serialize(ar);
    // On loading, the number read is dropped without a check.
    DWORD dwSchema = 1;
    if (ar.IsStoring())
        ar << dwSchema;
    else
        ar >> dwSchema;
}
