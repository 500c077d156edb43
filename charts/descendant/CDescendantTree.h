#pragma once
// The slots of a descendant chart, gathered breadth first from the start person: each person expanded
// is followed by one slot per partner (the recorded partners, then the other parents of the person's
// children, then a made-up partner for children whose other parent is unknown), and the children hang
// from the partner they descend through. A person reached a second time is a 'D' slot that is not
// expanded again. The list keeps the order gathered: the charts do not sort it.
//
// The tree owns every slot it makes, also those the person filter drops and those beyond the last
// generation shown, which never enter the list but may still be referred to by a partner.
#include "charts/build/AncestorLayout.h"
#include "charts/build/SlotRuns.h"

#include <deque>
#include <memory>
#include <set>
#include <vector>

class CDataBase;
class CLongOperation;

class CDescendantTree {
public:
    struct Options {
        int generations = 0; // shown, the start person's counted as the first
        // The drop-line form: partners also from the children's other parents, from the third one on
        // chained to the partner before, the first of two or more in front of the person.
        bool british = false;
    };

    CDescendantTree() = default;
    CDescendantTree(const CDescendantTree&) = delete;
    CDescendantTree& operator=(const CDescendantTree&) = delete;

    // The database has just read the start person. FALSE when nobody was placed.
    bool Gather(CDataBase& db, const Options& options, CLongOperation* pProgress);

    SlotList& Slots() { return m_slots; }
    GenerationMap& Generations() { return m_generations; }
    // The generation count of the level table: the options' count when it is one past the deepest
    // generation placed, else that deepest generation.
    int EffectiveGenerations() const;

    static bool IsPartner(const CGeneItem* pSlot) { return pSlot->m_cKind == 'M'; }

private:
    // The partner slots of the person being expanded.
    struct Family {
        CGeneItem* person = nullptr;
        int partners = 0;
        CGeneItem* previous = nullptr;
        bool hasFirst = false;
    };

    CGeneItem* Own(CGeneItem* pSlot);
    CGeneItem* Take(CDataBase& db, CLongOperation* pProgress);
    void Expand(CDataBase& db, CGeneItem* pPerson);
    CGeneItem* MakePartner(Family& family, int personId, bool first);
    void Attach(CGeneItem* pChild, CGeneItem* pPartner, const CGeneItem* pPerson);
    void AppendPartner(Family& family, CGeneItem* pPartner, int count);
    void AddRecordedPartners(CDataBase& db, Family& family, const std::vector<CGeneItem*>& children);
    void AddOtherParents(Family& family, const std::vector<CGeneItem*>& children);
    void AddMadeUpPartner(Family& family, const std::vector<CGeneItem*>& children);

    std::vector<std::unique_ptr<CGeneItem>> m_owned;
    SlotList m_slots;
    std::deque<CGeneItem*> m_queue;
    std::set<int> m_expanded;
    GenerationMap m_generations;
    int m_nStartPerson = 0;
    int m_nFamily = 2; // the sequence of the next person's children is its negative
    int m_nGenerations = 0;
    int m_nDeepest = 0;
    bool m_bBritish = false;
};
