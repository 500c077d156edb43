// Gathering a family chart's people from a small family: the window of generations, siblings,
// partners and children of two partners, people reached twice, and the family groups they form.
#include "charts/family/CFamilyGathering.h"
#include "tests/charts/family/FamilyFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

namespace {

// The sorted slots as "generation: group | group / generation: ...", each group the person ids of one
// (sequence, sub-order) in order.
std::string Describe(SlotList slots)
{
    // The list is a copy, so sorting it leaves the gathering's own order alone. Groups are found
    // by comparing neighbours, which works only once the slots are sorted.
    SortByGeneration(slots);
    std::string text;
    for (size_t i = 0; i < slots.size(); ++i) {
        const CGeneItem* p = slots[i];
        // A new generation is tested first and writes its own heading, so the group mark appears
        // only within one generation. The check for i == 0 keeps slots[i - 1] in range.
        if (i == 0 || p->m_nGeneration != slots[i - 1]->m_nGeneration)
            text += (i == 0 ? "" : " / ") + std::to_string(p->m_nGeneration) + ":";
        else if (std::tie(p->m_nSequence, p->m_nSubOrder)
            != std::tie(slots[i - 1]->m_nSequence, slots[i - 1]->m_nSubOrder))
            text += " |";
        text += " " + std::to_string(p->m_nPersonId);
    }
    return text;
}

TEST(FamilyGathering, GroupsWithinTheWindowOfGenerations)
{
    // Generation 0 is the lowest one in the window, so the start person's generation equals the
    // number of descendant generations: 0 in the first and last rows, 1 in the second and 2 in the
    // third. Ancestors take the higher numbers.
    struct Row {
        const char* name;
        int start, ancestors, descendants;
        std::string groups;
    } rows[] = {
        { "no generations above or below: siblings and partners only", 1, 0, 0, "0: 1 2 | 4 | 3" },
        { "one each way: half-brothers apart from their half-sister, a partner's children with the partner's "
          "mother not read again",
            1, 1, 1, "0: 8 | 7 9 | 14 | 10 / 1: 1 2 | 4 | 3 / 2: 5 | 6 | 12" },
        { "two below: grandchildren, the start person at generation 2", 1, 0, 2,
            "0: 13 / 1: 8 | 7 9 | 14 | 10 / 2: 1 2 | 4 | 3" },
        { "a partner's sister stands with the partner, not with the start person's sister", 4, 1, 0,
            "0: 3 4 | 1 2 / 1: 12 | 5 | 6" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FamilyFixture fixture(row.start);
        CDataBase* db = fixture.Open();
        ASSERT_NE(db, nullptr);
        CFamilyGathering family;
        ASSERT_TRUE(family.Gather(*db, { row.ancestors, row.descendants }, nullptr));
        EXPECT_EQ(Describe(family.Slots()), row.groups);
        // Inserting an id a second time reports false, which catches a person reached by two ways
        // and given two slots.
        std::set<int> people;
        for (const CGeneItem* p : family.Slots()) {
            EXPECT_TRUE(people.insert(p->m_nPersonId).second) << p->m_nPersonId << " placed twice";
            EXPECT_EQ(p->m_cKind, 'P');
            EXPECT_EQ(family.PlacedSlot(p->m_nPersonId), p);
        }
        // The counts kept per generation must add up to the number of slots, so a slot added
        // without being counted, or counted twice, shows here.
        int counted = 0;
        for (const auto& [generation, info] : family.Generations())
            counted += info.m_nCount;
        EXPECT_EQ(counted, int(family.Slots().size()));
    }
}

TEST(FamilyGathering, StartSlotAndParentsInTheWindow)
{
    FamilyFixture fixture(1);
    CDataBase* db = fixture.Open();
    ASSERT_NE(db, nullptr);
    CFamilyGathering family;
    // One generation up and two down put Adam at generation 2, his parents at 3 and his
    // grandchildren at 0.
    ASSERT_TRUE(family.Gather(*db, { 1, 2 }, nullptr));
    const CGeneItem* adam = family.PlacedSlot(1);
    ASSERT_NE(adam, nullptr);
    EXPECT_EQ(adam->m_nGeneration, 2);
    EXPECT_EQ(adam->m_nNumber, 4);
    EXPECT_EQ(adam->m_nSequence, 1);
    // In this chart the next pointers lead up to the parents, first the father and last the
    // mother.
    EXPECT_EQ(adam->m_pFirstNext, family.PlacedSlot(5));
    EXPECT_EQ(adam->m_pLastNext, family.PlacedSlot(6));
    // The parents are numbered from the child's 4: the father gets 4 * 2 = 8 and the mother 4 * 2
    // + 1 = 9.
    EXPECT_EQ(family.PlacedSlot(5)->m_nNumber, 8);
    EXPECT_EQ(family.PlacedSlot(6)->m_nNumber, 9);
    EXPECT_EQ(family.PlacedSlot(6)->m_nSpouseId, 5);
    EXPECT_EQ(family.PlacedSlot(5)->m_pFirstNext, nullptr) << "generation 3 is the top of the window";
    const CGeneItem* beth = family.PlacedSlot(3);
    EXPECT_EQ(beth->m_pFromItem, adam) << "a partner is reached through the person";
    EXPECT_EQ(beth->m_nSpouseId, 1);
    EXPECT_EQ(beth->m_nSpouseId2, 1);
    EXPECT_EQ(family.PlacedSlot(13)->m_nGeneration, 0);
}

TEST(FamilyGathering, OneRecordPerCoupleKeepsEachGroupOfItsChildren)
{
    FamilyFixture fixture(1);
    CDataBase* db = fixture.Open();
    ASSERT_NE(db, nullptr);
    CFamilyGathering family;
    ASSERT_TRUE(family.Gather(*db, { 1, 1 }, nullptr));
    // The links are read only after this call, as it is what leaves the one record per couple and
    // group that the text below expects.
    family.CleanUpLinks();
    std::string text;
    // Writes each link as father+mother, with 0 for a parent who is not known. Sequence 0 marks a
    // couple without a group of children, so Gus and Nina read "7+14 couple". The expected text
    // also fixes the order, rising by father and then by mother.
    for (const CGeneLink* link : family.Links())
        text += std::to_string(link->m_nFatherId) + "+" + std::to_string(link->m_nMotherId)
            + (link->m_nSequence == 0 ? " couple, " : " children, ");
    // Beth and Cleo are two family groups of their mother Lena; Gus and Nina have no children in the
    // window; Dora's son has no known father.
    EXPECT_EQ(text,
        "0+2 children, 0+12 children, 0+12 children, 1+3 children, 1+4 children, 5+6 children, 7+14 couple, ");
}

} // namespace
