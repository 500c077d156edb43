/*
 * Draws a horizontal or vertical ruler: a four-vertex rectangle with ticks on up to seven levels
 * and numbers on one of them. The IODRuler supplies the unit and turns measures into logical
 * lengths; without it just the rectangle is drawn. PrepareDC, DrawContents and CleanupDC belong
 * together in that order, because a vertical ruler writes with a turned font that the first
 * selects and the last deletes. Ticks and numbers are counted from m_ptZero, while the detail
 * properties and the label width, compared in device units, decide which levels appear.
 */
#include "diagram/components/page/CODRulerComponent.h"
#include "diagram/edit/IODRuler.h"
#include "diagram/geometry/CODTransform.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/sys/CStringTable.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CODRulerComponent, CODPointComponent, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr DWORD kRulerSchema = 1;
constexpr UINT kRulerName = 22148;
constexpr int kLevels = 7;

const StringTableEntry g_rulerStrings[] = { { kRulerName, "Ruler" } };

// The tick levels of a unit, coarsest first, with the level below which coarse levels are skipped when
// too wide (K), which is also the level preferred for labels.
struct Levels {
    CODMeasure level[kLevels];
    // DrawContents skips too wide levels only below this index, so the level at the limit itself
    // is not dropped for being wide.
    int nCoarseLimit;
};

Levels LevelsOf(WORD nUnit)
{
    auto m = [](WORD unit, float value) { return CODMeasure(unit, value); };
    switch (nUnit) {
    case OD_FEET:
        return { { m(OD_FEET, 12), m(OD_FEET, 3), m(OD_FEET, 1), m(OD_INCHES, 6), m(OD_INCHES, 1),
                     m(OD_INCHES, 0.5f), m(OD_INCHES, 0.25f) },
            2 };
    case OD_YARDS:
        return { { m(OD_YARDS, 25), m(OD_YARDS, 10), m(OD_YARDS, 1), m(OD_FEET, 1), m(OD_INCHES, 6),
                     m(OD_INCHES, 1), m(OD_INCHES, 0.5f) },
            2 };
    case OD_MILES:
        return { { m(OD_MILES, 1), m(OD_MILES, 0.5f), m(OD_YARDS, 50), m(OD_YARDS, 25), m(OD_YARDS, 10),
                     m(OD_YARDS, 1), m(OD_FEET, 1) },
            2 };
    // Halves from 1 point down to 1/64. With the limit at 0, no level is skipped as too wide, and
    // labels can go on whole points or nowhere.
    case OD_POINTS: {
        Levels levels { {}, 0 };
        float value = 1.0f;
        for (CODMeasure& level : levels.level) {
            level = m(OD_POINTS, value);
            value /= 2.0f;
        }
        return levels;
    }
    default:
        break;
    }
    // Powers of ten from 1000 units down to 0.001; index 3 is one whole unit, the preferred label
    // step.
    if (CODMeasure::IsMetric(nUnit)) {
        Levels levels { {}, 3 };
        float value = 1000.0f;
        for (CODMeasure& level : levels.level) {
            level = m(nUnit, value);
            value /= 10.0f;
        }
        return levels;
    }
    // Inches, and also any unit number not handled above. Index 2 is the whole inch.
    return { { m(OD_INCHES, 36), m(OD_INCHES, 12), m(OD_INCHES, 1), m(OD_INCHES, 0.5f), m(OD_INCHES, 0.25f),
                 m(OD_INCHES, 0.125f), m(OD_INCHES, 0.0625f) },
        2 };
}

// The device length of a logical length along one axis.
int DeviceLength(CDC* pDC, int nLogical, bool bVertical)
{
    SIZE size { bVertical ? 0 : nLogical, bVertical ? nLogical : 0 };
    pDC->LPtoDP(&size);
    // An axis may run against the device's direction, so the sign is dropped.
    return std::abs(bVertical ? int(size.cy) : int(size.cx));
}

// The first index whose position, counted from the zero point, is not before the start.
long long FirstIndex(float fStart, float fZero, float fSpacing)
{
    // With start 130, zero point 0 and spacing 50 this is 2.6 rounded up to 3, so the first
    // position is 150. A start before the zero point gives negative indices. The spacing must not
    // be zero, which the caller checks.
    return (long long)std::ceil(double(fStart - fZero) / double(fSpacing));
}

// Puts the mapping back as it was after drawing a label in device units.
class MappingScope {
public:
    explicit MappingScope(CDC* pDC)
        : m_pDC(pDC)
        , m_nMode(pDC->GetMapMode())
        , m_viewportExt(pDC->GetViewportExt())
        , m_windowExt(pDC->GetWindowExt())
        , m_viewportOrg(pDC->GetViewportOrg())
        , m_windowOrg(pDC->GetWindowOrg())
    {
    }
    ~MappingScope()
    {
        // The mode goes first, because selecting one can replace the extents; set earlier, they
        // could be lost.
        m_pDC->SetMapMode(m_nMode);
        m_pDC->SetViewportExt(m_viewportExt);
        m_pDC->SetWindowExt(m_windowExt);
        m_pDC->SetViewportOrg(m_viewportOrg);
        m_pDC->SetWindowOrg(m_windowOrg);
    }
    MappingScope(const MappingScope&) = delete;
    MappingScope& operator=(const MappingScope&) = delete;

private:
    CDC* m_pDC;
    int m_nMode;
    CSize m_viewportExt, m_windowExt;
    CPoint m_viewportOrg, m_windowOrg;
};

} // namespace

CODRulerComponent::CODRulerComponent(IODRuler* pRuler)
    : m_pRuler(pRuler)
{
    CODFillProperties fill;
    fill.SetColor(RGB(192, 192, 192));
    AddProperty(&fill);
    CODLineProperties line;
    line.SetLogicalWidth(0);
    AddProperty(&line);
    CODFontProperties font;
    font.SetPointSize(8);
    font.SetFaceName("Arial");
    AddProperty(&font);
    // The same defaults that DrawContents falls back on when a property is missing: horizontal,
    // 500 and 5.
    for (auto [nId, nValue] : { std::pair { OD_PROP_RULER_ORIENTATION, int(kHorizontal) },
             std::pair { OD_PROP_RULER_UPPER_DETAIL, 500 }, std::pair { OD_PROP_RULER_LOWER_DETAIL, 5 } }) {
        CODIntProperty prop(nId, nValue);
        AddProperty(&prop);
    }
    RegisterProperties();
}

// The copy refers to the same IODRuler. The turned font is not copied, since each ruler deletes
// its own.
CODRulerComponent::CODRulerComponent(const CODRulerComponent& src)
    : CODPointComponent(src)
    , m_pRuler(src.m_pRuler)
    , m_ptZero(src.m_ptZero)
{
    RegisterProperties();
}

// Covers a font left over when PrepareDC ran without a matching CleanupDC.
CODRulerComponent::~CODRulerComponent() { delete m_pRotatedFont; }

PropertyMap& CODRulerComponent::GetClassPropertyMap()
{
    // One map shared by all rulers, built on first use.
    static PropertyMap map;
    return map;
}

void CODRulerComponent::RegisterProperties()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    auto accessor = std::make_shared<const CPropertyNoopAccessor>();
    // The chain stops at the first failure. The map is then emptied, so the next ruler constructed
    // starts the registration again from nothing.
    bool bDone = GetClassPropertyMap().Merge(CODComponent::GetClassPropertyMap())
        && RegisterProperty(OD_PROP_FILL, 22270, 22271, accessor, VT_EMPTY, 0x10)
        && RegisterProperty(OD_PROP_LINE, 22272, 22273, accessor, VT_EMPTY, 0x10)
        && RegisterProperty(OD_PROP_FONT, 22268, 22269, accessor, VT_EMPTY, 0x10)
        && RegisterProperty(OD_PROP_RULER_ORIENTATION, 22246, 22247, accessor, VT_I4, 1)
        && RegisterProperty(OD_PROP_RULER_UPPER_DETAIL, 22248, 22249, accessor, VT_I4, 1)
        && RegisterProperty(OD_PROP_RULER_LOWER_DETAIL, 22250, 22251, accessor, VT_I4, 1);
    if (bDone)
        s_bRegistered = true;
    else
        GetClassPropertyMap().RemoveAll();
}

void CODRulerComponent::Create(int nOrientation, const CRect& rc)
{
    static const BOOL bStrings = CStringTable::Register(g_rulerStrings);
    (void)bStrings;
    SetIntValue(OD_PROP_RULER_ORIENTATION, nOrientation);
    // Must come before SetRect, which refuses to work unless there are exactly four vertices.
    AllocateVertices(4);
    SetRect(rc);
    // Counting starts at the left top corner. A later SetRect does not move this point.
    m_ptZero = GetVertexData()[0];
    FinishCreate(kRulerName);
}

CRect CODRulerComponent::GetRect()
{
    if (GetVertexCount() != 4)
        return CRect();
    const POINT* v = GetVertexData();
    return CRect(v[0].x, v[0].y, v[2].x, v[2].y);
}

BOOL CODRulerComponent::SetRect(const CRect& rc)
{
    if (GetVertexCount() != 4)
        return FALSE;
    POINT* v = GetVertexData();
    // Goes round from left top; GetRect depends on vertices 0 and 2 being opposite corners.
    v[0] = POINT { rc.left, rc.top };
    v[1] = POINT { rc.right, rc.top };
    v[2] = POINT { rc.right, rc.bottom };
    v[3] = POINT { rc.left, rc.bottom };
    return TRUE;
}

CODComponent* CODRulerComponent::Clone() const { return new CODRulerComponent(*this); }

int CODRulerComponent::GetIntProperty(int nId, int nDefault)
{
    int nValue = nDefault;
    if (FindProperty(nId))
        GetIntValue(nId, nValue);
    return nValue;
}

void CODRulerComponent::ScalePropertiesForDC(CDC* pDC)
{
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    // Loops over a copy of the list, because SetProperty is called inside the loop and may change
    // m_properties.
    std::vector<SmartPtr<CODProperty>> properties = m_properties;
    for (const SmartPtr<CODProperty>& pProp : properties) {
        if (auto* pFont = dynamic_cast<CODFontProperties*>(static_cast<CODProperty*>(pProp))) {
            if (pFont->GetPointSize() > 0) {
                CODFontProperties copy(*pFont);
                // The font is sized against the screen, while the line width below is sized
                // against the target context.
                copy.SetPointSize(pFont->GetPointSize(), &screen);
                SetProperty(&copy);
            }
        } else if (auto* pLine = dynamic_cast<CODLineProperties*>(static_cast<CODProperty*>(pProp))) {
            // A width of 0 does not depend on a resolution and is left alone.
            if (pLine->GetWidth() > 0) {
                CODLineProperties copy(*pLine);
                copy.SetWidth(pLine->GetWidth(), pDC);
                SetProperty(&copy);
            }
        }
    }
}

void CODRulerComponent::PrepareDC(CDC* pDC)
{
    // The base goes first, so that the turned font selected below replaces the font it chose.
    // Horizontal rulers keep the base's font.
    CODPointComponent::PrepareDC(pDC);
    auto* pFont = dynamic_cast<CODFontProperties*>(FindProperty(OD_PROP_FONT));
    if (GetIntProperty(OD_PROP_RULER_ORIENTATION, kHorizontal) != kVertical || !pFont)
        return;
    LOGFONT lf {};
    // A negative height asks GDI for a character height instead of a cell height; 0 lets it choose
    // a default size.
    lf.lfHeight = pFont->GetHeight() > 0 ? -pFont->GetHeight() : 0;
    lf.lfWeight = pFont->GetWeight();
    lf.lfItalic = BYTE(pFont->IsItalic() != 0);
    lf.lfUnderline = BYTE(pFont->IsUnderline() != 0);
    lf.lfStrikeOut = BYTE(pFont->IsStrikeout() != 0);
    // In tenths of a degree: 900 is a quarter turn counterclockwise, so the text reads upward.
    lf.lfEscapement = lf.lfOrientation = 900;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The structure was zeroed and one byte is held back, so a name that is too long is cut but
    // still terminated.
    std::strncpy(lf.lfFaceName, pFont->GetFaceName().GetString(), LF_FACESIZE - 1);
    // Holds the previous font until the function returns. By then the new one has been selected,
    // so a font still in use by the context is not deleted.
    std::unique_ptr<CFont> pOld(m_pRotatedFont);
    m_pRotatedFont = new CFont;
    m_pRotatedFont->CreateFontIndirect(&lf);
    pDC->SelectObject(m_pRotatedFont);
    pDC->SetTextColor(pFont->GetColor());
}

void CODRulerComponent::CleanupDC(CDC* pDC)
{
    // The base restores the context (deselecting both fonts) and deletes its own font; only the turned
    // one is left to this class.
    CODPointComponent::CleanupDC(pDC);
    delete m_pRotatedFont;
    m_pRotatedFont = nullptr;
}

void CODRulerComponent::DrawContents(CDC* pDC)
{
    const bool bVertical = GetIntProperty(OD_PROP_RULER_ORIENTATION, kHorizontal) == kVertical;
    const int nUpper = GetIntProperty(OD_PROP_RULER_UPPER_DETAIL, 500);
    const int nLower = GetIntProperty(OD_PROP_RULER_LOWER_DETAIL, 5);
    const CRect rcBounds = GetBounds();
    CRect rcClip = rcBounds;
    CRect rcBox;
    int nClip = pDC->GetClipBox(&rcBox);
    // For other results, an error among them, the whole ruler is taken as visible.
    if (nClip == SIMPLEREGION || nClip == COMPLEXREGION) {
        rcBox.NormalizeRect();
        if (!rcClip.IntersectRect(rcBounds, rcBox))
            return;
    }

    TEXTMETRIC tm {};
    pDC->GetTextMetrics(&tm);
    // Room for six average characters, in device units, is what a level needs between its ticks to
    // carry labels.
    const int nLabelWidth = DeviceLength(pDC, 6 * tm.tmAveCharWidth, false);

    pDC->Polygon(GetDrawingPoints(), GetVertexCount());
    if (!m_pRuler)
        return;

    Levels levels = LevelsOf(m_pRuler->GetUnits());
    const int nCoarse = levels.nCoarseLimit;
    int nLabelLevel = levels.nCoarseLimit;
    float spacing[kLevels];
    long long first[kLevels];
    const float fStart = float(bVertical ? rcClip.top : rcClip.left);
    const float fZero = float(bVertical ? m_ptZero.y : m_ptZero.x);
    for (int i = 0; i < kLevels; ++i) {
        m_pRuler->MeasureToLogical(levels.level[i], spacing[i], bVertical);
        // Starting at the visible part avoids walking through ticks before it. A spacing of zero
        // or less gets index 0 as a filler, since that level is skipped as too fine.
        first[i] = spacing[i] > 0.0f ? FirstIndex(fStart, fZero, spacing[i]) : 0;
    }
    // The i-th position of a level, computed afresh each time so that long rulers do not drift.
    auto position = [&](int nLevel, long long k) {
        return CPoint(bVertical ? m_ptZero.x : RoundToInt(float(double(first[nLevel] + k) * spacing[nLevel] + fZero)),
            bVertical ? RoundToInt(float(double(first[nLevel] + k) * spacing[nLevel] + fZero)) : m_ptZero.y);
    };

    // The first level drawn spans the full thickness of the ruler.
    int nTick = bVertical ? rcBounds.Width() : rcBounds.Height();
    int nLastFit = -1;
    for (int i = 0; i < kLevels; ++i) {
        const int nDevice = DeviceLength(pDC, int(spacing[i]), bVertical);
        // With 100 device units to the inch, the 36 and 12 inch levels (3600 and 1200) exceed 500
        // and are skipped, while the levels from 1 to 1/16 inch (100 down to 6) are drawn.
        const bool bTooCoarse = nDevice > nUpper && i < nCoarse;
        const bool bTooFine = (nDevice < nLower && i > 0) || spacing[i] <= 0.0f;
        if (bTooCoarse || bTooFine) {
            // When the label level is too fine to draw, the labels fall back to the finest level
            // so far that had room for them, or to -1 for none.
            if (nLabelLevel == i)
                nLabelLevel = bTooFine ? nLastFit : nLabelLevel + 1;
            continue;
        }
        // Ends at the first position outside the visible part; the test above has ruled out
        // spacings that would never advance.
        for (long long k = 0;; ++k) {
            CPoint pt = position(i, k);
            if (!rcClip.PtInRect(pt))
                break;
            if (bVertical) {
                pDC->MoveTo(m_ptZero.x + rcBounds.Width(), pt.y);
                pDC->LineTo(m_ptZero.x + rcBounds.Width() - nTick, pt.y);
            } else {
                pDC->MoveTo(pt.x, m_ptZero.y + rcBounds.Height());
                pDC->LineTo(pt.x, m_ptZero.y + rcBounds.Height() - nTick);
            }
        }
        // Shortens by a third for each level drawn; skipped levels do not count. A thickness of 27
        // gives ticks of 27, 18, 12 and 8.
        nTick = (2 * nTick) / 3;
        if (nLabelWidth <= nDevice)
            nLastFit = i;
        else if (nLabelLevel == i)
            nLabelLevel = nLastFit;
    }

    if (nLabelLevel < 0 || nLabelLevel >= kLevels)
        return;
    // The step is in the level's own unit: labels on the 12 inch level run 0, 12, 24.
    const float fStep = levels.level[nLabelLevel].GetValue();
    for (long long k = 0;; ++k) {
        CPoint pt = position(nLabelLevel, k);
        if (!rcClip.PtInRect(pt))
            break;
        CString text;
        text.Format("%d", RoundToInt(float(double(first[nLabelLevel] + k) * fStep)));
        // Must happen while the logical mapping is still in force, before MM_TEXT is set. The
        // scope then restores that mapping at the end of each pass, ready for the next label.
        pDC->LPtoDP(&pt);
        MappingScope mapping(pDC);
        pDC->SetMapMode(MM_TEXT);
        pDC->SetViewportOrg(0, 0);
        pDC->SetWindowOrg(0, 0);
        if (bVertical) {
            CSize extent;
            pDC->GetTextExtentPoint32(text, text.GetLength(), &extent);
            // The turned text runs upward from its start, so it is moved down by its own length
            // plus a gap: a label 20 pixels long starts 23 below the tick and ends 3 below it.
            pt.Offset(0, 3 + extent.cx);
        } else {
            pt.Offset(4, 0);
        }
        pDC->TextOut(pt.x, pt.y, text);
    }
}

void CODRulerComponent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kRulerSchema;
    } else {
        DWORD dwSchema;
        // Has to be read to reach the base class's data. The zero point and the IODRuler are not
        // written here.
        ar >> dwSchema;
    }
    CODPointComponent::Serialize(ar);
}
