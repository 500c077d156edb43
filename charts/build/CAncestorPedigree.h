#pragma once
// The slots of a pedigree, gathered breadth first from the start person: ahnentafel numbers (the start
// person 1, the father of n 2n, the mother 2n + 1), one slot per person reached, a person reached a
// second time a 'D' slot whose ancestors are not followed again, siblings beside their person when
// asked for. The ancestor and the compressed ancestor chart both start from it.
#include "charts/build/SlotRuns.h"
#include "genealogy/CGenerationInfo.h"

#include <map>
#include <set>

class CDataBase;
class CLongOperation;

class CAncestorPedigree {
public:
    // The numbers of a 32nd generation would pass 2^31: more generations are taken as this many.
    static constexpr int kMostGenerations = 31;

    struct Options {
        int generations = 0; // shown, the start person's included, at most kMostGenerations
        bool siblings = false; // each person's brothers and sisters beside the person
        bool slotPositions = false; // set m_dSlotPosition (the compressed chart's order)
    };

    CAncestorPedigree() = default;
    ~CAncestorPedigree(); // deletes the slots
    CAncestorPedigree(const CAncestorPedigree&) = delete;
    CAncestorPedigree& operator=(const CAncestorPedigree&) = delete;

    // The database has just read the start person (0 gives a full tree of blank slots). FALSE when no
    // slot was gathered. A slot dropped by the person filter is deleted with its ancestors, and the
    // child's link to it is cleared, so no later step sees a slot that has no box.
    bool Gather(CDataBase& db, const Options& options, CLongOperation* pProgress);

    // Gives the siblings their sort keys; every other slot got its key while it was gathered, from the
    // same reading of its person.
    void ReadSortKeys(CDataBase& db);

    // The output list in the order gathered (builders sort it), and the generations' records.
    SlotList& Slots() { return m_slots; }
    std::map<int, CGenerationInfo>& Generations() { return m_generations; }
    // The generation count the level geometry uses: the options' count when parents were asked for
    // up to it, else one less than the deepest generation asked for.
    int EffectiveGenerations() const;

private:
    CGeneItem* NewSlot(int generation, int number, int personId, int spouseId, char kind);
    void Append(CGeneItem* pSlot);
    void GatherPeople(CDataBase& db, int startPerson, const Options& options, CLongOperation* pProgress);
    void GatherBlank(CDataBase& db, CLongOperation* pProgress);
    void MakeParents(CDataBase& db, CGeneItem* pChild, int generation, bool blank);
    void AddSiblings(CDataBase& db, const CGeneItem* pPerson);
    void Drop(CGeneItem* pSlot);

    SlotList m_slots;
    SlotList m_queue; // front at m_nQueueFront
    SlotList m_siblings; // in m_slots too; their sort keys are read last
    size_t m_nQueueFront = 0;
    std::set<int> m_placed;
    std::map<int, CGenerationInfo> m_generations;
    int m_nSequence = 1;
    int m_nGenerations = 0;
    int m_nDeepest = 0;
    bool m_bSlotPositions = false;
};
