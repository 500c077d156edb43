// Drawing a component and its subtree.
#include "diagram/model/CODComponent.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/properties/ODPropertyUnits.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include <memory>

namespace {

// Pops the component's transform when the drawing ends, also by an exception.
class DrawScope {
public:
    explicit DrawScope(CODComponent* pComp) : m_pComp(pComp) { m_pComp->PushTransform(); }
    ~DrawScope() { m_pComp->PopTransform(); }
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

private:
    CODComponent* m_pComp;
};

} // namespace

void CODComponent::Draw(CDC* pDC)
{
    if (!IsVisible())
        return;
    DrawScope scope(this);
    PrepareDC(pDC);
    DrawContents(pDC);
    CleanupDC(pDC);
}

void CODComponent::PrepareDC(CDC* pDC)
{
    pDC->SaveDC();
    if (m_bTracking) {
        // An object left by an unbalanced earlier call is deleted only once the new one replaces it.
        std::unique_ptr<CGdiObject> pOld(m_pDrawObject);
        auto* pPen = new CPen(PS_DOT, 0, RGB(0, 0, 0));
        m_pDrawObject = pPen;
        pDC->SelectObject(pPen);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->SetROP2(R2_NOTXORPEN);
        pDC->SetBkMode(TRANSPARENT);
        return;
    }
    // Only the own list: what the component lacks stays as its parent selected it.
    // The pen and brush are the property objects' own (kept by them, shared by every component that
    // holds the same object); the font is made for this drawing and deleted by CleanupDC.
    if (auto* pLine = dynamic_cast<CODLineProperties*>(FindProperty(OD_PROP_LINE))) {
        pDC->SelectObject(pLine->GetPen(pDC));
        pDC->SetBkMode(TRANSPARENT);
    }
    if (auto* pFill = dynamic_cast<CODFillProperties*>(FindProperty(OD_PROP_FILL))) {
        pDC->SelectObject(pFill->GetBrush(pDC));
        pDC->SetBkMode(pFill->GetBackgroundMode());
        pDC->SetBkColor(pFill->GetBackgroundColor());
    }
    if (auto* pFont = dynamic_cast<CODFontProperties*>(FindProperty(OD_PROP_FONT))) {
        std::unique_ptr<CGdiObject> pOld(m_pDrawObject);
        CFont* pMade = pFont->CreateFont(pDC);
        m_pDrawObject = pMade;
        pDC->SelectObject(pMade);
        pDC->SetTextColor(pFont->GetColor());
    }
}

void CODComponent::CleanupDC(CDC* pDC)
{
    // Restoring deselects the objects before they are deleted.
    pDC->RestoreDC(-1);
    delete m_pDrawObject;
    m_pDrawObject = nullptr;
}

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
    // Walked by index: SetProperty replaces entries in place. A size the device already gives is left
    // alone, with no copy made: on opening a chart that is nearly every property of it.
    for (size_t i = 0; i < m_properties.size(); ++i) {
        // The runtime classes answer at once where dynamic_cast searches the properties' many bases; the
        // class is asked once for both kinds.
        CODProperty* pBase = m_properties[i];
        const CRuntimeClass* pClass = pBase->GetRuntimeClass();
        if (pClass->IsDerivedFrom(RUNTIME_CLASS(CODFontProperties))) {
            auto* pFont = static_cast<CODFontProperties*>(pBase);
            const int nPoints = pFont->GetPointSize();
            if (nPoints > 0 && ODPointsToLogical(nPoints, pDC) != pFont->GetHeight()) {
                CODFontProperties copy(*pFont);
                copy.SetPointSize(nPoints, pDC);
                SetProperty(&copy);
            }
        } else if (pClass->IsDerivedFrom(RUNTIME_CLASS(CODLineProperties))) {
            auto* pLine = static_cast<CODLineProperties*>(pBase);
            const int nPoints = pLine->GetWidth();
            if (nPoints > 0 && ODPointsToLogical(nPoints, pDC) != pLine->GetLogicalWidth()) {
                CODLineProperties copy(*pLine);
                copy.SetWidth(nPoints, pDC);
                SetProperty(&copy);
            }
        }
    }
    for (int i = 0; i < m_children.GetCount(); ++i) {
        if (CODComponent* pChild = m_children.GetAt(i))
            pChild->ScalePropertiesForDC(pDC);
    }
}
