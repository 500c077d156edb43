#pragma once
// The slots of a waterfall chart, gathered breadth first from the start person: each person expanded
// once, followed by a partner slot per recorded partner, per other parent of a child and, for children
// whose other parent is unknown, one made-up partner (the person's id negated); each child hangs from
// the partner slot it descends through. A person reached a second time is a 'D' slot that is not
// expanded again. Every slot carries its outline key (WaterfallKeys.h).
#include "charts/build/SlotRuns.h"
#include "genealogy/CGenerationInfo.h"

#include <map>
#include <memory>
#include <set>

class CDataBase;
class CLongOperation;

class CWaterfallTree {
public:
    CWaterfallTree() = default;
    CWaterfallTree(const CWaterfallTree&) = delete;
    CWaterfallTree& operator=(const CWaterfallTree&) = delete;

    // The database has just read the start person. FALSE when no slot was placed. Up to `generations`
    // generations are placed, the start person's counted as the first.
    bool Gather(CDataBase& db, int generations, CLongOperation* pProgress);

    // The placed slots in the order gathered (the builder sorts them by key), and the generations'
    // records. Every slot made, placed or not, is owned by the tree and goes with it.
    SlotList& Slots() { return m_slots; }
    std::map<int, CGenerationInfo>& Generations() { return m_generations; }
    // The generation count of the level geometry: the count asked for when the deepest generation
    // placed lies just above it, else the deepest generation placed.
    int EffectiveGenerations() const;

    // A partner slot ('M'): the rest are the start person, children and repeats.
    static bool IsPartner(const CGeneItem* pSlot) { return pSlot->m_cKind == 'M'; }

private:
    CGeneItem* Own(std::unique_ptr<CGeneItem> pSlot);
    CGeneItem* TakeNext(CDataBase& db, int startPerson, CLongOperation* pProgress);
    void Expand(CDataBase& db, CGeneItem* pPerson);
    CGeneItem* MakePartner(CGeneItem* pPerson, int partnerId);
    void Attach(CGeneItem* pChild, CGeneItem* pPartner, const CString& key);
    void AttachChildrenOf(int parentId, CGeneItem* pPartner, const SlotList& children);

    std::vector<std::unique_ptr<CGeneItem>> m_owned;
    SlotList m_slots;
    SlotList m_queue; // front at m_nQueueFront
    size_t m_nQueueFront = 0;
    std::set<int> m_expanded;
    std::map<int, CGenerationInfo> m_generations;
    int m_nFamily = 2; // the children of the k-th person expanded take the sequence -(k + 1)
    int m_nPartners = 0; // partner slots made for the person being expanded
    bool m_bFirstMade = false; // the person being expanded has a partner marked "FIRST"
    int m_nGenerations = 0;
    int m_nDeepest = 0;
};
