#pragma once
// Which members of a scale or a turn dragged with the mouse its outline follows. The outline shows only
// in the view, and the selection may be a whole wall chart: copying every member and scaling every copy
// at each move of the mouse took seconds. The outline follows the members that may show in the view and
// those joined to them by a connection, so that every link it shows follows both of its ends; where the
// others go is predicted from their bounds.
#include "diagram/base/CODComponentSet.h"
#include "platform/base/CRect.h"
#include <functional>
#include <utility>
#include <vector>

class CODComponent;

class CODTrackingScope {
public:
    // Where a member's bounds go at the gesture's step, from where they were at its start.
    typedef std::function<CRect(CODComponent* pMember, const CRect& rcBounds)> Predict;

    // The gesture's members, which the caller holds until Clear, and what their connections lead to;
    // nothing is copied yet.
    void SetMembers(const CODComponentSet& members);
    void Clear();
    // TRUE when the outline must follow members in the view (logical) that were not copied: toCopy then
    // lists every member to copy, those copied before included, in the members' order.
    BOOL Update(const Predict& predict, const CRect& rcView, CODComponentSet& toCopy);
    // Where the members and linked components left out of the copies go, as of the last update; empty
    // when nothing is left out.
    const CRect& GetUncopiedBounds() const { return m_rcUncopied; }
    // The members' bounds all together: where they were at the gesture's start, and where the step
    // would take them. Empty without members.
    const CRect& GetMembersBox() const { return m_rcMembers; }
    CRect PredictMembersBox(const Predict& predict) const;

private:
    struct Node {
        CODComponent* pComp; // a member, or a component that one of their connections leads to
        CRect rcBounds; // at the gesture's start
        int nFirst = 0; // the members it is joined to, in m_joined
        int nCount = 0;
    };
    void AddJoins(const std::vector<std::pair<int, int>>& joins);
    // Marks the members whose outline, or that of something joined to them, may reach the area.
    void MarkReaching(const CRect& rcArea, std::vector<char>& marked) const;
    void SetUncopiedBounds();

    std::vector<Node> m_nodes; // the members first, in their order
    size_t m_nMembers = 0;
    std::vector<int> m_joined;
    std::vector<CRect> m_predicted; // per member, at the last update
    std::vector<CRect> m_reach; // per node: where it is and where it goes, with room for error
    std::vector<char> m_copied; // per member
    CRect m_rcUncopied;
    CRect m_rcMembers;
};
