/*
 * Records where components stand, by top-level index and, for labels, by owning symbol and place
 * in its list, and puts them back there. SaveIndexes and SaveLabelOwners read the present state;
 * RestoreSavedOrder and ReturnLabelsToOwners write the recorded one. Labels are returned only once
 * they are in the model again.
 */
#include "diagram/edit/commands/CODIndexedCommand.h"
#include "diagram/base/SmartPtr.h"
#include "diagram/components/text/CODLabelComponent.h"
#include "diagram/model/CODModel.h"
#include <algorithm>
#include <utility>
#include <vector>

CODIndexedCommand::CODIndexedCommand(CODModel* pModel)
    : CODCommand(pModel)
    , m_indexes(10)
{
    m_indexes.InitHashTable(17);
}

void CODIndexedCommand::SaveIndexes(const CODComponentSet* pComps)
{
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        CODComponent* pComp = pComps->GetAt(i);
        const int nIndex = IndexInModel(pComp);
        if (nIndex != -1)
            m_indexes.SetAt(pComp, nIndex);
    }
}

int CODIndexedCommand::IndexInModel(const CODComponent* pComp) const
{
    return pComp && pComp->GetParent() == GetModel() ? pComp->GetIndexInParent() : -1;
}

int CODIndexedCommand::RestoreSavedOrder(const CODComponentSet& comps)
{
    CODModel* pModel = GetModel();
    std::vector<std::pair<int, SmartPtr<CODComponent>>> saved;
    for (int i = 0; i < comps.GetCount(); ++i) {
        int nIndex;
        if (GetSavedIndex(comps.GetAt(i), nIndex))
            saved.emplace_back(nIndex, SmartPtr<CODComponent>(comps.GetAt(i)));
    }
    // Ascending order keeps later insertions from shifting earlier ones. With A saved at 0, B at 1
    // and X in the model, the steps give A X, then A B X; B first would give X B, then A X B.
    std::stable_sort(saved.begin(), saved.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int nLowest = -1;
    for (auto& [nIndex, pComp] : saved) {
        // Asked just before each removal, since the removal before it may have shifted this
        // member.
        const int nAt = IndexInModel(pComp);
        if (nAt >= 0) {
            pModel->RemoveChild(nAt);
            nLowest = nLowest < 0 ? nAt : std::min(nLowest, nAt);
        }
    }
    for (auto& [nIndex, pComp] : saved) {
        // An index at or past the end, as when the model has shrunk, means appending.
        if (nIndex < pModel->GetChildCount())
            pModel->InsertChild(pComp, nIndex);
        else
            pModel->AppendChild(pComp);
        nLowest = nLowest < 0 ? nIndex : std::min(nLowest, nIndex);
    }
    return nLowest;
}

void CODIndexedCommand::SaveLabelOwners(const CODComponentSet* pComps)
{
    for (int i = 0; pComps && i < pComps->GetCount(); ++i) {
        auto* pLabel = dynamic_cast<CODLabelComponent*>(pComps->GetAt(i));
        CODSymbolComponent* pOwner = pLabel ? pLabel->GetOwner() : nullptr;
        for (int j = 0; pOwner && j < pOwner->GetLabelCount(); ++j) {
            if (pOwner->GetLabelAt(j) == pLabel)
                m_owners[pLabel] = { pOwner, j };
        }
    }
}

void CODIndexedCommand::ReturnLabelsToOwners(const CODComponentSet& comps)
{
    for (int i = 0; i < comps.GetCount(); ++i) {
        auto* pLabel = dynamic_cast<CODLabelComponent*>(comps.GetAt(i));
        auto saved = m_owners.find(pLabel);
        // A label that has an owner now keeps it, and one without a record is left alone.
        if (!pLabel || pLabel->GetOwner() || saved == m_owners.end() || IndexInModel(pLabel) < 0)
            continue;
        // In the model already: the symbol takes it into its list only.
        CODSymbolComponent* pOwner = saved->second.first;
        pOwner->InsertLabel(pLabel, saved->second.second);
        pOwner->RecalcLabelBounds(pLabel);
    }
}
