// What the sheet makes of the pages' reports: one macro of commands over the components, or new values
// in a list of property objects.
#include "diagram/edit/sheets/CODCompPropSheet.h"
#include "diagram/components/pictures/CODImageComponent.h"
#include "diagram/edit/commands/CODFontCommand.h"
#include "diagram/edit/commands/CODMacroCommand.h"
#include "diagram/edit/commands/CODNameCommand.h"
#include "diagram/edit/commands/CODPropertyCommand.h"
#include "diagram/edit/commands/CODTextCommand.h"
#include "diagram/edit/commands/CODTransparencyCommand.h"
#include "diagram/edit/sheets/CODEditCompPP.h"
#include "diagram/edit/sheets/CODFillCompPP.h"
#include "diagram/edit/sheets/CODFontCompPP.h"
#include "diagram/edit/sheets/CODGeneralCompPP.h"
#include "diagram/edit/sheets/CODLabelCompPP.h"
#include "diagram/edit/sheets/CODLineCompPP.h"
#include "diagram/edit/sheets/CODTextCompPP.h"
#include "diagram/edit/sheets/ODSheetValues.h"
#include "diagram/model/CODComponent.h"
#include "diagram/properties/CODBoolProperty.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/CODFillProperties.h"
#include "diagram/properties/CODFontProperties.h"
#include "diagram/properties/CODIntProperty.h"
#include "diagram/properties/CODLineOrientation.h"
#include "diagram/properties/CODLineProperties.h"
#include "diagram/properties/CODOrientationProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/CClientDC.h"

#include <algorithm>
#include <vector>

namespace {

// The members of the list that hold the property in their own list.
class Holding : public CODComponentSet {
public:
    Holding(const CODComponentSet& comps, int nId)
    {
        for (int i = 0; i < comps.GetCount(); ++i)
            if (comps.GetAt(i)->FindProperty(nId))
                Add(comps.GetAt(i));
    }
};

// A property command of a copy of the property over the components, added to the macro when it has
// any component.
void AddPropertyCommand(CODMacroCommand* pMacro, CODPropertyCommand* pCommand, const CODProperty& prop, DWORD dwMask,
    const CODComponentSet& comps)
{
    pCommand->SetProperty(&prop);
    pCommand->SetMask(dwMask);
    pCommand->AddComponents(&comps);
    if (comps.GetCount() == 0) {
        delete pCommand;
        return;
    }
    pMacro->AddCommand(pCommand);
}

// The page's report into the record; TRUE when the user changed something on it.
template <class PAGE, class VALUES>
BOOL Reported(const std::unique_ptr<PAGE>& pPage, const std::unique_ptr<VALUES>& pValues)
{
    if (!pPage || !pValues)
        return FALSE;
    pPage->GetValues(*pValues);
    return pValues->bEnabled;
}

// When the page reports a change: a new property object of the id takes the changed values (fill answers
// their mask), and the command made of it goes over the components that hold the property.
template <class PROPERTY, class PAGE, class VALUES, class FILL>
void AddReportedCommand(CODMacroCommand* pMacro, CODPropertyCommand* pCommand, const std::unique_ptr<PAGE>& pPage,
    const std::unique_ptr<VALUES>& pValues, int nId, const CODComponentSet& comps, FILL fill)
{
    if (!Reported(pPage, pValues)) {
        delete pCommand;
        return;
    }
    PROPERTY prop(nId);
    DWORD dwMask = fill(*pValues, prop);
    AddPropertyCommand(pMacro, pCommand, prop, dwMask, Holding(comps, nId));
}

// When the page reports a change: every object of the class in the list takes the changed values.
template <class PROPERTY, class PAGE, class VALUES, class FILL>
void AssignReported(CODPropertySet* pProps, const std::unique_ptr<PAGE>& pPage, const std::unique_ptr<VALUES>& pValues,
    int nId, FILL fill)
{
    if (!Reported(pPage, pValues))
        return;
    PROPERTY prop(nId);
    DWORD dwMask = fill(*pValues, prop);
    for (int i = 0; i < pProps->GetCount(); ++i)
        if (auto* pTarget = dynamic_cast<PROPERTY*>(pProps->GetAt(i)))
            pTarget->AssignFrom(&prop, dwMask);
}

} // namespace

void CODCompPropSheet::PrepareDC(CDC& dc) const
{
    // Sizes in points become logical units at 100 percent: the zoom of the moment must not change them.
    if (m_pViewport)
        m_pViewport->SetupDC(&dc, FALSE);
}

CODMacroCommand* CODCompPropSheet::BuildCommand()
{
    CODComponentSet effective;
    for (int i = 0; i < m_components.GetCount(); ++i)
        if (!m_excluded.count(m_components.GetAt(i)))
            effective.Add(m_components.GetAt(i));
    CODComponentSet collected;
    for (int i = 0; i < effective.GetCount(); ++i)
        CollectComponents(effective.GetAt(i), collected, FALSE);
    auto* pMacro = new CODMacroCommand(m_pModel);
    CClientDC dc(m_pViewport ? m_pViewport->GetWindow() : nullptr);
    PrepareDC(dc);
    AddGeneralCommands(pMacro, effective, collected);
    AddEditCommand(pMacro, effective);
    AddTextCommands(pMacro, collected, &dc);
    AddFontCommand(pMacro, collected, &dc);
    AddFillCommand(pMacro, collected);
    AddLineCommand(pMacro, collected, &dc);
    AddLabelsCommands(pMacro, collected);
    ApplyCustomPages(pMacro);
    ResetEnabledFlags();
    if (pMacro->GetCommands().GetCount() == 0) {
        delete pMacro;
        return nullptr;
    }
    return pMacro;
}

void CODCompPropSheet::AddGeneralCommands(
    CODMacroCommand* pMacro, const CODComponentSet& effective, const CODComponentSet& collected)
{
    if (!Reported(m_pGeneralPage, m_pGeneralValues))
        return;
    const ODGeneralPageValues& v = *m_pGeneralValues;
    if (v.bNameFlag) {
        auto* pCommand = new CODNameCommand(m_pModel);
        pCommand->SetName(v.strName);
        pCommand->AddComponents(&effective);
        pMacro->AddCommand(pCommand);
    }
    if (!v.bHasImage || !(v.bTransparentFlag || v.bColorFlag))
        return;
    CODComponentSet images;
    for (int i = 0; i < collected.GetCount(); ++i)
        if (dynamic_cast<CODImageComponent*>(collected.GetAt(i)))
            images.Add(collected.GetAt(i));
    if (images.GetCount() == 0)
        return;
    auto* pCommand = new CODTransparencyCommand(m_pModel);
    pCommand->m_bApplyValue = v.bTransparentFlag;
    pCommand->m_bTransparent = v.bTransparent;
    pCommand->m_bApplyColor = v.bColorFlag;
    pCommand->m_crTransparent = v.crTransparent;
    pCommand->AddComponents(&images);
    pMacro->AddCommand(pCommand);
}

void CODCompPropSheet::AddEditCommand(CODMacroCommand* pMacro, const CODComponentSet& effective)
{
    AddReportedCommand<CODEditProperties>(
        pMacro, new CODPropertyCommand(m_pModel), m_pEditPage, m_pEditValues, OD_PROP_EDIT, effective, EditFromValues);
}

void CODCompPropSheet::AddTextCommands(CODMacroCommand* pMacro, const CODComponentSet& collected, CDC* pDC)
{
    if (!Reported(m_pTextPage, m_pTextValues))
        return;
    const ODTextPageValues& v = *m_pTextValues;
    if (v.bTextFlag) {
        auto* pCommand = new CODTextCommand(m_pModel);
        pCommand->SetText(v.strText);
        pCommand->SetDC(pDC);
        pCommand->AddComponents(&collected);
        pMacro->AddCommand(pCommand);
    }
    if (v.bMultilineFlag)
        AddPropertyCommand(pMacro, new CODPropertyCommand(m_pModel), CODBoolProperty(OD_PROP_MULTILINE, v.bMultiline),
            0xFFFF, collected);
    if (v.bWordbreakFlag)
        AddPropertyCommand(pMacro, new CODPropertyCommand(m_pModel), CODBoolProperty(OD_PROP_WORDBREAK, v.bWordbreak),
            0xFFFF, collected);
    if (v.bHorzAlignFlag)
        AddPropertyCommand(pMacro, new CODPropertyCommand(m_pModel), CODIntProperty(OD_PROP_HORZ_ALIGN, v.nHorzAlign),
            0xFFFF, collected);
    if (v.bVertAlignFlag)
        AddPropertyCommand(pMacro, new CODPropertyCommand(m_pModel), CODIntProperty(OD_PROP_VERT_ALIGN, v.nVertAlign),
            0xFFFF, collected);
}

void CODCompPropSheet::AddFontCommand(CODMacroCommand* pMacro, const CODComponentSet& collected, CDC* pDC)
{
    // Only a change: a font command fits the text boxes to their text again.
    auto* pCommand = new CODFontCommand(m_pModel);
    pCommand->SetDC(pDC);
    AddReportedCommand<CODFontProperties>(pMacro, pCommand, m_pFontPage, m_pFontValues, OD_PROP_FONT, collected,
        [pDC](const ODFontPageValues& v, CODFontProperties& font) { return FontFromValues(v, font, pDC); });
}

void CODCompPropSheet::AddFillCommand(CODMacroCommand* pMacro, const CODComponentSet& collected)
{
    AddReportedCommand<CODFillProperties>(
        pMacro, new CODPropertyCommand(m_pModel), m_pFillPage, m_pFillValues, OD_PROP_FILL, collected, FillFromValues);
}

void CODCompPropSheet::AddLineCommand(CODMacroCommand* pMacro, const CODComponentSet& collected, CDC* pDC)
{
    AddReportedCommand<CODLineProperties>(pMacro, new CODPropertyCommand(m_pModel), m_pLinePage, m_pLineValues,
        OD_PROP_LINE, collected,
        [pDC](const ODLinePageValues& v, CODLineProperties& line) { return LineFromValues(v, line, pDC); });
}

void CODCompPropSheet::AddLabelsCommands(CODMacroCommand* pMacro, const CODComponentSet& collected)
{
    if (!Reported(m_pLabelsPage, m_pLabelsValues))
        return;
    const ODLabelsPageValues& v = *m_pLabelsValues;
    if (v.bEnableTextOrientationFlag)
        AddPropertyCommand(pMacro, new CODPropertyCommand(m_pModel),
            CODBoolProperty(OD_PROP_ENABLE_TEXT_ORIENTATION, v.bEnableTextOrientation), 0xFFFF,
            Holding(collected, OD_PROP_ENABLE_TEXT_ORIENTATION));
    CODOrientationProperties orientation(OD_PROP_ORIENTATION);
    if (DWORD dwMask = OrientationFromValues(v, orientation))
        AddPropertyCommand(
            pMacro, new CODPropertyCommand(m_pModel), orientation, dwMask, Holding(collected, OD_PROP_ORIENTATION));
    AddLineOrientationCommands(pMacro, v, Holding(collected, OD_PROP_LINE_ORIENTATION));
}

// A line orientation takes all its values whatever the mask, so each label would end with the values of
// the one the command started from. The labels are taken in groups of equal values instead, one command
// a group, each starting from its group's own: every label keeps its anchor and the value not changed.
void CODCompPropSheet::AddLineOrientationCommands(
    CODMacroCommand* pMacro, const ODLabelsPageValues& v, const CODComponentSet& onLinks)
{
    std::vector<CODLineOrientation> values; // the distinct values, in the labels' order
    std::vector<std::vector<CODComponent*>> groups;
    for (int i = 0; i < onLinks.GetCount(); ++i) {
        CODComponent* pLabel = onLinks.GetAt(i);
        CODLineOrientation own(OD_PROP_LINE_ORIENTATION);
        own.AssignFrom(pLabel->FindProperty(OD_PROP_LINE_ORIENTATION));
        auto same = std::find_if(values.begin(), values.end(), [&](const auto& value) { return value.IsEqual(&own); });
        if (same == values.end()) {
            values.push_back(own);
            groups.emplace_back();
            same = values.end() - 1;
        }
        groups[size_t(same - values.begin())].push_back(pLabel);
    }
    for (size_t i = 0; i < values.size(); ++i) {
        if (DWORD dwMask = LineOrientationFromValues(v, values[i])) {
            CODComponentSet labels;
            for (CODComponent* pLabel : groups[i])
                labels.Add(pLabel);
            AddPropertyCommand(pMacro, new CODPropertyCommand(m_pModel), values[i], dwMask, labels);
        }
    }
}

// ---- The default properties' way

void CODCompPropSheet::ApplyToProperties(CODPropertySet* pProps)
{
    if (!pProps)
        return;
    CClientDC dc(m_pViewport ? m_pViewport->GetWindow() : nullptr);
    PrepareDC(dc);
    if (Reported(m_pGeneralPage, m_pGeneralValues)) {
        const ODGeneralPageValues& v = *m_pGeneralValues;
        if (v.bNameFlag)
            m_strName = v.strName;
        if (v.bHasImage && v.bTransparentFlag)
            m_bTransparent = v.bTransparent;
        if (v.bHasImage && v.bColorFlag)
            m_crTransparent = v.crTransparent;
    }
    AssignReported<CODEditProperties>(pProps, m_pEditPage, m_pEditValues, OD_PROP_EDIT, EditFromValues);
    AssignReported<CODFontProperties>(pProps, m_pFontPage, m_pFontValues, OD_PROP_FONT,
        [&dc](const ODFontPageValues& v, CODFontProperties& font) { return FontFromValues(v, font, &dc); });
    AssignReported<CODFillProperties>(pProps, m_pFillPage, m_pFillValues, OD_PROP_FILL, FillFromValues);
    AssignReported<CODLineProperties>(pProps, m_pLinePage, m_pLineValues, OD_PROP_LINE,
        [&dc](const ODLinePageValues& v, CODLineProperties& line) { return LineFromValues(v, line, &dc); });
    AssignReported<CODOrientationProperties>(
        pProps, m_pLabelsPage, m_pLabelsValues, OD_PROP_ORIENTATION, OrientationFromValues);
    // The Labels report just made says whether labels are to follow their owner.
    if (m_pLabelsValues && m_pLabelsValues->bEnabled && m_pLabelsValues->bEnableTextOrientationFlag)
        for (int i = 0; i < pProps->GetCount(); ++i)
            if (auto* pEnable = dynamic_cast<CODBoolProperty*>(pProps->GetAt(i));
                pEnable && pEnable->GetId() == OD_PROP_ENABLE_TEXT_ORIENTATION)
                pEnable->SetIntValue(m_pLabelsValues->bEnableTextOrientation);
    ResetEnabledFlags();
}
