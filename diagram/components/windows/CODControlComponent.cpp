/*
 * Holds what the concrete controls share: their text property, their control id and the making of
 * the system window. A concrete class adds its text in its constructor, and its CreateWnd later
 * calls CreateControl, which reads that text back.
 */
#include "diagram/components/windows/CODControlComponent.h"
#include "diagram/properties/CODStringProperty.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/sys/ModuleResource.h"
#include "platform/ui/CWnd.h"

IMPLEMENT_SERIAL(CODControlComponent, CODWndComponent, VERSIONABLE_SCHEMA | 1)

namespace {
constexpr DWORD kControlSchema = 1;
} // namespace

CODControlComponent::CODControlComponent(UINT nControlId)
    : m_nControlId(nControlId)
{
}

CODControlComponent::CODControlComponent(const CODControlComponent& src)
    : CODWndComponent(src)
    , m_nControlId(src.m_nControlId)
{
}

CODComponent* CODControlComponent::Clone() const { return new CODControlComponent(*this); }

void CODControlComponent::AddWindowText(LPCTSTR lpszText)
{
    CODStringProperty text(OD_PROP_WINDOW_TEXT, lpszText);
    AddProperty(&text);
}

BOOL CODControlComponent::CreateControl(CWnd* pParentWnd, LPCSTR lpszClass)
{
    // A second call would overwrite the owned handle and lose the first window.
    if (m_hWnd || !pParentWnd || !pParentWnd->GetSafeHwnd())
        return FALSE;
    CString strText;
    GetStringValue(OD_PROP_WINDOW_TEXT, strText);
    CRect rc = GetBounds();
    // The bounds go in unmapped. DrawContents later moves the window to device coordinates and
    // shows it.
    m_hWnd = ::CreateWindowEx(0, lpszClass, strText, WS_CHILD | WS_DISABLED, rc.left, rc.top, rc.Width(), rc.Height(),
        pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(UINT_PTR(m_nControlId)), AfxGetResourceHandle(), nullptr);
    // A window made while the model is out of design mode works at once, not only after the mode
    // changes again.
    ApplyDesignMode();
    return m_hWnd != nullptr;
}

void CODControlComponent::Serialize(CArchive& ar)
{
    CODWndComponent::Serialize(ar);
    // The button, edit and list box call CODWndComponent::Serialize directly, so their records
    // have no id field.
    DWORD dwSchema = kControlSchema;
    if (ar.IsStoring()) {
        ar << dwSchema << DWORD(m_nControlId);
        return;
    }
    DWORD dwId;
    ar >> dwSchema >> dwId;
    m_nControlId = dwId;
}
