#pragma once
// The positions of a command's components, taken when they are added, and put back by its undo; each
// saved component is referenced while its position is kept.
#include "diagram/model/CODComponentPosition.h"
#include <map>
#include <memory>

class CODComponent;

class CODSavedPositions {
public:
    CODSavedPositions() = default;
    CODSavedPositions(const CODSavedPositions&) = delete;
    CODSavedPositions& operator=(const CODSavedPositions&) = delete;
    ~CODSavedPositions() { Clear(); }

    // Nothing when the component has a saved position already. The links and following symbols
    // attached to it (ODAppendAttached, without dependents) come along.
    void Save(CODComponent* pComp);
    void Forget(CODComponent* pComp);
    void Clear();
    // Every saved component gets its position back; the moved symbols then deliver their connection
    // events, so that their links follow.
    void RestoreAll();

private:
    std::map<CODComponent*, std::unique_ptr<CODComponentPosition>> m_positions;
};
