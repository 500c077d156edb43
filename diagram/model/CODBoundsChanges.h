#pragma once
// The top-level components of a model whose bounds changed since its views were last told of a
// change, each with the bounds the views saw then. A view repaints those and the bounds now, so that
// nothing a change uncovered stays on the screen, however many steps the change took (a link that
// re-routes once for each of its ends, a box whose region is computed again and again).
#include "platform/base/CRect.h"
#include "platform/base/PointerMap.h"
#include <vector>

class CODComponent;

class CODBoundsChanges {
public:
    struct Change {
        CODComponent* pComp; // held by the model while it is listed
        CRect rcBefore;
    };

    // The first change of the component since the last Clear keeps the bounds given; later ones add
    // nothing.
    void Note(CODComponent* pComp, const CRect& rcBefore);
    // A component that leaves the model is no longer listed: it may die before the views are told.
    void Forget(CODComponent* pComp);
    void Clear();
    bool Contains(const CODComponent* pComp) const { return m_index.Contains(pComp); }
    // In the order of their first change; a forgotten one has no component.
    const std::vector<Change>& GetChanges() const { return m_changes; }

private:
    std::vector<Change> m_changes;
    PointerMap<size_t> m_index;
};
