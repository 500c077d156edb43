#include "diagram/edit/tracking/CODTrackingScope.h"
#include "diagram/base/CODComponentSet.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "diagram/geometry/ODGeometry.h"
#include "diagram/model/CODComponent.h"
#include "platform/base/PointerMap.h"
#include <algorithm>

namespace {

// Room for what the prediction leaves out: a person box laid out at its new size, a link routed again
// around its ends.
CRect WithRoom(CRect rc)
{
    const int n = std::max(rc.Width(), rc.Height()) / 2 + 1;
    rc.InflateRect(n, n);
    return rc;
}

// The area grown by a part of its size on every side.
CRect Widened(CRect rc, int nParts)
{
    rc.InflateRect(rc.Width() / nParts + 1, rc.Height() / nParts + 1);
    return rc;
}

} // namespace

void CODTrackingScope::Clear()
{
    m_nodes.clear();
    m_nMembers = 0;
    m_joined.clear();
    m_predicted.clear();
    m_reach.clear();
    m_copied.clear();
    m_rcUncopied.SetRectEmpty();
    m_rcMembers.SetRectEmpty();
}

void CODTrackingScope::SetMembers(const CODComponentSet& members)
{
    Clear();
    PointerMap<int> index;
    for (int i = 0; i < members.GetCount(); ++i) {
        CODComponent* pMember = members.GetAt(i);
        if (index.Insert(pMember, int(m_nodes.size())).second)
            m_nodes.push_back(Node { pMember, pMember->GetBounds() });
    }
    m_nMembers = m_nodes.size();
    for (const Node& node : m_nodes)
        m_rcMembers = UnionBounds(m_rcMembers, node.rcBounds);
    // The member a component belongs to, or the component itself as a node of its own.
    auto nodeOf = [&](CODComponent* pComp) {
        for (CODComponent* p = pComp; p; p = p->GetParent()) {
            if (const int* pIndex = index.Find(p); pIndex && size_t(*pIndex) < m_nMembers)
                return *pIndex;
        }
        auto [pIndex, bNew] = index.Insert(pComp, int(m_nodes.size()));
        if (bNew)
            m_nodes.push_back(Node { pComp, pComp->GetBounds() });
        return *pIndex;
    };
    // Each join from both ends, in the order found: one list, not one for each of a chart's members.
    std::vector<std::pair<int, int>> joins;
    for (size_t i = 0; i < m_nMembers; ++i) {
        auto* pSymbol = CODSymbolComponent::AsSymbol(m_nodes[i].pComp);
        if (!pSymbol)
            continue;
        CODConnectionArray connections;
        pSymbol->GetConnections(connections);
        for (int c = 0; c < connections.GetCount(); ++c) {
            for (CODPortComponent* pPort :
                { connections.GetAt(c)->GetFirstPort(), connections.GetAt(c)->GetSecondPort() }) {
                CODComponent* pOwner = pPort ? pPort->GetOwner() : nullptr;
                const int n = pOwner ? nodeOf(pOwner) : int(i);
                if (size_t(n) == i)
                    continue;
                joins.emplace_back(int(i), n);
                joins.emplace_back(n, int(i));
            }
        }
    }
    AddJoins(joins);
    m_copied.assign(m_nMembers, 0);
}

void CODTrackingScope::AddJoins(const std::vector<std::pair<int, int>>& joins)
{
    // Each node lists the members it is joined to: a member's joins to other nodes are found from theirs.
    // The lists follow one another in the order of the nodes, each in the order its joins were found.
    std::vector<int> next(m_nodes.size() + 1, 0);
    for (const auto& [from, to] : joins) {
        if (size_t(to) < m_nMembers)
            ++next[size_t(from) + 1];
    }
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        next[i + 1] += next[i];
        m_nodes[i].nFirst = int(m_joined.size()) + next[i];
        m_nodes[i].nCount = next[i + 1] - next[i];
    }
    const size_t nBase = m_joined.size();
    m_joined.resize(nBase + size_t(next[m_nodes.size()]));
    for (const auto& [from, to] : joins) {
        if (size_t(to) < m_nMembers)
            m_joined[nBase + size_t(next[size_t(from)]++)] = to;
    }
}

void CODTrackingScope::MarkReaching(const CRect& rcArea, std::vector<char>& marked) const
{
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& node = m_nodes[i];
        CRect rcHull = m_reach[i];
        for (int k = 0; k < node.nCount; ++k)
            rcHull = UnionBounds(rcHull, m_reach[size_t(m_joined[size_t(node.nFirst + k)])]);
        if (!RectsOverlap(rcHull, rcArea))
            continue;
        if (i < m_nMembers)
            marked[i] = 1;
        for (int k = 0; k < node.nCount; ++k)
            marked[size_t(m_joined[size_t(node.nFirst + k)])] = 1;
    }
}

BOOL CODTrackingScope::Update(const Predict& predict, const CRect& rcView, CODComponentSet& toCopy)
{
    m_predicted.resize(m_nMembers);
    m_reach.resize(m_nodes.size());
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const CRect& rc = m_nodes[i].rcBounds;
        if (i < m_nMembers)
            m_predicted[i] = predict(m_nodes[i].pComp, rc);
        m_reach[i] = WithRoom(i < m_nMembers ? UnionBounds(rc, m_predicted[i]) : rc);
    }
    // What may show within half a view of the window must be followed; when that goes beyond the
    // copies, they are made for a view around the window, so that the next moves mostly find them made.
    std::vector<char> needed(m_nMembers, 0);
    MarkReaching(Widened(rcView, 2), needed);
    BOOL bGrew = FALSE;
    for (size_t i = 0; i < m_nMembers && !bGrew; ++i)
        bGrew = needed[i] && !m_copied[i];
    if (bGrew) {
        MarkReaching(Widened(rcView, 1), needed);
        toCopy.RemoveAll();
        for (size_t i = 0; i < m_nMembers; ++i) {
            m_copied[i] = m_copied[i] || needed[i];
            if (m_copied[i])
                toCopy.Add(m_nodes[i].pComp);
        }
    }
    SetUncopiedBounds();
    return bGrew;
}

CRect CODTrackingScope::PredictMembersBox(const Predict& predict) const
{
    CRect rcBox;
    for (size_t i = 0; i < m_nMembers; ++i)
        rcBox = UnionBounds(rcBox, predict(m_nodes[i].pComp, m_nodes[i].rcBounds));
    return rcBox;
}

void CODTrackingScope::SetUncopiedBounds()
{
    m_rcUncopied.SetRectEmpty();
    auto add = [this](const CRect& rc) { m_rcUncopied = m_rcUncopied.IsRectEmpty() ? rc : (m_rcUncopied | rc); };
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        if (i < m_nMembers) {
            if (!m_copied[i])
                add(m_predicted[i]);
            continue;
        }
        // A component joined to a copied member is copied with it and drawn where it follows it.
        const Node& node = m_nodes[i];
        bool bFollowed = false;
        for (int k = 0; k < node.nCount && !bFollowed; ++k)
            bFollowed = m_copied[size_t(m_joined[size_t(node.nFirst + k)])] != 0;
        if (!bFollowed)
            add(node.rcBounds);
    }
}
