// Gathering a waterfall chart's people from small families: partners and children by each partner,
// made-up partners for unknown other parents, repeats not expanded, the person filter, the generation
// limit, and outline keys that keep the children's order past nine children and past the alphabet.
#include "charts/waterfall/CWaterfallTree.h"
#include "charts/waterfall/WaterfallKeys.h"
#include "tests/charts/waterfall/DescendantFamily.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Section(int generations) { return "[Waterfall]\ngenerations=" + std::to_string(generations) + "\n"; }

// "id:key" of each slot in outline order, a repeated person marked with '*'.
std::string Outline(const SlotList& slots)
{
    std::string text;
    for (const CGeneItem* slot : slots)
        text += (text.empty() ? "" : " ") + std::to_string(slot->m_nPersonId) + ":" + slot->m_sGroupKey.GetString()
            + (slot->m_cKind == 'D' ? "*" : "");
    return text;
}

const std::string onlyMen = "UseThisPersonTesting=TRUE\nUseThisPersonFlag=SEX\nUseThisPersonFlagValue=M\n";

TEST(CWaterfallTree, GathersTheOutlineOfSmallFamilies)
{
    struct Row {
        const char* name;
        std::vector<FamilyRecord> families;
        int generations;
        std::string databaseKeys;
        std::set<int> women;
        const char* outline;
        int effectiveGenerations;
    };
    // 1 has children 4 and 5 by 2 and 6 by 3; 4 married 7, and their child is 8.
    const std::vector<FamilyRecord> twoPartners = { { 1, 2, { 4, 5 } }, { 1, 3, { 6 } }, { 4, 7, { 8 } } };
    const Row rows[] = {
        { "two partners, a child's own family between siblings", twoPartners, 3, "", {},
            "1:1 2:1$1 4:1$11 7:1$11$1 8:1$11$11 5:1$12 3:1$2 6:1$21", 3 },
        { "the generation limit leaves grandchildren out", twoPartners, 2, "", {},
            "1:1 2:1$1 4:1$11 7:1$11$1 5:1$12 3:1$2 6:1$21", 2 },
        { "the count asked for just past the deepest generation", { { 1, 2, { 3 } } }, 3, "", {},
            "1:1 2:1$1 3:1$11", 3 },
        { "one generation: the start person and partners", twoPartners, 1, "", {}, "1:1 2:1$1 3:1$2", 1 },
        // The children of an unknown other parent are keyed by their place in the child list from 1.
        { "unknown other parent", { { 1, 2, { 3 } }, { 1, 0, { 4, 5 } } }, 2, "", {},
            "1:1 2:1$1 3:1$11 -1:1$2 4:1$23 5:1$24", 2 },
        // Cousins 6 and 8 married: their child 9 is reached through both and shown again unexpanded.
        { "a person reached twice is a repeat",
            { { 1, 2, { 3, 4 } }, { 3, 5, { 6 } }, { 7, 4, { 8 } }, { 6, 8, { 9 } }, { 9, 10, { 11 } } }, 5, "", {},
            "1:1 2:1$1 3:1$11 5:1$11$1 6:1$11$11 8:1$11$11$1 9:1$11$11$11 10:1$11$11$11$1 11:1$11$11$11$11 4:1$12 "
            "7:1$12$1 8:1$12$11 6:1$12$11$1 9:1$12$11$11*",
            5 },
        // Women are refused: the start person stays, daughters and wives go, and sons hang from made-up
        // partners.
        { "the person filter", { { 1, 2, { 3, 4 } }, { 3, 5, { 6 } } }, 3, onlyMen, { 4 },
            "1:1 -1:1$1 3:1$12 -3:1$12$1 6:1$12$12", 3 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DescendantFamily family(row.families, 1, Section(row.generations), row.databaseKeys, row.women);
        CDataBase* db = family.Open();
        ASSERT_NE(db, nullptr);
        CWaterfallTree tree;
        ASSERT_TRUE(tree.Gather(*db, row.generations, nullptr));
        SortByGroupKey(tree.Slots());
        EXPECT_EQ(Outline(tree.Slots()), row.outline);
        EXPECT_EQ(tree.EffectiveGenerations(), row.effectiveGenerations);
    }
}

TEST(CWaterfallTree, PartnersAndChildrenFollowTheListsOrder)
{
    // The children of a couple, of a partner not recorded, and the partners themselves: past nine (the
    // keys take letters, 'E' before 'D'), past the sixty characters of the alphabet.
    struct Row {
        const char* name;
        std::vector<FamilyRecord> families;
        int expected; // children (or partners) in the order read
    };
    std::vector<FamilyRecord> manyPartners;
    for (int i = 0; i < 62; ++i)
        manyPartners.push_back({ 1, 100 + i, {} });
    const Row rows[] = {
        { "fourteen children", { Children(1, 2, 3, 14) }, 14 },
        { "sixty-two children", { Children(1, 2, 3, 62) }, 62 },
        { "sixty-two children of an unknown other parent", { Children(1, 0, 3, 62) }, 62 },
        { "sixty-two partners", manyPartners, 62 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DescendantFamily family(row.families, 1, Section(2));
        CDataBase* db = family.Open();
        ASSERT_NE(db, nullptr);
        CWaterfallTree tree;
        ASSERT_TRUE(tree.Gather(*db, 2, nullptr));
        SortByGroupKey(tree.Slots());
        const SlotList& slots = tree.Slots();
        const bool partners = row.families.size() > 1;
        ASSERT_EQ(slots.size(), size_t(row.expected + (partners ? 1 : 2)));
        // Partners are made in the order read (their marriages undated: the file's order); children
        // are read eldest first. Either way the ids ascend in outline order.
        for (size_t i = 2; i < slots.size(); ++i)
            ASSERT_LT(slots[i - 1]->m_nPersonId, slots[i]->m_nPersonId) << Outline(slots);
        const bool madeUp = slots[1]->m_nPersonId < 0;
        for (int i = 0; i < row.expected; ++i) {
            const CGeneItem* slot = slots[size_t(i) + (partners ? 1 : 2)];
            const CString expected = partners ? "1$" + OutlinePosition(i)
                                              : slots[1]->m_sGroupKey + OutlinePosition(i + (madeUp ? 1 : 0));
            EXPECT_EQ(slot->m_sGroupKey, expected) << "number " << i + 1;
        }
    }
}

TEST(OutlinePosition, KeepsTheAlphabetAndGoesPastIt)
{
    EXPECT_EQ(OutlinePosition(0), "1");
    EXPECT_EQ(OutlinePosition(9), "A");
    EXPECT_EQ(OutlinePosition(12), "E");
    EXPECT_EQ(OutlinePosition(13), "D");
    EXPECT_EQ(OutlinePosition(59), "z");
    EXPECT_EQ(OutlinePosition(60), "~1");
    EXPECT_EQ(OutlinePosition(121), "~~2");
}

} // namespace
