#include "diagram/edit/commands/CODCommand.h"
#include "diagram/model/CODModel.h"
#include <memory>

CODCommand::~CODCommand() { RemoveAllComponents(); }

BOOL CODCommand::QueryGuid(REFGUID guid, void** ppvObj)
{
    if (guid == IID_IMessage) {
        *ppvObj = static_cast<IMessage*>(this);
        return TRUE;
    }
    *ppvObj = nullptr;
    return FALSE;
}

BOOL CODCommand::Unexecute()
{
    std::unique_ptr<CODCommand> pInverse(CreateInverseCommand());
    if (pInverse)
        pInverse->Execute();
    return TRUE;
}

void CODCommand::GetComponents(CArray<CODComponent*, CODComponent*>& comps) const
{
    for (int i = 0; i < m_components.GetCount(); ++i)
        comps.Add(m_components.GetAt(i));
}

void CODCommand::AddComponent(CODComponent* pComp)
{
    if (!pComp || m_components.IndexOf(pComp) >= 0)
        return;
    pComp->AddRef();
    m_components.Add(pComp);
}

void CODCommand::AddComponents(const CODComponentSet* pComps)
{
    if (!pComps)
        return;
    for (int i = 0; i < pComps->GetCount(); ++i)
        AddComponent(pComps->GetAt(i));
}

void CODCommand::RemoveComponent(CODComponent* pComp)
{
    int nIndex = pComp ? m_components.IndexOf(pComp) : -1;
    if (nIndex < 0)
        return;
    m_components.RemoveAt(nIndex);
    pComp->Release();
}

void CODCommand::RemoveAllComponents()
{
    while (m_components.GetCount() > 0)
        RemoveComponent(m_components.GetAt(0));
}

void CODCommand::NotifyObservers()
{
    if (m_pModel)
        m_pModel->UpdateAllObservers(nullptr, this);
}
