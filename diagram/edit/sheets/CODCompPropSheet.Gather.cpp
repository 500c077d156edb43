// Filling the value records: from the components the sheet edits, or from a list of property objects.
#include "diagram/edit/sheets/CODCompPropSheet.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/components/text/CODTextComponent.h"
#include "diagram/edit/CODRuler.h"
#include "diagram/edit/sheets/ODSheetResources.h"
#include "diagram/edit/sheets/ODSheetValues.h"
#include "diagram/model/CODComponent.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODIntValueProperty.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/CODViewport.h"
#include "platform/sys/CStringTable.h"

namespace {

constexpr UINT kMultipleTypes = 22132;

// The cast gives null both for a missing property and for one of another class, so callers need a
// single null check.
template <class PROPERTY> const PROPERTY* Own(CODComponent* pComp, int nId)
{
    return dynamic_cast<const PROPERTY*>(pComp->FindProperty(nId));
}

// The value of an own bool or int property; FALSE when the component has none.
BOOL OwnInt(CODComponent* pComp, int nId, int& nValue)
{
    const auto* pProp = Own<CODIntValueProperty>(pComp, nId);
    // nValue is left untouched when the property is missing, so callers start it at 0.
    if (pProp)
        nValue = pProp->GetInt();
    return pProp != nullptr;
}

// Whether the component's own Edit property keeps its properties from being edited.
BOOL IsLocked(CODComponent* pComp)
{
    const auto* pEdit = Own<CODEditProperties>(pComp, OD_PROP_EDIT);
    // A component without an Edit property counts as editable; with one, either a cleared
    // CanEditProps or a set EditReadOnly is enough to lock it.
    return pEdit && (!pEdit->GetCanEditProps() || pEdit->GetEditReadOnly());
}

// A record made from the first values met, or its flags cleared where later ones differ.
template <class VALUES, class MERGE> bool Gather(std::unique_ptr<VALUES>& pRecord, const VALUES& values, MERGE merge)
{
    // True comes back only from the call that creates the record, so the caller makes its page
    // once. With three lines, the first creates the record and the other two go through merge and
    // return false.
    if (pRecord) {
        merge(*pRecord, values);
        return false;
    }
    pRecord = std::make_unique<VALUES>(values);
    return true;
}

} // namespace

void CODCompPropSheet::CollectComponents(CODComponent* pComp, CODComponentSet& target, BOOL bCheck)
{
    // The excluded set is consulted even when bCheck is FALSE, so a component once found locked
    // stays out of later walks.
    if (!pComp || m_excluded.count(pComp))
        return;
    // Returning here leaves out the children as well: a locked group with three unlocked children
    // adds nothing to the target.
    if (bCheck && IsLocked(pComp)) {
        m_excluded.insert(pComp);
        return;
    }
    target.Add(pComp);
    for (int i = 0; i < pComp->GetChildCount(); ++i)
        CollectComponents(pComp->GetChild(i), target, bCheck);
}

// General, Edit and Text values come from the listed components themselves, while image, font,
// line, fill and label values are also gathered from their descendants, which is why each
// component is walked a second time.
void CODCompPropSheet::InitPages(int nPageFlags)
{
    // Without a model bDesign is FALSE and locks are respected. In design mode they are ignored
    // both here and, through !bDesign, in the walk.
    BOOL bDesign = m_pModel && m_pModel->IsDesignMode();
    for (int i = 0; i < m_components.GetCount(); ++i) {
        CODComponent* pComp = m_components.GetAt(i);
        if (!bDesign && IsLocked(pComp)) {
            m_excluded.insert(pComp);
            continue;
        }
        if (nPageFlags & kGeneral)
            GatherGeneral(pComp);
        if (nPageFlags & kEdit)
            GatherEdit(pComp);
        if (nPageFlags & kText)
            GatherText(pComp);
        CODComponentSet collected;
        CollectComponents(pComp, collected, !bDesign);
        for (int j = 0; j < collected.GetCount(); ++j) {
            CODComponent* pPart = collected.GetAt(j);
            // GatherImage writes into the General record without testing it, so GatherGeneral must
            // have made it first.
            if ((nPageFlags & kGeneral) && (nPageFlags & kImageTransparency) && m_pGeneralValues)
                GatherImage(pPart);
            if (nPageFlags & kFont)
                if (const auto* pFont = Own<CODFontProperties>(pPart, OD_PROP_FONT))
                    GatherFont(*pFont);
            if (nPageFlags & kLine)
                if (const auto* pLine = Own<CODLineProperties>(pPart, OD_PROP_LINE))
                    GatherLine(*pLine);
            if (nPageFlags & kFill)
                if (const auto* pFill = Own<CODFillProperties>(pPart, OD_PROP_FILL))
                    GatherFill(*pFill);
            if (nPageFlags & kLabels)
                GatherLabels(pPart);
        }
    }
    // The count is that of the list, where a symbol's labels are entries of their own: a symbol
    // with one label counts as two and gets no position page.
    if ((nPageFlags & kPositionAndSize) && m_components.GetCount() == 1)
        GatherPositionAndSize(m_components.GetAt(0));
    ResetEnabledFlags();
}

void CODCompPropSheet::GatherGeneral(CODComponent* pComp)
{
    // The record has to exist before MakePage, which hands its address to the page.
    if (!m_pGeneralValues) {
        m_pGeneralValues = std::make_unique<ODGeneralPageValues>();
        m_pGeneralValues->strName = pComp->GetName();
        m_pGeneralValues->strType = pComp->GetType();
        MakePage(kGeneral);
        return;
    }
    ODGeneralPageValues& v = *m_pGeneralValues;
    // The recorded name stays that of the first component. For the names A, B, A the flag is
    // cleared at B and stays cleared at the second A.
    if (pComp->GetName() != v.strName)
        v.bNameFlag = FALSE;
    // After the first difference strType holds the substitute text, so the flag is tested first to
    // keep later types from being compared with that text.
    if (v.bTypeFlag && pComp->GetType() != v.strType) {
        v.strType = CStringTable::Find(kMultipleTypes);
        v.bTypeFlag = FALSE;
    }
}

void CODCompPropSheet::GatherEdit(CODComponent* pComp)
{
    if (const auto* pEdit = Own<CODEditProperties>(pComp, OD_PROP_EDIT))
        if (Gather(m_pEditValues, EditValues(*pEdit), MergeEditValues))
            MakePage(kEdit);
}

void CODCompPropSheet::GatherText(CODComponent* pComp)
{
    auto* pText = dynamic_cast<CODTextComponent*>(pComp);
    if (!pText)
        return;
    ODTextPageValues values;
    values.strText = pText->GetText();
    BOOL bHas[4];
    int nValues[4] = {};
    // The arrays here and below share one index order: multiline, word break, horizontal,
    // vertical. A change to the order in one must be made in each of them.
    const int ids[4] = { OD_PROP_MULTILINE, OD_PROP_WORDBREAK, OD_PROP_HORZ_ALIGN, OD_PROP_VERT_ALIGN };
    for (int i = 0; i < 4; ++i)
        bHas[i] = OwnInt(pComp, ids[i], nValues[i]);
    // A property the first text lacks is recorded as 0.
    if (!m_pTextValues) {
        values.bMultiline = nValues[0] != 0;
        values.bWordbreak = nValues[1] != 0;
        values.nHorzAlign = nValues[2];
        values.nVertAlign = nValues[3];
        m_pTextValues = std::make_unique<ODTextPageValues>(values);
        MakePage(kText);
        return;
    }
    // A later text that lacks one leaves that value's flag as it is.
    ODTextPageValues& v = *m_pTextValues;
    if (values.strText != v.strText)
        v.bTextFlag = FALSE;
    BOOL* flags[4] = { &v.bMultilineFlag, &v.bWordbreakFlag, &v.bHorzAlignFlag, &v.bVertAlignFlag };
    const int recorded[4] = { v.bMultiline, v.bWordbreak, v.nHorzAlign, v.nVertAlign };
    for (int i = 0; i < 4; ++i) {
        // The first two are reduced to 0 or 1, as the record holds them: a stored 2 against a
        // recorded TRUE compares as 1 with 1 and leaves the flag alone.
        int nValue = i < 2 ? nValues[i] != 0 : nValues[i];
        if (bHas[i] && nValue != recorded[i])
            *flags[i] = FALSE;
    }
}

void CODCompPropSheet::GatherImage(CODComponent* pComp)
{
    auto* pImage = dynamic_cast<CODImageComponent*>(pComp);
    if (!pImage)
        return;
    ODGeneralPageValues& v = *m_pGeneralValues;
    BOOL bTransparent = pImage->GetTransparent();
    COLORREF crTransparent = pImage->GetTransparencyColor();
    // The General record exists before any image is met, so bHasImage tells the first image from
    // later ones. The first sets the values and turns both flags on; later ones can only clear
    // them.
    if (!v.bHasImage) {
        v.bHasImage = TRUE;
        v.bTransparent = bTransparent;
        v.crTransparent = crTransparent;
        v.bTransparentFlag = v.bColorFlag = TRUE;
        return;
    }
    if (bTransparent != v.bTransparent)
        v.bTransparentFlag = FALSE;
    if (crTransparent != v.crTransparent)
        v.bColorFlag = FALSE;
}

void CODCompPropSheet::GatherFont(const CODFontProperties& font)
{
    if (Gather(m_pFontValues, FontValues(font), MergeFontValues))
        MakePage(kFont);
}

void CODCompPropSheet::GatherLine(const CODLineProperties& line)
{
    if (Gather(m_pLineValues, LineValues(line), MergeLineValues))
        MakePage(kLine);
}

void CODCompPropSheet::GatherFill(const CODFillProperties& fill)
{
    if (Gather(m_pFillValues, FillValues(fill), MergeFillValues))
        MakePage(kFill);
}

void CODCompPropSheet::GatherLabels(CODComponent* pComp)
{
    const auto* pOrientation = Own<CODOrientationProperties>(pComp, OD_PROP_ORIENTATION);
    if (!pOrientation)
        return;
    // Must be read before GatherOrientation, which makes the record if there is none; afterwards
    // the first component could not be told from a later one.
    BOOL bCreated = !m_pLabelsValues;
    GatherOrientation(*pOrientation);
    ODLabelsPageValues& v = *m_pLabelsValues;
    // The record's value is that of the component that made it, 0 when it has none.
    int nEnable = 0;
    // If the first component lacks the property, FALSE is recorded. A second one holding 1 then
    // clears the flag, while a second one that also lacks it changes nothing.
    BOOL bHasEnable = OwnInt(pComp, OD_PROP_ENABLE_TEXT_ORIENTATION, nEnable);
    if (bCreated)
        v.bEnableTextOrientation = nEnable != 0;
    else if (bHasEnable && (nEnable != 0) != v.bEnableTextOrientation)
        v.bEnableTextOrientationFlag = FALSE;
    // A label on a link.
    const auto* pLineOrientation = Own<CODLineOrientation>(pComp, OD_PROP_LINE_ORIENTATION);
    if (!pLineOrientation)
        return;
    // The first label on a link supplies these values, even if another component made the record.
    // With 50 percent recorded, a later link label at 25 clears the percent flag.
    if (!v.bLinkLabel) {
        v.bLinkLabel = TRUE;
        v.nPercentAlong = pLineOrientation->GetPercentAlong();
        v.nDistance = pLineOrientation->GetDistance();
        return;
    }
    if (pLineOrientation->GetPercentAlong() != v.nPercentAlong)
        v.bPercentAlongFlag = FALSE;
    if (pLineOrientation->GetDistance() != v.nDistance)
        v.bDistanceFlag = FALSE;
}

void CODCompPropSheet::GatherOrientation(const CODOrientationProperties& orientation)
{
    if (Gather(m_pLabelsValues, OrientationValues(orientation), MergeOrientationValues))
        MakePage(kLabels);
}

void CODCompPropSheet::GatherPositionAndSize(CODComponent* pComp)
{
    // Without a ruler there is no unit to measure in, so neither the record nor the page is made.
    CODRuler* pRuler = m_pViewport ? m_pViewport->GetRuler() : nullptr;
    if (!pRuler)
        return;
    WORD nUnit = pRuler->GetUnits();
    m_pPosSizeValues = std::make_unique<ODPosSizePageValues>();
    ODPosSizePageValues& v = *m_pPosSizeValues;
    v.left = v.top = v.width = v.height = CODMeasure(nUnit);
    // The corner whose coordinates read as left and top: the lower one when y grows upward.
    int nHandle = m_pViewport->GetYAxisDirection() == -1 ? 6 : 0;
    pRuler->GetComponentPosition(pComp, v.left, v.top, nHandle);
    pRuler->GetComponentSize(pComp, v.width, v.height);
    MakePage(kPositionAndSize);
}

// ---- The default properties' way: the records from a list of property objects

void CODCompPropSheet::InitPagesFromProperties(CODPropertySet* pProps, int nPageFlags)
{
    // Saved before any page can change the fields, so that the default property sheet can put them
    // back.
    m_strSavedName = m_strName;
    m_strSavedType = m_strType;
    m_bSavedTransparent = m_bTransparent;
    m_crSavedTransparent = m_crTransparent;
    // These values come from the sheet's own fields, so the page is made even when the list is
    // null or empty.
    if (nPageFlags & kGeneral) {
        m_pGeneralValues = std::make_unique<ODGeneralPageValues>();
        ODGeneralPageValues& v = *m_pGeneralValues;
        v.strName = m_strName;
        v.strType = m_strType;
        if (nPageFlags & kImageTransparency) {
            v.bTransparent = m_bTransparent;
            v.crTransparent = m_crTransparent;
            v.bHasImage = TRUE;
        }
        MakePage(kGeneral);
    }
    // Each clone is taken while the property still has its first values. The second of the pair is
    // a plain pointer to the list's own object, which must therefore live as long as the snapshots
    // are used.
    auto keep = [this](CODProperty* pProp) { m_snapshots.emplace_back(SmartPtr<CODProperty>(pProp->Clone()), pProp); };
    for (int i = 0; pProps && i < pProps->GetCount(); ++i) {
        CODProperty* pProp = pProps->GetAt(i);
        // A property whose page flag is off drops through the chain and is neither copied nor
        // gathered.
        if (auto* pFont = dynamic_cast<CODFontProperties*>(pProp); pFont && (nPageFlags & kFont)) {
            keep(pProp);
            GatherFont(*pFont);
        } else if (auto* pLine = dynamic_cast<CODLineProperties*>(pProp); pLine && (nPageFlags & kLine)) {
            keep(pProp);
            GatherLine(*pLine);
        } else if (auto* pFill = dynamic_cast<CODFillProperties*>(pProp); pFill && (nPageFlags & kFill)) {
            keep(pProp);
            GatherFill(*pFill);
        } else if (auto* pEdit = dynamic_cast<CODEditProperties*>(pProp); pEdit && (nPageFlags & kEdit)) {
            keep(pProp);
            // What EditReadOnly overrides is shown as it acts.
            ODEditPageValues values = EditValues(*pEdit);
            // Only the record is adjusted, not the property object: with CanMove and EditReadOnly
            // both TRUE, the page gets CanMove as FALSE.
            if (pEdit->GetEditReadOnly()) {
                for (int nIndex : { ODEditPageValues::CanEditProps, ODEditPageValues::CanMove,
                         ODEditPageValues::CanRotate, ODEditPageValues::CanScale })
                    values.values[nIndex] = FALSE;
            }
            values.values[ODEditPageValues::CanEditVertices] = pEdit->IsVertexEditAllowed();
            if (Gather(m_pEditValues, values, MergeEditValues))
                MakePage(kEdit);
        } else if (auto* pOrientation = dynamic_cast<CODOrientationProperties*>(pProp);
                   pOrientation && (nPageFlags & kLabels)) {
            keep(pProp);
            GatherOrientation(*pOrientation);
            // Whether labels follow their owner is a property of its own in the list.
            for (int j = 0; j < pProps->GetCount(); ++j) {
                auto* pEnable = dynamic_cast<CODBoolProperty*>(pProps->GetAt(j));
                if (pEnable && pEnable->GetId() == OD_PROP_ENABLE_TEXT_ORIENTATION) {
                    keep(pEnable);
                    // The record is sure to exist after GatherOrientation. The value is written
                    // over, not merged, so with several such properties in the list the last one
                    // stands.
                    m_pLabelsValues->bEnableTextOrientation = pEnable->GetInt() != 0;
                }
            }
        }
    }
    ResetEnabledFlags();
}

void CODCompPropSheet::ResetEnabledFlags()
{
    BOOL bEnabled = m_pModel && m_pModel->GetCanEditProps();
    // A record that was not made gives a null entry here and is skipped.
    for (BOOL* pEnabled : { m_pGeneralValues ? &m_pGeneralValues->bEnabled : nullptr,
             m_pEditValues ? &m_pEditValues->bEnabled : nullptr, m_pTextValues ? &m_pTextValues->bEnabled : nullptr,
             m_pLabelsValues ? &m_pLabelsValues->bEnabled : nullptr, m_pLineValues ? &m_pLineValues->bEnabled : nullptr,
             m_pFillValues ? &m_pFillValues->bEnabled : nullptr, m_pFontValues ? &m_pFontValues->bEnabled : nullptr })
        if (pEnabled)
            *pEnabled = bEnabled;
}
