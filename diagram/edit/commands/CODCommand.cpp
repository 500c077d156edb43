/*
 * Keeps a command's components in two containers that must change together, an array for the order
 * and a set for membership. AddComponent takes a reference and RemoveComponent gives it back; the
 * bulk methods and the destructor go through these two, which keeps the references and both
 * containers in step.
 */
#include "diagram/edit/commands/CODCommand.h"
#include "diagram/model/CODModel.h"
#include <memory>

// Within a destructor the virtual call runs this class's version, whatever a derived class
// overrides.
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
    // The insertion is also the test: a duplicate stops here, before a second reference is taken.
    if (!pComp || !m_members.insert(pComp).second)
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
    if (!pComp || !m_members.erase(pComp))
        return;
    // Searched from the end, where RemoveAllComponents takes them.
    int nIndex = m_components.GetCount() - 1;
    // The set has shown that the component is present, so the search needs no lower bound.
    while (m_components.GetAt(nIndex) != pComp)
        --nIndex;
    m_components.RemoveAt(nIndex);
    pComp->Release();
}

void CODCommand::RemoveAllComponents()
{
    // The last first: taking the first each time would move all the others every time.
    while (m_components.GetCount() > 0)
        RemoveComponent(m_components.GetAt(m_components.GetCount() - 1));
}

void CODCommand::NotifyObservers()
{
    if (m_pModel)
        m_pModel->UpdateAllObservers(nullptr, this);
}
