#include "diagram/components/windows/CODRichEditComponent.h"
#include "platform/base/CArchive.h"
#include "platform/sys/DynamicLibrary.h"

IMPLEMENT_SERIAL(CODRichEditComponent, CODControlComponent, VERSIONABLE_SCHEMA | 1)

CODRichEditComponent::CODRichEditComponent(UINT nControlId)
    : CODControlComponent(nControlId)
{
    AddWindowText("");
}

CODRichEditComponent::CODRichEditComponent(const CODRichEditComponent& src)
    : CODControlComponent(src)
{
    m_nControlId = 1;
}

BOOL CODRichEditComponent::Create(const CRect& rc)
{
    // The library stays loaded for the rest of the run.
    if (!::LoadLibrary("Riched20.dll"))
        return FALSE;
    return CODControlComponent::Create(rc);
}

BOOL CODRichEditComponent::CreateWnd(CWnd* pParentWnd) { return CreateControl(pParentWnd, "RichEdit20A"); }

CODComponent* CODRichEditComponent::Clone() const { return new CODRichEditComponent(*this); }

void CODRichEditComponent::Serialize(CArchive& ar)
{
    // The control id is not part of the record: a loaded control has the id 1.
    CODWndComponent::Serialize(ar);
    DWORD dwSchema = 1;
    if (ar.IsStoring())
        ar << dwSchema;
    else
        ar >> dwSchema;
}
