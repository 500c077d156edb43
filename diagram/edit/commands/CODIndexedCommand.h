#pragma once
// A command that remembers where its components stood among the model's top-level components, so that
// it can put them back in the same drawing order.
#include "diagram/base/SmartPtr.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/edit/commands/CODCommand.h"
#include "platform/base/CMap.h"
#include <map>
#include <utility>

class CODIndexedCommand : public CODCommand {
public:
    typedef CMap<CODComponent*, CODComponent*, int, int> CIndexMap;

    explicit CODIndexedCommand(CODModel* pModel);

    // Records the top-level index of every member that is a child of the model (a later value for the
    // same member replaces the earlier one).
    void SaveIndexes(const CODComponentSet* pComps);
    CIndexMap& GetSavedIndexes() { return m_indexes; }
    BOOL GetSavedIndex(CODComponent* pComp, int& nIndex) const { return m_indexes.Lookup(pComp, nIndex); }

    // The symbol each member that is a label belongs to now, and its place among that symbol's labels
    // (an earlier record stays for a label that belongs to none now): a label taken out of the model
    // leaves its symbol, and a label put back must belong to it again.
    void SaveLabelOwners(const CODComponentSet* pComps);
    void CopyLabelOwners(const CODIndexedCommand& other) { m_owners = other.m_owners; }

protected:
    // The member's index among the model's top-level components, or -1: the command keeps its members
    // alive, so each answers for itself where a search of the model would take as long as the model is.
    int IndexInModel(const CODComponent* pComp) const;
    // Takes the members with a saved index out of the model and puts them back by ascending saved
    // index, so that each ends at its own index whatever order the members came in; answers the lowest
    // index touched (-1 when none).
    int RestoreSavedOrder(const CODComponentSet& comps);
    // Each member that is a label in the model again, and belongs to no symbol, belongs again to the one
    // saved for it, at its place among that symbol's labels.
    void ReturnLabelsToOwners(const CODComponentSet& comps);

private:
    CIndexMap m_indexes;
    std::map<CODComponent*, std::pair<SmartPtr<CODSymbolComponent>, int>> m_owners;
};
