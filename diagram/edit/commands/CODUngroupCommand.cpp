/*
 * Dissolves groups through the model and rebuilds them on undo from two records: the saved indexes
 * and a referenced copy of each group's child list. Both are taken before the groups are touched
 * and renewed on every run. Components that are not groups are passed over.
 */
#include "diagram/edit/commands/CODUngroupCommand.h"
#include "diagram/components/ODComponentStrings.h"
#include "diagram/model/CODModel.h"

namespace {

constexpr UINT kGroupType = 22131;

// Looked up once: the command states ask it of every selected component at each idle update.
const CString& GroupType()
{
    static const CString strGroup = [] {
        // The strings have to be registered before LoadString can find the name.
        ODRegisterComponentStrings();
        CString str;
        str.LoadString(kGroupType);
        return str;
    }();
    return strGroup;
}

} // namespace

BOOL CODUngroupCommand::IsGroup(CODComponent* pComp) { return pComp && pComp->GetType() == GroupType(); }

void CODUngroupCommand::GetDescription(CString& strDesc) const
{
    strDesc.Format("Ungroup Command: %d groups", GetComponentArray().GetCount());
}

// The pointer leads into the map, so it is good only until FreeSavedChildren, which the next
// Execute also calls.
const CODComponentSet* CODUngroupCommand::GetSavedChildren(CODComponent* pGroup) const
{
    auto it = m_children.find(pGroup);
    return it == m_children.end() ? nullptr : &it->second;
}

void CODUngroupCommand::SaveChildren(CODComponent* pGroup)
{
    CODComponentSet& saved = m_children[pGroup];
    // Only pointers are copied, so each child gets a reference to keep it alive while the command
    // may still need it for undo.
    saved.Copy(*pGroup->GetChildren());
    for (int i = 0; i < saved.GetCount(); ++i)
        saved.GetAt(i)->AddRef();
}

void CODUngroupCommand::FreeSavedChildren()
{
    for (auto& [pGroup, saved] : m_children) {
        for (int i = 0; i < saved.GetCount(); ++i)
            saved.GetAt(i)->Release();
    }
    m_children.clear();
}

BOOL CODUngroupCommand::Execute()
{
    GetSavedIndexes().RemoveAll();
    // The last run's lists are released first, so that every reference SaveChildren takes is
    // matched by one Release.
    FreeSavedChildren();
    SaveIndexes(&GetComponentArray());
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i) {
        CODComponent* pComp = comps.GetAt(i);
        if (!IsGroup(pComp))
            continue;
        // The list must be saved while the group still has its children.
        SaveChildren(pComp);
        GetModel()->UngroupComponents(pComp, nullptr);
    }
    NotifyObservers();
    return TRUE;
}

BOOL CODUngroupCommand::Unexecute()
{
    const CODComponentSet& comps = GetComponentArray();
    for (int i = 0; i < comps.GetCount(); ++i) {
        CODComponent* pComp = comps.GetAt(i);
        const CODComponentSet* pSaved = GetSavedChildren(pComp);
        if (!IsGroup(pComp) || !pSaved)
            continue;
        int nIndex;
        // With no saved index, -1 is passed in place of a position.
        if (!GetSavedIndex(pComp, nIndex))
            nIndex = -1;
        GetModel()->GroupComponents(pSaved, pComp, nIndex);
    }
    NotifyObservers();
    return TRUE;
}
