#pragma once
// The slots of a chart that grows down from the start person, gathered breadth first: each person
// shown is expanded once into partner slots with the children hanging from them (the derived chart
// decides how); a person reached a second time is a 'D' slot that is not expanded again. Slots beyond
// the last generation shown are counted in their generation but not placed.
//
// The tree owns every slot it makes, also those the person filter drops and those beyond the last
// generation shown, which never enter the list but may still be referred to by a partner.
#include "charts/build/SlotRuns.h"
#include "genealogy/CGenerationInfo.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CDataBase;
class CLongOperation;

class CPartnerTree {
public:
    CPartnerTree() = default;
    CPartnerTree(const CPartnerTree&) = delete;
    CPartnerTree& operator=(const CPartnerTree&) = delete;
    virtual ~CPartnerTree() = default;

    SlotList& Slots() { return m_slots; }
    std::map<int, CGenerationInfo>& Generations() { return m_generations; }
    // The generation count of the level table: the count asked for when it is one past the deepest
    // generation placed, else that deepest generation.
    int EffectiveGenerations() const;

    static bool IsPartner(const CGeneItem* pSlot) { return pSlot->m_cKind == 'M'; }

protected:
    // The database has just read the start person. FALSE when nobody was placed. Up to `generations`
    // generations are placed, the start person's counted as the first.
    bool GatherFrom(CDataBase& db, int generations, CLongOperation* pProgress);

    // The person's slot has just been appended to the list and the person read: append the partner
    // slots and queue the children (Queue).
    virtual void Expand(CDataBase& db, CGeneItem* pPerson) = 0;
    // The start person's slot, before anything hangs from it.
    virtual void PrepareRoot(CGeneItem* /*pRoot*/) {}

    CGeneItem* Own(CGeneItem* pSlot);
    void Queue(CGeneItem* pChild) { m_queue.push_back(pChild); }
    // The sequence the next expanded person's children take, negated.
    int NextFamily() { return m_nFamily++; }
    int StartPerson() const { return m_nStartPerson; }

    SlotList m_slots;

private:
    CGeneItem* Take(CDataBase& db, CLongOperation* pProgress);

    std::vector<std::unique_ptr<CGeneItem>> m_owned;
    std::deque<CGeneItem*> m_queue;
    std::set<int> m_expanded;
    std::map<int, CGenerationInfo> m_generations;
    int m_nStartPerson = 0;
    int m_nFamily = 2;
    int m_nGenerations = 0;
    int m_nDeepest = 0;
};
