/*
 * Finds what changes along with a set of components by a breadth-first walk over their
 * connections. The members start the queue as moving; a moving symbol leads on to the owners at
 * the far ends of its connections, while a link that only re-routes does not. One map records how
 * each component was met, another what the output array already holds.
 */
#include "diagram/edit/geometric/ODAttachedComponents.h"
#include "diagram/components/graph/CODConnection.h"
#include "diagram/components/graph/CODLinkComponent.h"
#include "diagram/components/graph/CODPortComponent.h"
#include "diagram/components/graph/CODSymbolComponent.h"
#include "platform/base/PointerMap.h"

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
    {
        // Entries already in the array are only marked as listed, not as met: they are not
        // appended again, but the walk still passes through them when it reaches them.
        for (int i = 0; i < out.GetCount(); ++i)
            m_listed.Insert(out.GetAt(i), true);
    }

    void Meet(CODComponent* pComp, bool bMoves)
    {
        if (!pComp)
            return;
        // Queued again only when first met as re-routing and now found to move. That upgrade
        // happens at most once, so rings of connections come to an end.
        auto [pMoves, bNew] = m_moves.Insert(pComp, bMoves);
        if (!bNew && (*pMoves || !bMoves))
            return;
        *pMoves = bMoves;
        m_queue.emplace_back(pComp, bMoves);
        if (m_listed.Insert(pComp, true).second)
            m_out.Add(pComp);
    }

    void Run()
    {
        for (size_t i = 0; i < m_queue.size(); ++i) {
            // Copied out of the queue, since Meet may grow the vector and move its storage.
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
            // A link that does not follow is met with false, so its own connections are not
            // searched.
            const bool bFollows = pConnection->FarEndFollows(pSymbol->GetOwnPort(pConnection)) != 0;
            // A plain symbol at the far end of a direct connection stays; the connection is dropped.
            if (bFollows || dynamic_cast<CODLinkComponent*>(pOwner))
                Meet(pOwner, bFollows);
        }
    }

    CArray<CODComponent*, CODComponent*>& m_out;
    const bool m_bDependents;
    PointerMap<bool> m_listed;
    PointerMap<bool> m_moves;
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
