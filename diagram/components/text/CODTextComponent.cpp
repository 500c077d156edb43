// Text components: construction, properties, the box's rotation and upright form, and the record. The
// layout is in CODTextComponent.Layout.cpp, the drawing in CODTextComponent.Draw.cpp, the editing in
// place in CODTextComponent.Edit.cpp.
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/base/CEnumeration.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/GdiTypes.h"
#include <algorithm>
#include <cmath>

// Keeps a text's box as four local vertices and stores no angle: the rotation is read back from
// the top edge whenever it is needed. Fitting the box reads it through GetUprightBox, resizes that
// rectangle and writes it back through SetUprightBox, which turns it again by the angle the old
// vertices give. Alignment and wrapping live in properties, which GetDrawTextFlags gathers into
// one set of bits for layout and editing. While an edit control exists, its text has to be moved
// to or from m_strText explicitly, as Serialize does.
IMPLEMENT_SERIAL(CODTextComponent, CODPointComponent, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr DWORD kTextSchema = 1;
constexpr UINT kTextName = 22112;

// The box's corners from its upright rectangle, in vertex order.
void Corners(const RECT& rc, POINT* corners)
{
    // The order matters: GetAngle measures from corner 0 to corner 1, and GetUprightBox takes
    // corners 0 and 2 as opposite ends.
    corners[0] = POINT { rc.left, rc.top };
    corners[1] = POINT { rc.right, rc.top };
    corners[2] = POINT { rc.right, rc.bottom };
    corners[3] = POINT { rc.left, rc.bottom };
}

} // namespace

CODTextComponent::CODTextComponent()
    : m_strText("Text")
{
    AllocateVertices(4);
    AddTextProperties();
    RegisterProperties();
}

// The edit members are not copied and start at their defaults, so two components never own the
// same control or font.
CODTextComponent::CODTextComponent(const CODTextComponent& src)
    : CODPointComponent(src)
    , m_strText(src.m_strText)
{
    RegisterProperties();
}

CODTextComponent::~CODTextComponent() { DestroyEditControl(); }

// The target's edit state is left alone; an open control keeps its own text, which the layout goes
// on using.
CODTextComponent& CODTextComponent::operator=(const CODTextComponent& src)
{
    if (this != &src) {
        CODPointComponent::operator=(src);
        m_strText = src.m_strText;
    }
    return *this;
}

void CODTextComponent::AddTextProperties()
{
    CODLineProperties line;
    CODFillProperties fill;
    CODFontProperties font;
    CODBoolProperty wordbreak(OD_PROP_WORDBREAK, FALSE);
    CODBoolProperty multiline(OD_PROP_MULTILINE, FALSE);
    // Alignments hold DrawText bits, since GetDrawTextFlags ORs them in unchanged: 1 is DT_CENTER,
    // and 4 below is DT_VCENTER.
    CODIntProperty horzAlign(OD_PROP_HORZ_ALIGN, 1);
    CODIntProperty vertAlign(OD_PROP_VERT_ALIGN, 4);
    CODBoolProperty autosize(OD_PROP_TEXT_AUTOSIZE, TRUE);
    for (const CODProperty* pProp : std::initializer_list<const CODProperty*> {
             &line, &fill, &font, &wordbreak, &multiline, &horzAlign, &vertAlign, &autosize })
        AddProperty(pProp);
}

PropertyMap& CODTextComponent::GetClassPropertyMap()
{
    static PropertyMap map;
    return map;
}

// Runs from both constructors, but does its work only until it has succeeded once.
void CODTextComponent::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    auto accessor = std::make_shared<const CPropertyNoopAccessor>();
    SmartPtr<IEnumeration> pBool = new foundation::CBoolEnumeration;
    bool bDone = GetClassPropertyMap().Merge(CODPointComponent::GetClassPropertyMap())
        && RegisterProperty(OD_PROP_FILL, 22270, 22271, accessor, VT_EMPTY, 16)
        && RegisterProperty(OD_PROP_LINE, 22272, 22273, accessor, VT_EMPTY, 16)
        && RegisterProperty(OD_PROP_FONT, 22268, 22269, accessor, VT_EMPTY, 16)
        && RegisterProperty(OD_PROP_WORDBREAK, 22238, 22239, accessor, VT_BOOL, 8, pBool)
        && RegisterProperty(OD_PROP_MULTILINE, 22240, 22241, accessor, VT_BOOL, 8, pBool)
        && RegisterProperty(OD_PROP_HORZ_ALIGN, 22242, 22243, accessor, VT_I4, 1)
        && RegisterProperty(OD_PROP_VERT_ALIGN, 22244, 22245, accessor, VT_I4, 1)
        && RegisterProperty(OD_PROP_TEXT_AUTOSIZE, 22282, 22283, accessor, VT_BOOL, 8, pBool);
    // The chain stops at the first failure. The map is then emptied, so the next construction
    // starts again from nothing instead of meeting half the entries.
    if (bDone)
        s_bRegistered = true;
    else
        GetClassPropertyMap().RemoveAll();
}

BOOL CODTextComponent::CreateAtPoint(int x, int y, CDC* pDC)
{
    const POINT at[4] = { { x, y }, { x, y }, { x, y }, { x, y } };
    // All four corners start on the point, and SizeToText with anchor 8 spreads them around it: at
    // x = 100, a needed width of 40 gives 80 to 120. The properties are scaled first because font
    // and line width enter that measurement.
    SetVertices(at, 4);
    ScalePropertiesForDC(pDC);
    SizeToText(8, pDC);
    return FinishCreate(kTextName);
}

BOOL CODTextComponent::CreateInRect(const RECT& rc, CDC* pDC)
{
    POINT corners[4];
    Corners(rc, corners);
    SetVertices(corners, 4);
    ScalePropertiesForDC(pDC);
    return FinishCreate(kTextName);
}

// During an edit the control's text still rules the layout, and the next UpdateFromEdit overwrites
// what is set here.
void CODTextComponent::SetText(LPCTSTR lpszText) { m_strText = lpszText; }

int CODTextComponent::IntProperty(int nId, int nDefault)
{
    int nValue = nDefault;
    GetIntProperty(nId, nValue);
    return nValue;
}

// The default properties give DT_CENTER, DT_VCENTER and DT_SINGLELINE, or 37. A missing Multiline
// counts as off, hence as a single line.
int CODTextComponent::GetDrawTextFlags()
{
    int nFlags = 0;
    int nValue = 0;
    if (GetIntProperty(OD_PROP_HORZ_ALIGN, nValue))
        nFlags |= nValue;
    if (GetIntProperty(OD_PROP_VERT_ALIGN, nValue))
        nFlags |= nValue;
    if (IntProperty(OD_PROP_WORDBREAK, 0) == 1)
        nFlags |= DT_WORDBREAK;
    if (IntProperty(OD_PROP_MULTILINE, 0) == 0)
        nFlags |= DT_SINGLELINE;
    return nFlags;
}

int CODTextComponent::GetAngle()
{
    if (VertexCount() < 2)
        return 0;
    CODTransform t;
    GetCompositeTransform(t);
    const POINT* v = GetVertexData();
    float x0 = float(v[0].x), y0 = float(v[0].y), x1 = float(v[1].x), y1 = float(v[1].y);
    t.TransformFloatPoint(x0, y0);
    t.TransformFloatPoint(x1, y1);
    const float dx = x1 - x0, dy = y1 - y0;
    float a;
    // The arctangent alone covers only -90 to 90 degrees, so an edge pointing left gets 180 added
    // below. An edge of (100, 100) gives 450, (-100, 0) gives 1800 and (0, -100) gives -900; a
    // zero-length edge gives 0.
    if (dx != 0.0f)
        a = std::atan(dy / dx) * (180.0f / 3.14159f);
    else
        a = dy < 0.0f ? -90.0f : dy > 0.0f ? 90.0f : 0.0f;
    if (dx < 0.0f)
        a += 180.0f;
    return RoundToInt(a * 10.0f);
}

CRect CODTextComponent::GetUprightBox(CRect& rc)
{
    rc.SetRectEmpty();
    if (VertexCount() < 4)
        return rc;
    CODTransform t;
    GetCompositeTransform(t);
    if (int nAngle = GetAngle()) {
        float cx, cy;
        GetBoundsHandleF(8, &cx, &cy);
        // The counter-rotation goes into the transform and the vertices stay untouched. Once the
        // box is upright, two opposite corners describe it.
        t.RotateAt(-nAngle, cx, cy, 1, 1);
    }
    const POINT* v = GetVertexData();
    CPoint topLeft = t.TransformPoint(v[0].x, v[0].y), bottomRight = t.TransformPoint(v[2].x, v[2].y);
    rc.SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    return rc;
}

void CODTextComponent::SetUprightBox(const RECT& rc)
{
    if (VertexCount() < 4)
        return;
    CODTransform t;
    GetCompositeTransform(t);
    // The angle comes from the old vertices, so it must be read before they are overwritten. The
    // pivot is the centre of the new rectangle, which therefore stays in place when the box is
    // turned.
    if (int nAngle = GetAngle()) {
        float cx, cy;
        GetHandlePointF(rc, 8, cx, cy);
        t.RotateAt(-nAngle, cx, cy, 1, 1);
    }
    POINT v[4];
    Corners(rc, v);
    t.InverseTransformPoints(v, 4);
    // Rounding in the inverse transform can leave corners of one side a unit apart. Taking the
    // outermost values makes a true rectangle again: left corners at 9 and 10 give 9.
    const LONG left = std::min(v[0].x, v[3].x), top = std::min(v[0].y, v[1].y);
    const LONG right = std::max(v[1].x, v[2].x), bottom = std::max(v[2].y, v[3].y);
    Corners(CRect(left, top, right, bottom), GetVertexData());
}

CODComponent* CODTextComponent::Clone() const { return new CODTextComponent(*this); }

void CODTextComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Takes over what has been typed so far, so the record holds it although the edit goes on.
        UpdateFromEdit();
        ar << kTextSchema << m_strText;
    } else {
        DWORD dwSchema;
        ar >> dwSchema >> m_strText;
        // Without this an open control would keep its old text, and the next UpdateFromEdit would
        // put that back over the loaded one.
        SetEditText(m_strText);
    }
    CODPointComponent::Serialize(ar);
}
