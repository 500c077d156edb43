#include "diagram/edit/geometric/ODAttachedComponents.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The components met so far, each with whether it moves (its own connections then lead on) or only
// re-routes (a link whose end moved: its far ends stay).
class AttachedWalk {
public:
    AttachedWalk(CArray<CODComponent*, CODComponent*>& out, bool bDependents)
        : m_out(out)
        , m_bDependents(bDependents)
        , m_listed(out.GetData(), out.GetData() + out.GetCount())
    {
    }

    void Meet(CODComponent* pComp, bool bMoves)
    {
        if (!pComp)
            return;
        auto [it, bNew] = m_moves.emplace(pComp, bMoves);
        if (!bNew && (it->second || !bMoves))
            return;
        it->second = bMoves;
        m_queue.emplace_back(pComp, bMoves);
        if (m_listed.insert(pComp).second)
            m_out.Add(pComp);
    }

    void Run()
    {
        for (size_t i = 0; i < m_queue.size(); ++i) {
            auto [pComp, bMoves] = m_queue[i];
            if (m_bDependents) {
                CODComponentSet dependents;
                pComp->GetDependents(dependents);
                for (int j = 0; j < dependents.GetCount(); ++j)
                    Meet(dependents.GetAt(j), bMoves);
            }
            if (auto* pSymbol = dynamic_cast<CODSymbolComponent*>(pComp); pSymbol && bMoves)
                MeetConnected(pSymbol);
        }
    }

private:
    void MeetConnected(CODSymbolComponent* pSymbol)
    {
        CODConnectionArray connections;
        pSymbol->GetAllConnections(connections);
        for (int i = 0; i < connections.GetCount(); ++i) {
            CODConnection* pConnection = connections.GetAt(i);
            CODPortComponent* pFar = pSymbol->GetOtherPort(pConnection);
            CODSymbolComponent* pOwner = pFar ? pFar->GetOwner() : nullptr;
            if (!pOwner)
                continue;
            const bool bFollows = pConnection->FarEndFollows(pSymbol->GetOwnPort(pConnection)) != 0;
            // A plain symbol at the far end of a direct connection stays; the connection is dropped.
            if (bFollows || dynamic_cast<CODLinkComponent*>(pOwner))
                Meet(pOwner, bFollows);
        }
    }

    CArray<CODComponent*, CODComponent*>& m_out;
    const bool m_bDependents;
    std::unordered_set<CODComponent*> m_listed;
    std::unordered_map<CODComponent*, bool> m_moves;
    std::vector<std::pair<CODComponent*, bool>> m_queue;
};

} // namespace

void ODAppendAttached(const CODComponentSet& members, CArray<CODComponent*, CODComponent*>& out, bool bDependents)
{
    AttachedWalk walk(out, bDependents);
    for (int i = 0; i < members.GetCount(); ++i)
        walk.Meet(members.GetAt(i), true);
    walk.Run();
}
