#pragma once
// The people of a family chart, gathered from the start person inside a window of generations: the
// start person is generation D (the descendant generations shown), parents one more, children one
// less, and only generations 0 to A + D are made. Every person reached brings its parents, siblings,
// children and partners as far as they fall inside the window; a person is placed once, with the
// first slot that reached it.
//
// Slots that stand together as one family group share a (sequence, sub-order) key: a person's
// siblings take the person's key, each partner a key of its own, and the children of one reading a
// key per couple they were born to. The records of who is whose child (and of couples) go with the
// slots.
#include "charts/build/SlotRuns.h"
#include "genealogy/CGeneLink.h"
#include "genealogy/CGenerationInfo.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CDataBase;
class CLongOperation;

using LinkList = std::vector<CGeneLink*>;

class CFamilyGathering {
public:
    struct Window {
        int ancestors = 0; // A: generations above the start person
        int descendants = 0; // D: generations below it
    };
    // Each of A and D is taken from 0 up to this many: every generation of the window gets a level,
    // so a count a command file makes up would make billions of them.
    static constexpr int kMostGenerations = 31;

    CFamilyGathering() = default;
    CFamilyGathering(const CFamilyGathering&) = delete;
    CFamilyGathering& operator=(const CFamilyGathering&) = delete;

    // The database has just read the start person. FALSE when no slot was gathered. Throws
    // std::bad_alloc when a slot cannot be made; the gathering owns what it made so far.
    bool Gather(CDataBase& db, const Window& window, CLongOperation* pProgress);

    // The output list in the order gathered (builders sort it) and the generations' records.
    SlotList& Slots() { return m_slots; }
    std::map<int, CGenerationInfo>& Generations() { return m_generations; }
    // The child and couple records in the order made; CleanUpLinks keeps one per couple.
    LinkList& Links() { return m_links; }
    // The placed slot of the person, or null.
    CGeneItem* PlacedSlot(int personId) const;

    // One record per (father, mother) pair and family group of its children; a couple without gathered
    // children keeps one couple record. Leaves the list in ascending order of the pairs.
    void CleanUpLinks();

private:
    CGeneItem* NewSlot(int generation, int number, int sequence, int personId, int spouseId);
    CGeneItem* Adopt(std::unique_ptr<CGeneItem> slot);
    void Push(CGeneItem* pSlot);
    CGeneItem* Take();
    CGeneItem* Waiting(int personId) const;
    bool Known(int personId) const { return PlacedSlot(personId) || Waiting(personId); }
    void Place(CDataBase& db, CGeneItem* p);
    CGeneItem* Parent(int personId, const CGeneItem* p, int number, int spouseId);
    void AddParents(CDataBase& db, CGeneItem* p);
    void AddSiblings(CDataBase& db, CGeneItem* p);
    void AddChildren(CDataBase& db, CGeneItem* p);
    void AddPartners(CDataBase& db, CGeneItem* p, bool male);

    Window m_window;
    std::vector<std::unique_ptr<CGeneItem>> m_made; // every slot made; the lists below only refer
    SlotList m_slots;
    std::deque<CGeneItem*> m_stack; // taken from the back; parents go in at the front
    std::map<int, CGeneItem*> m_waiting; // person id -> its slot in the stack
    std::map<int, CGeneItem*> m_placed; // person id -> its slot in the output list
    std::set<std::pair<int, int>> m_siblingsRead; // (father id, mother id) of the families read
    std::vector<std::unique_ptr<CGeneLink>> m_madeLinks;
    LinkList m_links;
    std::map<int, CGenerationInfo> m_generations;
    int m_nNext = 2; // the sequence counter; the start person's sequence is 1
};
