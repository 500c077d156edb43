#pragma once
// A command that remembers where its components stood among the model's top-level components, so that
// it can put them back in the same drawing order.
#include "diagram/edit/commands/CODCommand.h"
#include "platform/base/CMap.h"

class CODIndexedCommand : public CODCommand {
public:
    typedef CMap<CODComponent*, CODComponent*, int, int> CIndexMap;

    explicit CODIndexedCommand(CODModel* pModel);

    // Records the top-level index of every member that is a child of the model (a later value for the
    // same member replaces the earlier one).
    void SaveIndexes(const CODComponentSet* pComps);
    CIndexMap& GetSavedIndexes() { return m_indexes; }
    BOOL GetSavedIndex(CODComponent* pComp, int& nIndex) const { return m_indexes.Lookup(pComp, nIndex); }

protected:
    // Takes the members with a saved index out of the model and puts them back by ascending saved
    // index, so that each ends at its own index whatever order the members came in; answers the lowest
    // index touched (-1 when none).
    int RestoreSavedOrder(const CODComponentSet& comps);

private:
    CIndexMap m_indexes;
};
