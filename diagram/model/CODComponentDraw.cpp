// Drawing a component and its subtree.
#include "diagram/model/CODComponent.h"
#include "diagram/model/CODFillProperties.h"
#include "diagram/model/CODFontProperties.h"
#include "diagram/model/CODLineProperties.h"
#include "diagram/model/ODPropertyIds.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include <cstring>

namespace {

// Pops the component's transform when the drawing ends, also by an exception.
class DrawScope {
public:
    // The pointer is borrowed and no reference is counted, so the component must outlive the
    // scope.
    explicit DrawScope(CODComponent* pComp) : m_pComp(pComp) { m_pComp->PushTransform(); }
    ~DrawScope() { m_pComp->PopTransform(); }
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

private:
    CODComponent* m_pComp;
};

// A transparent line still yields a pen, of style PS_NULL, so selecting it hides the outline
// instead of leaving the parent's pen in effect. The caller owns the pen.
CPen* MakePen(const CODLineProperties& line)
{
    int nStyle = line.IsTransparent() ? PS_NULL : line.GetStyle();
    return new CPen(nStyle, line.GetLogicalWidth(), line.GetColor());
}

// Null when the stock hollow brush serves.
CBrush* MakeBrush(const CODFillProperties& fill)
{
    // Transparency is tested first, so it wins over a hatched or solid style.
    if (fill.IsTransparent() || fill.GetStyle() == CODFillProperties::StyleHollow)
        return nullptr;
    if (fill.GetStyle() == CODFillProperties::StyleHatched)
        return new CBrush(fill.GetHatch(), fill.GetColor());
    return new CBrush(fill.GetColor());
}

CFont* MakeFont(const CODFontProperties& font)
{
    LOGFONT lf {};
    // A negative height asks GDI to match the character height without internal leading, whereas a
    // positive one would match the whole cell: a height of 12 is passed as -12.
    lf.lfHeight = -font.GetHeight();
    lf.lfWeight = font.GetWeight();
    lf.lfItalic = BYTE(font.IsItalic() ? 1 : 0);
    lf.lfUnderline = BYTE(font.IsUnderline() ? 1 : 0);
    lf.lfStrikeOut = BYTE(font.IsStrikeout() ? 1 : 0);
    CString face = font.GetFaceName();
    // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so the last one
    // stays null and a longer face name is cut but still terminated.
    std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    auto* pFont = new CFont;
    pFont->CreateFontIndirect(&lf);
    return pFont;
}

} // namespace

// An invisible component returns before anything is pushed or saved, so there is nothing to undo.
// Otherwise the transform and the device state stay in force while DrawContents draws the
// children, and both are undone afterwards.
void CODComponent::Draw(CDC* pDC)
{
    if (!IsVisible())
        return;
    DrawScope scope(this);
    PrepareDC(pDC);
    DrawContents(pDC);
    CleanupDC(pDC);
}

// Saves the device state, then selects the objects made from the component's own properties. Each
// call needs one CleanupDC on the same device context, which restores that state and deletes the
// objects.
void CODComponent::PrepareDC(CDC* pDC)
{
    pDC->SaveDC();
    // Tracking returns early, so the component's own line, fill and font are ignored and only a
    // dotted outline shows. Width 0 keeps the pen one pixel wide, which PS_DOT needs.
    if (m_bTracking) {
        delete m_pTrackingPen;
        m_pTrackingPen = new CPen(PS_DOT, 0, RGB(0, 0, 0));
        pDC->SelectObject(m_pTrackingPen);
        pDC->SelectStockObject(NULL_BRUSH);
        // With this mode, drawing the same outline a second time at the same place brings the old
        // pixels back.
        pDC->SetROP2(R2_NOTXORPEN);
        pDC->SetBkMode(TRANSPARENT);
        return;
    }
    // Only the own list: what the component lacks stays as its parent selected it.
    if (auto* pLine = dynamic_cast<CODLineProperties*>(FindProperty(OD_PROP_LINE))) {
        delete m_pLinePen;
        m_pLinePen = MakePen(*pLine);
        pDC->SelectObject(m_pLinePen);
        pDC->SetBkMode(TRANSPARENT);
    }
    if (auto* pFill = dynamic_cast<CODFillProperties*>(FindProperty(OD_PROP_FILL))) {
        delete m_pFillBrush;
        m_pFillBrush = MakeBrush(*pFill);
        // A null brush means hollow here, so the stock brush must be selected explicitly;
        // otherwise the parent's brush would fill the shape.
        if (m_pFillBrush)
            pDC->SelectObject(m_pFillBrush);
        else
            pDC->SelectStockObject(NULL_BRUSH);
        pDC->SetBkMode(pFill->GetBackgroundMode());
        pDC->SetBkColor(pFill->GetBackgroundColor());
    }
    if (auto* pFont = dynamic_cast<CODFontProperties*>(FindProperty(OD_PROP_FONT))) {
        delete m_pFont;
        m_pFont = MakeFont(*pFont);
        pDC->SelectObject(m_pFont);
        pDC->SetTextColor(pFont->GetColor());
    }
}

void CODComponent::CleanupDC(CDC* pDC)
{
    // Restoring deselects the objects before they are deleted.
    pDC->RestoreDC(-1);
    // The pointers are set to null because the next PrepareDC deletes whatever they still hold.
    delete m_pTrackingPen;
    m_pTrackingPen = nullptr;
    delete m_pSpareObject;
    m_pSpareObject = nullptr;
    delete m_pFont;
    m_pFont = nullptr;
    delete m_pLinePen;
    m_pLinePen = nullptr;
    delete m_pFillBrush;
    m_pFillBrush = nullptr;
}

// Children draw in array order, so a later sibling covers an earlier one. They run between the
// parent's PrepareDC and CleanupDC, which is how they inherit its pen, brush and font.
void CODComponent::DrawContents(CDC* pDC)
{
    for (int i = 0; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i))
            pChild->Draw(pDC);
    }
}

void CODComponent::DrawTracking(CDC* pDC)
{
    SetTrackingFlag(TRUE);
    Draw(pDC);
    SetTrackingFlag(FALSE);
}

// The whole subtree is marked because each component consults its own flag in PrepareDC.
void CODComponent::SetTrackingFlag(BOOL bTracking)
{
    for (int i = 0; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i))
            pChild->SetTrackingFlag(bTracking);
    }
    m_bTracking = bTracking;
}

void CODComponent::ScalePropertiesForDC(CDC* pDC)
{
    // A copy of the list: SetProperty replaces entries while it is walked.
    std::vector<SmartPtr<CODProperty>> properties = m_properties;
    for (const SmartPtr<CODProperty>& pProp : properties) {
        if (auto* pFont = dynamic_cast<CODFontProperties*>(static_cast<CODProperty*>(pProp))) {
            if (pFont->GetPointSize() > 0) {
                // Listed property objects may be shared with other components and are read-only,
                // so the change is made on a local copy and handed to SetProperty.
                CODFontProperties copy(*pFont);
                copy.SetPointSize(pFont->GetPointSize(), pDC);
                SetProperty(&copy);
            }
        } else if (auto* pLine = dynamic_cast<CODLineProperties*>(static_cast<CODProperty*>(pProp))) {
            if (pLine->GetWidth() > 0) {
                CODLineProperties copy(*pLine);
                copy.SetWidth(pLine->GetWidth(), pDC);
                SetProperty(&copy);
            }
        }
    }
    for (int i = 0; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i))
            pChild->ScalePropertiesForDC(pDC);
    }
}
