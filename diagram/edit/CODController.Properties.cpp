// The property sheets the controller opens: the component sheet over the selection and the default
// property sheet over the viewport's default properties.
#include "diagram/edit/CODController.h"
#include "diagram/edit/sheets/CODCompPropSheet.h"
#include "diagram/edit/sheets/CODDefPropSheet.h"
#include "diagram/model/CODModel.h"
#include "diagram/properties/CODEditProperties.h"
#include "diagram/properties/ODPropertyIds.h"
#include "diagram/view/CODViewport.h"
#include "platform/ui/CCmdUI.h"

namespace {

constexpr UINT kComponentProperties = 22105;
constexpr UINT kComponentPropertiesReadOnly = 22104;
constexpr UINT kDefaultProperties = 22078;
constexpr UINT kDefaultPropertiesReadOnly = 22077;

} // namespace

BOOL CODController::MayEditProps(CODComponent* pComp)
{
    auto* pEdit = pComp ? dynamic_cast<CODEditProperties*>(pComp->FindProperty(OD_PROP_EDIT)) : nullptr;
    return !pEdit || (pEdit->GetCanEditProps() && !pEdit->GetEditReadOnly());
}

void CODController::OnUpdateProperties(CCmdUI* pCmdUI) { pCmdUI->Enable(IsRuleMet(kRuleProperties)); }

void CODController::OnProperties()
{
    CODModel* pModel = GetODModel();
    if (!pModel || !m_pViewport)
        return;
    UINT nCaption = pModel->GetCanEditProps() ? kComponentProperties : kComponentPropertiesReadOnly;
    CODCompPropSheet sheet(&m_selection, m_pViewport, nCaption, CODCompPropSheet::kAllPages, nullptr, 0);
    PrepareComponentSheet(&sheet);
    sheet.DoModal();
    m_pViewport->Invalidate(FALSE, TRUE);
}

void CODController::PrepareComponentSheet(CODCompPropSheet*) { }

void CODController::OnDefaultProperties()
{
    CODModel* pModel = GetODModel();
    if (!m_pViewport)
        return;
    UINT nCaption = pModel && pModel->GetCanEditProps() ? kDefaultProperties : kDefaultPropertiesReadOnly;
    CODDefPropSheet sheet(m_pViewport->GetDefaultProperties(), m_pViewport, nCaption, nullptr, 0);
    sheet.DoModal();
}
