/*
 * Ties a child window to a component on the canvas. Create stores the rectangle, from which the
 * regions are computed. A derived class makes the window in CreateWnd, and drawing then moves the
 * window to the mapped bounds and shows it. The handle m_hWnd is the shared state: drawing, focus,
 * design mode and destruction all depend on it, and it is null until a window is made.
 */
#include "diagram/components/windows/CODWndComponent.h"
#include "diagram/base/CEnumeration.h"
#include "diagram/base/CODException.h"
#include "diagram/components/ODComponentStrings.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/CODTransformStack.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/CODViewport.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_SERIAL(CODWndComponent, CODComponent, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr DWORD kWndSchema = 1;
constexpr UINT kWindowName = 22147;

// The region of a window component: the axis-aligned box of the rectangle's two corners as mapped.
void BoxRegion(CODRgn& rgn, CPoint a, CPoint b)
{
    // The corners go round the box, so swapped points still give a proper polygon. Example: a
    // quarter turn maps (0,0) and (100,50) to (0,0) and (-50,100), a box 50 wide and 100 high.
    const POINT corners[4] = { { a.x, a.y }, { b.x, a.y }, { b.x, b.y }, { a.x, b.y } };
    rgn.CreatePolygonRgn(corners, 4);
}

} // namespace

CODWndComponent::CODWndComponent()
{
    AddWndProperties();
    RegisterProperties();
}

// m_hWnd stays null in the copy. With a shared handle, two destructors would destroy the same
// window.
CODWndComponent::CODWndComponent(const CODWndComponent& src)
    : CODPropertyNotifySink<CODComponent>(src)
    , m_rcWnd(src.m_rcWnd)
{
    RegisterProperties();
}

// A virtual call from a destructor runs this class's version, so an override of DestroyWnd in a
// derived class is not reached here.
CODWndComponent::~CODWndComponent() { DestroyWnd(); }

void CODWndComponent::AddWndProperties()
{
    CODLineProperties line;
    CODBoolProperty tabStop(OD_PROP_TABSTOP, TRUE);
    CODIntProperty tabIndex(OD_PROP_TABINDEX, -1);
    CODBoolProperty hidden(OD_PROP_HIDDEN, FALSE);
    for (const CODProperty* pProp : std::initializer_list<const CODProperty*> { &line, &tabStop, &tabIndex, &hidden })
        AddProperty(pProp);
}

// The button, edit and list box do not override GetPropertyMap, so they share this map.
PropertyMap& CODWndComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

void CODWndComponent::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    auto accessor = std::make_shared<const CPropertyNoopAccessor>();
    SmartPtr<IEnumeration> pBool = new foundation::CBoolEnumeration;
    // The chain stops at the first step that fails. The map is then emptied and the flag stays
    // false, so the next component constructed starts again from an empty map.
    bool bDone = GetClassPropertyMap().Merge(CODComponent::GetClassPropertyMap())
        && RegisterProperty(OD_PROP_LINE, 22272, 22273, accessor, VT_EMPTY, 16)
        && RegisterProperty(OD_PROP_TABSTOP, 22234, 22235, accessor, VT_BOOL, 8, pBool)
        && RegisterProperty(OD_PROP_TABINDEX, 22236, 22237, accessor, VT_I4, 1)
        && RegisterProperty(OD_PROP_HIDDEN, 22266, 22267, accessor, VT_BOOL, 8, pBool);
    if (bDone)
        s_bRegistered = true;
    else
        GetClassPropertyMap().RemoveAll();
}

BOOL CODWndComponent::Create(const CRect& rc)
{
    // Set before the region is updated, because BuildRegion computes from this rectangle.
    m_rcWnd = rc;
    ODRegisterComponentStrings();
    UpdateRegion(FALSE);
    return SetTypeAndName(kWindowName);
}

BOOL CODWndComponent::CreateWnd(CWnd*) { return FALSE; }

BOOL CODWndComponent::DestroyWnd()
{
    // True for a null handle and also for a window that went with its parent, since the system
    // destroys child windows together with the parent.
    if (!::IsWindow(m_hWnd)) {
        m_hWnd = nullptr;
        return TRUE;
    }
    // Cleared before the call, because DestroyWindow sends messages while it runs and code reached
    // from them must find no window here.
    HWND hWnd = std::exchange(m_hWnd, nullptr);
    return ::DestroyWindow(hWnd);
}

BOOL CODWndComponent::IsChildWindow(HWND hWnd) { return ::IsChild(m_hWnd, hWnd); }

int CODWndComponent::SetFocus()
{
    ::SetFocus(m_hWnd);
    return TRUE;
}

BOOL CODWndComponent::GetBoolProperty(int nId, BOOL bDefault)
{
    int nValue = bDefault;
    try {
        if (!GetIntValue(nId, nValue))
            return bDefault;
    } catch (CODPropertyConversionException&) {
        // A property of another kind read from a damaged file says nothing.
        return bDefault;
    }
    return nValue != 0;
}

void CODWndComponent::OnContainerPropertyChanged(int nId)
{
    if (nId == OD_PROP_DESIGN_MODE)
        ApplyDesignMode();
}

void CODWndComponent::ApplyDesignMode()
{
    // Without a container, a window or the property, the window keeps its state, so a newly made
    // control stays disabled. Otherwise a value of 1 disables it and 0 enables it.
    IODPropertyContainer* pContainer = GetAncestorPropertyContainer();
    int nDesign = TRUE;
    if (!pContainer || !m_hWnd || !pContainer->GetIntValue(OD_PROP_DESIGN_MODE, nDesign))
        return;
    ::EnableWindow(m_hWnd, !nDesign);
}

void CODWndComponent::DrawContents(CDC* pDC)
{
    CRect rc = GetBounds();
    // Tracking is tested even when there is a window, so an outline being dragged leaves the real
    // window where it is.
    if (GetTrackingFlag() || !m_hWnd) {
        pDC->Rectangle(&rc);
        return;
    }
    // Only the view's own drawing places the window: a print or an export has other device units.
    if (!CODViewport::IsDrawingWindow())
        return;
    // The window is moved while it stays shown: hiding the window that has the keyboard focus would
    // hand the focus on to another window at every repaint.
    POINT corners[2] = { { rc.left, rc.top }, { rc.right, rc.bottom } };
    // Example: with y pointing up, the corners may map to (10,300) and (60,200). The height would
    // be -100; normalized, the top is 200 and the height 100.
    pDC->LPtoDP(corners, 2);
    CRect rcDevice(corners[0], corners[1]);
    rcDevice.NormalizeRect(); // a y axis that points up turns the corners over
    ::MoveWindow(m_hWnd, rcDevice.left, rcDevice.top, rcDevice.Width(), rcDevice.Height(), FALSE);
    // CreateControl makes the window without WS_VISIBLE, so this call is what first shows it.
    if (!GetBoolProperty(OD_PROP_HIDDEN, FALSE))
        ::ShowWindow(m_hWnd, SW_SHOW);
}

void CODWndComponent::GetShapeRegion(CODRgn& rgn) const
{
    CPoint a = m_rcWnd.TopLeft();
    CPoint b = m_rcWnd.BottomRight();
    // Uses the component's transform when there is one, while BuildRegion uses the top of the
    // thread's transform stack.
    if (CODTransform* pTransform = GetTransform()) {
        a = pTransform->TransformPoint(a.x, a.y);
        b = pTransform->TransformPoint(b.x, b.y);
    }
    BoxRegion(rgn, a, b);
}

void CODWndComponent::BuildRegion(CODRgn& rgn)
{
    const CODTransform& top = GetThreadTransformStack().Top();
    BoxRegion(rgn, top.TransformPoint(m_rcWnd.left, m_rcWnd.top), top.TransformPoint(m_rcWnd.right, m_rcWnd.bottom));
}

CODComponent* CODWndComponent::Clone() const { return new CODWndComponent(*this); }

void CODWndComponent::Serialize(CArchive& ar)
{
    CODComponent::Serialize(ar);
    DWORD dwSchema = kWndSchema;
    if (ar.IsStoring()) {
        ar << dwSchema << int(m_rcWnd.left) << int(m_rcWnd.top) << int(m_rcWnd.right) << int(m_rcWnd.bottom);
        return;
    }
    ar >> dwSchema; // any number: the layout has not changed
    // Read into locals first, so a read that throws halfway leaves m_rcWnd as it was.
    int nLeft, nTop, nRight, nBottom;
    ar >> nLeft >> nTop >> nRight >> nBottom;
    m_rcWnd.SetRect(nLeft, nTop, nRight, nBottom);
}
