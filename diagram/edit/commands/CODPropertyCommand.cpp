/*
 * Applies its own copy of a property to the components through the model, after walking each
 * subtree to note the property object every component had. Undo walks the same subtrees and puts
 * those objects back.
 */
#include "diagram/edit/commands/CODPropertyCommand.h"
#include "diagram/model/CODModel.h"

CODPropertyCommand::~CODPropertyCommand() = default;

void CODPropertyCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Property command -> property type = %d", m_pProperty ? m_pProperty->GetId() : 0);
}

void CODPropertyCommand::SetProperty(const CODProperty* pProp)
{
    m_pProperty = pProp ? SmartPtr<CODProperty>(pProp->Clone()) : SmartPtr<CODProperty>();
}

void CODPropertyCommand::SaveProperties(CODComponent* pComp)
{
    // This keeps the property object itself, not a copy. Undo therefore relies on ApplyProperty
    // giving the component another object and leaving this one's values alone.
    m_saved[pComp] = pComp->FindProperty(m_pProperty->GetId());
    const CODComponentSet* pChildren = pComp->GetChildren();
    for (int i = 0; i < pChildren->GetCount(); ++i)
        SaveProperties(pChildren->GetAt(i));
}

void CODPropertyCommand::RestoreProperties(CODComponent* pComp)
{
    const CODComponentSet* pChildren = pComp->GetChildren();
    for (int i = pChildren->GetCount() - 1; i >= 0; --i)
        RestoreProperties(pChildren->GetAt(i));
    auto it = m_saved.find(pComp);
    // A component that joined the subtree after the run was never recorded, so it is left as it
    // is.
    if (it == m_saved.end())
        return;
    // A null entry means the component had no such property; one it has now came later and is
    // removed.
    if (it->second)
        pComp->SetProperty(it->second);
    else if (pComp->FindProperty(m_pProperty->GetId()))
        pComp->RemoveProperty(m_pProperty->GetId());
}

BOOL CODPropertyCommand::Execute()
{
    m_saved.clear();
    if (!m_pProperty)
        return FALSE;
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i)
        SaveProperties(comps.GetAt(i));
    GetModel()->ApplyProperty(&comps, m_pProperty, m_dwMask);
    NotifyObservers();
    return TRUE;
}

BOOL CODPropertyCommand::Unexecute()
{
    const CODComponentSet& comps = GetComponentArray();
    for (int i = comps.GetCount() - 1; i >= 0; --i)
        RestoreProperties(comps.GetAt(i));
    GetModel()->SetModified(TRUE);
    NotifyObservers();
    return TRUE;
}
