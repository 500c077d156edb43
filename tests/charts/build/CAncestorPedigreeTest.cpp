// Gathering a pedigree from a small family: numbers, kinds, generation limits, missing parents,
// pedigree collapse, siblings, the person filter and the blank tree.
#include "charts/build/CAncestorPedigree.h"
#include "tests/charts/build/PedigreeFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// "number:person:kind" of every slot, in the order gathered.
std::string Describe(const SlotList& slots)
{
    std::string text;
    for (const CGeneItem* p : slots)
        text += (text.empty() ? "" : " ") + std::to_string(p->m_nNumber) + ":" + std::to_string(p->m_nPersonId) + ":"
            + p->m_cKind;
    return text;
}

// Gives the first slot with the number; kind 0 accepts any kind. A sibling carries the number of
// the person it stands beside, so number 3 can name both an 'S' and a 'B' slot and the kind tells
// them apart. Null when nothing matches.
const CGeneItem* Slot(const SlotList& slots, int number, char kind = 0)
{
    for (const CGeneItem* p : slots)
        if (p->m_nNumber == number && (!kind || p->m_cKind == kind))
            return p;
    return nullptr;
}

TEST(AncestorPedigree, GathersBreadthFirstWithinTheGenerationLimit)
{
    // A slot n has its father at 2n and its mother at 2n + 1. Person 4 stands at 4 and again at
    // 14, as father of slot 7. With four generations slot 14 is in the last one and stays 'M';
    // with five its parents would be due, so it turns 'D'. An unknown parent leaves a hole in the
    // numbers: person 11 has no slot 2, yet the mother's side keeps 3, 6 and 7.
    struct Row {
        const char* name;
        int start;
        int generations;
        std::string slots;
        int effective;
    } rows[] = {
        { "one generation: the start person alone", 1, 1, "1:1:P", -1 },
        { "two generations", 1, 2, "1:1:P 3:3:S 2:2:M", 2 },
        { "mothers are queued before fathers", 1, 3, "1:1:P 3:3:S 2:2:M 7:7:S 6:6:M 5:5:S 4:4:M", 3 },
        { "the last generation's repeat is not marked", 1, 4,
            "1:1:P 3:3:S 2:2:M 7:7:S 6:6:M 5:5:S 4:4:M 15:10:S 14:4:M", 4 },
        { "pedigree collapse: the second occurrence is a duplicate without ancestors", 1, 5,
            "1:1:P 3:3:S 2:2:M 7:7:S 6:6:M 5:5:S 4:4:M 15:10:S 14:4:D", 5 },
        { "unknown father: the mother alone", 11, 3, "1:11:P 3:3:S 7:7:S 6:6:M", 3 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PedigreeFixture fixture(row.start);
        CDataBase* db = fixture.Open();
        ASSERT_NE(db, nullptr);
        CAncestorPedigree pedigree;
        ASSERT_TRUE(pedigree.Gather(*db, { row.generations, false, false }, nullptr));
        EXPECT_EQ(Describe(pedigree.Slots()), row.slots);
        EXPECT_EQ(pedigree.EffectiveGenerations(), row.effective);
    }
}

TEST(AncestorPedigree, SlotsLinkChildToParentsAndCountGenerations)
{
    PedigreeFixture fixture(1);
    CAncestorPedigree pedigree;
    ASSERT_TRUE(pedigree.Gather(*fixture.Open(), { 3, false, true }, nullptr));
    const SlotList& slots = pedigree.Slots();
    const CGeneItem* start = Slot(slots, 1);
    // The first link leads to the father at 2n, the last one to the mother at 2n + 1.
    EXPECT_EQ(start->m_pFirstNext, Slot(slots, 2));
    EXPECT_EQ(start->m_pLastNext, Slot(slots, 3));
    EXPECT_EQ(Slot(slots, 2)->m_nSpouseId, 3) << "a father slot knows the mother";
    EXPECT_EQ(Slot(slots, 7)->m_nGeneration, 3);
    EXPECT_EQ(Slot(slots, 4)->m_pFirstNext, nullptr) << "the last generation's parents are not made";
    // Generations are indexed from 1, so entry 3 holds the four slots 4 to 7.
    EXPECT_EQ(pedigree.Generations()[1].m_nCount, 1);
    EXPECT_EQ(pedigree.Generations()[3].m_nCount, 4);
    // Slot 6 is the third of the four in generation 3, so its centre lies at (2 + 0.5) / 4 =
    // 0.625.
    EXPECT_DOUBLE_EQ(Slot(slots, 6)->m_dSlotPosition, 0.625);
}

TEST(AncestorPedigree, SiblingsStandBesideTheirPersonAndAreNotFollowed)
{
    PedigreeFixture fixture(1);
    CAncestorPedigree pedigree;
    ASSERT_TRUE(pedigree.Gather(*fixture.Open(), { 3, true, false }, nullptr));
    const CGeneItem* brother = Slot(pedigree.Slots(), 3, 'B');
    ASSERT_NE(brother, nullptr) << Describe(pedigree.Slots());
    EXPECT_EQ(brother->m_nPersonId, 8);
    EXPECT_EQ(brother->m_nGeneration, 2);
    EXPECT_EQ(brother->m_nSequence, Slot(pedigree.Slots(), 3, 'S')->m_nSequence);
    EXPECT_EQ(brother->m_pFirstNext, nullptr);
    // Slots 2 and 3 plus the brother: siblings count in their generation.
    EXPECT_EQ(pedigree.Generations()[2].m_nCount, 3);
}

// Gathering keys every slot from the reading of its person; only the siblings are read again. Each key
// must be the one a fresh reading of the slot's person gives.
TEST(AncestorPedigree, EverySlotEndsWithTheSortKeyOfItsPerson)
{
    PedigreeFixture fixture(1);
    CDataBase* db = fixture.Open();
    ASSERT_NE(db, nullptr);
    CAncestorPedigree pedigree;
    ASSERT_TRUE(pedigree.Gather(*db, { 3, true, false }, nullptr));
    pedigree.ReadSortKeys(*db);
    // Without a sibling among the slots the loop would pass with the re-read case untested.
    ASSERT_NE(Slot(pedigree.Slots(), 3, 'B'), nullptr);
    for (const CGeneItem* p : pedigree.Slots()) {
        SCOPED_TRACE(std::to_string(p->m_nNumber) + p->m_cKind);
        // GetSortKey answers for the individual read last, so the reading has to come first.
        db->ReadIndividual(p->m_nPersonId);
        EXPECT_EQ(p->m_sSortKey, db->GetSortKey());
    }
}

// The filter keeps men only: every mother is dropped with her ancestors, and no slot is left pointing
// at a dropped one (which would have no box and stand at (0, 0)).
TEST(AncestorPedigree, AParentTheFilterRefusesGoesWithItsAncestors)
{
    PedigreeFixture fixture(1, "", "UseThisPersonTesting=TRUE\nUseThisPersonFlag=SEX\nUseThisPersonFlagValue=M");
    CAncestorPedigree pedigree;
    ASSERT_TRUE(pedigree.Gather(*fixture.Open(), { 4, false, false }, nullptr));
    // Slots 3 and 5 are refused as mothers, and slot 6 is missing although he is a man, because he
    // is reached only through slot 3.
    EXPECT_EQ(Describe(pedigree.Slots()), "1:1:P 2:2:M 4:4:M");
    for (const CGeneItem* p : pedigree.Slots()) {
        SCOPED_TRACE(p->m_nNumber);
        EXPECT_EQ(p->m_pLastNext, nullptr);
    }
    EXPECT_EQ(pedigree.Slots()[1]->m_nGeneration, 2);
    EXPECT_EQ(pedigree.Slots()[2]->m_nGeneration, 3) << "the parents' generation follows the slot taken after a drop";
}

TEST(AncestorPedigree, StartPersonZeroGivesAFullBlankTree)
{
    PedigreeFixture fixture(0);
    CDataBase* db = fixture.Open();
    ASSERT_NE(db, nullptr);
    CAncestorPedigree pedigree;
    // Three generations give 1 + 2 + 4 = 7 slots. Person 0 fills them all, yet the repeats in
    // generation 2 are not marked 'D': a blank slot is no duplicate and its parents are still
    // made.
    ASSERT_TRUE(pedigree.Gather(*db, { 3, false, false }, nullptr));
    EXPECT_EQ(Describe(pedigree.Slots()), "1:0:P 3:0:S 2:0:M 7:0:S 6:0:M 5:0:S 4:0:M");
    EXPECT_EQ(pedigree.EffectiveGenerations(), 3);
}

} // namespace
