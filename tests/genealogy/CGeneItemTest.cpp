/*
 * Checks the records that genealogy lists are made of: their fields start defined, the sort
 * functions bring them into one fixed order, and a search by person id finds the first match. The
 * item sort tests list slots in the expected order; SortedIds turns them into items, shuffles the
 * pointers, sorts them and returns the person ids for comparison. Smart pointers own the sorted
 * items and links throughout, because the sort functions work on lists of plain pointers.
 */
#include "genealogy/CGeneItem.h"
#include "genealogy/CGeneLink.h"
#include "genealogy/CGenerationInfo.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

TEST(CGeneItem, EveryFieldStartsDefined)
{
    // Unset ids would reach the chart file through the person box's properties.
    CGeneItem empty;
    // The arguments are generation, number, sequence, person id, spouse id, kind, a pointer, x and
    // y. The numbers all differ, so a swapped pair would show in the checks below.
    CGeneItem made(3, 5, 7, 45, 46, 'M', nullptr, 10, 20);
    // Both ways of building an item must give the same defaults to the fields checked in this
    // loop.
    for (const CGeneItem* item : { &empty, &made }) {
        EXPECT_EQ(item->m_nFatherId, 0);
        EXPECT_EQ(item->m_nMotherId, 0);
        EXPECT_EQ(item->m_nSubOrder, 0);
        EXPECT_EQ(item->m_dSlotPosition, 0.0);
        EXPECT_TRUE(item->m_sSortKey.IsEmpty());
        EXPECT_TRUE(item->m_sGroupKey.IsEmpty());
        EXPECT_EQ(item->m_pReserved, nullptr);
        EXPECT_EQ(item->m_pFirstNext, nullptr);
        EXPECT_EQ(item->m_pLastNext, nullptr);
        EXPECT_EQ(item->m_pFromItem, nullptr);
        EXPECT_EQ(item->m_pFirstPartner, nullptr);
        EXPECT_EQ(item->m_pLastPartner, nullptr);
    }
    EXPECT_EQ(empty.m_nPersonId, 0);
    EXPECT_EQ(empty.m_cKind, 0);
    EXPECT_EQ(made.m_nGeneration, 3);
    EXPECT_EQ(made.m_nNumber, 5);
    EXPECT_EQ(made.m_nSequence, 7);
    EXPECT_EQ(made.m_nPersonId, 45);
    EXPECT_EQ(made.m_nSpouseId, 46);
    // The one spouse argument fills both spouse fields.
    EXPECT_EQ(made.m_nSpouseId2, 46);
    EXPECT_EQ(made.m_cKind, 'M');
    EXPECT_EQ(made.m_nX, 10);
    EXPECT_EQ(made.m_nY, 20);

    CGenerationInfo info;
    EXPECT_EQ(info.m_nCount + info.m_nPosition + info.m_nExtent + info.m_nGap, 0);
    EXPECT_EQ(info.m_pFirstItem, nullptr);
    std::map<int, CGenerationInfo> levels;
    // Indexing the map creates the missing entry, so a level touched for the first time must start
    // at zero.
    EXPECT_EQ(levels[4].m_nExtent, 0);

    CGeneLink link(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(link.m_nFatherId, 1);
    EXPECT_EQ(link.m_nMotherId, 2);
    EXPECT_EQ(link.m_nSequence, 3);
    EXPECT_EQ(link.m_nSubOrder, 4);
    EXPECT_EQ(link.m_nChildId, 5);
    EXPECT_EQ(link.m_nParentGeneration, 6);
    EXPECT_EQ(link.m_pChildrenJoin, nullptr);
}

// Builds slots from (generation, number, sequence, sub-order, sort key, person id, slot position,
// group key) and checks that every arrival order sorts to the expected order of person ids.
struct Slot {
    int generation, number, sequence, subOrder;
    const char* sortKey;
    int personId;
    double slotPosition;
    const char* groupKey;
};

// Person ids must be unique within a list of slots, since the returned ids are the only sign of
// where each slot went.
std::vector<int> SortedIds(const std::vector<Slot>& slots, void (*sort)(std::vector<CGeneItem*>&), unsigned seed)
{
    std::vector<std::unique_ptr<CGeneItem>> owned;
    std::vector<CGeneItem*> items;
    for (const Slot& s : slots) {
        // Spouse, kind, pointer and position are the same for all slots and so cannot influence
        // the order.
        owned.push_back(std::make_unique<CGeneItem>(s.generation, s.number, s.sequence, s.personId, 0, 'P', nullptr, 0, 0));
        owned.back()->m_nSubOrder = s.subOrder;
        owned.back()->m_sSortKey = s.sortKey;
        owned.back()->m_dSlotPosition = s.slotPosition;
        owned.back()->m_sGroupKey = s.groupKey;
        items.push_back(owned.back().get());
    }
    // Only the pointers move; a fixed seed lets a failing arrival order be repeated.
    std::shuffle(items.begin(), items.end(), std::mt19937(seed));
    sort(items);
    std::vector<int> ids;
    for (const CGeneItem* item : items)
        ids.push_back(item->m_nPersonId);
    return ids;
}

TEST(CGeneItemSort, EachOrderComparesItsFieldsInTurn)
{
    struct Row {
        const char* name;
        void (*sort)(std::vector<CGeneItem*>&);
        std::vector<Slot> slots; // listed in the expected order
    };
    // Each list pins down one comparison. By generation and number, the sub-order counts before
    // the sort key: person 210 has an empty key but follows 211 because its sub-order is 1. By
    // slot position, the position outranks the rest, so generation 9 at -0.5 leads. By generation,
    // the sequence follows directly: person 2 with number 9 and sequence 1 precedes person 3 with
    // number 1 and sequence 2. By group key, the sequence counts before sub-order and sort key:
    // person 2 with 1, 9, "X" precedes person 3 with 2, 0, "A".
    const Row rows[] = {
        { "by generation and number", SortByGenerationAndNumber,
            {
                { 1, 1, 9, 0, "", 100, 0, "" },
                { 2, 2, 1, 0, "", 200, 0, "" },
                // The siblings of slot 2 (same generation, number and sequence): by sort key, empty
                // first, then by person id.
                { 2, 2, 2, 0, "", 215, 0, "" },
                { 2, 2, 2, 0, "1850", 212, 0, "" },
                { 2, 2, 2, 0, "1850", 213, 0, "" },
                { 2, 2, 2, 0, "1901", 211, 0, "" },
                { 2, 2, 2, 1, "", 210, 0, "" },
                { 2, 3, 0, 0, "", 300, 0, "" },
                { 3, 1, 0, 0, "", 400, 0, "" },
            } },
        { "by slot position", SortBySlotPosition,
            {
                { 9, 0, 5, 0, "", 1, -0.5, "" },
                { 1, 0, 1, 0, "", 2, 0.25, "" },
                { 1, 0, 2, 0, "", 3, 0.25, "" },
                { 1, 0, 2, 1, "B", 4, 0.25, "" },
                { 1, 0, 2, 1, "C", 5, 0.25, "" },
                { 0, 0, 0, 0, "", 6, 1.0, "" },
            } },
        { "by generation", SortByGeneration,
            {
                { -1, 9, 9, 9, "", 1, 0, "" },
                { 0, 9, 1, 0, "Z", 2, 0, "" },
                { 0, 1, 2, 0, "", 3, 0, "" },
                { 0, 1, 2, 3, "A", 4, 0, "" },
                { 0, 1, 2, 3, "a", 5, 0, "" }, // bytes: upper case before lower case
                { 0, 1, 2, 3, "a", 6, 0, "" },
            } },
        { "by group key", SortByGroupKey,
            {
                { 5, 0, 9, 0, "", 1, 0, "" },
                { 1, 0, 1, 9, "X", 2, 0, "Anders" },
                { 1, 0, 2, 0, "A", 3, 0, "Anders" },
                { 1, 0, 2, 0, "A", 4, 0, "Anders" },
                { 0, 0, 0, 0, "", 5, 0, "Berg" },
                { 0, 0, 0, 0, "", 6, 0, "\xC3\x85sa" }, // multibyte text after every ASCII text
            } },
        // The outline keys' alphabet holds 'E' at position 12 and 'D' at 13: a 13th child stays before
        // the 14th, a person before the person's partners ('$'), and a partner before the next child.
        { "by group key, outline positions", SortByGroupKey,
            {
                { 0, 0, 0, 0, "", 1, 0, "1" },
                { 0, 0, 0, 0, "", 2, 0, "1$1" },
                { 0, 0, 0, 0, "", 3, 0, "1$1C" },
                { 0, 0, 0, 0, "", 4, 0, "1$1E" },
                { 0, 0, 0, 0, "", 5, 0, "1$1E$1" },
                { 0, 0, 0, 0, "", 6, 0, "1$1D" },
                { 0, 0, 0, 0, "", 7, 0, "1$1F" },
                { 0, 0, 0, 0, "", 8, 0, "1$1z" },
                { 0, 0, 0, 0, "", 9, 0, "1$1~1" },
                { 0, 0, 0, 0, "", 10, 0, "1$2" },
            } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> expected;
        for (const Slot& s : row.slots)
            expected.push_back(s.personId);
        // Several arrival orders make it likely that a tie left open by a comparison shows up as a
        // changed result.
        for (unsigned seed = 0; seed < 20; ++seed)
            ASSERT_EQ(SortedIds(row.slots, row.sort, seed), expected) << "arrival order " << seed;
    }
}

TEST(CGeneItemSort, LargeListsSortCompletely)
{
    // Past the small-range insertion sort the partitioning must still give an ordered list.
    std::vector<Slot> slots;
    // The person id equals the index, which lets the sorted ids lead back to their slots. The
    // three remainders repeat together every 455 items (7 * 13 * 5), so slots such as 0 and 455
    // tie on all three fields.
    for (int i = 0; i < 500; ++i)
        slots.push_back({ i % 7, i % 13, i % 5, 0, i % 2 ? "1900" : "", i, 0, "" });
    std::vector<int> ids = SortedIds(slots, SortByGenerationAndNumber, 1);
    std::vector<const Slot*> order;
    for (int id : ids)
        order.push_back(&slots[size_t(id)]);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), [](const Slot* a, const Slot* b) {
        return std::tie(a->generation, a->number, a->sequence) < std::tie(b->generation, b->number, b->sequence);
    }));
    // A shortened list could still be in order, so the count is checked as well.
    EXPECT_EQ(ids.size(), 500u);
}

TEST(CGeneLinkSort, ByParentGenerationAndByParents)
{
    std::vector<std::unique_ptr<CGeneLink>> owned;
    owned.push_back(std::make_unique<CGeneLink>(10, 11, 2, 0, 100, 3)); // 0
    owned.push_back(std::make_unique<CGeneLink>(10, 11, 1, 1, 101, 3)); // 1
    owned.push_back(std::make_unique<CGeneLink>(10, 11, 1, 0, 102, 3)); // 2
    owned.push_back(std::make_unique<CGeneLink>(5, 20, 9, 0, 103, 2)); // 3
    owned.push_back(std::make_unique<CGeneLink>(10, 9, 0, 0, 0, 4)); // 4: a couple
    // Shuffles fresh pointers, sorts them and reports each link as its place in owned, so the
    // results read as the numbers 0 to 4 noted above.
    auto order = [&](void (*sort)(std::vector<CGeneLink*>&)) {
        std::vector<CGeneLink*> links;
        for (auto& link : owned)
            links.push_back(link.get());
        std::shuffle(links.begin(), links.end(), std::mt19937(3));
        sort(links);
        std::vector<int> result;
        for (const CGeneLink* link : links)
            result.push_back(int(std::find_if(owned.begin(), owned.end(), [&](auto& o) { return o.get() == link; })
                - owned.begin()));
        return result;
    };
    // Parent generation 2 comes first and 4 last. The three links of generation 3 go by sequence,
    // then sub-order: link 2 has 1, 0, link 1 has 1, 1 and link 0 has 2, 0.
    EXPECT_EQ(order(SortByParentGeneration), (std::vector<int> { 3, 2, 1, 0, 4 }));
    // Father 5 comes before father 10; under father 10, mother 9 comes before mother 11, and then
    // sequence and sub-order decide.
    EXPECT_EQ(order(SortByParents), (std::vector<int> { 3, 4, 2, 1, 0 }));
}

TEST(FindItemByPersonId, FirstInListOrder)
{
    CGeneItem a(1, 1, 1, 45, 0, 'P', nullptr, 0, 0);
    CGeneItem b(2, 2, 2, 46, 0, 'M', nullptr, 0, 0);
    CGeneItem c(3, 3, 3, 45, 0, 'D', nullptr, 0, 0);
    std::vector<CGeneItem*> list { &b, &a, &c };
    // Items a and c share id 45; a stands earlier in the list, so it is the one returned.
    EXPECT_EQ(FindItemByPersonId(45, list), &a);
    EXPECT_EQ(FindItemByPersonId(46, list), &b);
    EXPECT_EQ(FindItemByPersonId(47, list), nullptr);
    EXPECT_EQ(FindItemByPersonId(45, {}), nullptr);
}

} // namespace
