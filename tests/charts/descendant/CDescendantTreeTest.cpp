// Gathering the descendant charts' slots from a small family: the order of persons and partners, the
// partners' markers, the made-up partner, other parents, repeats, and the drop-line chart's differences.
#include "charts/descendant/CDescendantTree.h"
#include "genealogy/CDataBase.h"
#include "tests/charts/build/PedigreeFixture.h"
#include "tests/charts/descendant/DescendantFamily.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A slot as "<person><kind>", a partner's children after a colon: "2M:4,5".
std::string Describe(const SlotList& slots, bool british)
{
    std::string text;
    for (const CGeneItem* s : slots) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(s->m_nPersonId) + s->m_cKind;
        // The two charts keep a partner's first and last child in different fields, so the caller
        // must pass the same british flag that the tree was gathered with.
        const CGeneItem* first = british ? s->m_pFirstPartner : s->m_pFirstNext;
        const CGeneItem* last = british ? s->m_pLastPartner : s->m_pLastNext;
        // An only child is both first and last and is written once, as in "3M:6". Of several
        // children only the two ends appear, so one between them would not show in the text.
        if (first)
            text += ":" + std::to_string(first->m_nPersonId) + (last != first ? "," + std::to_string(last->m_nPersonId) : "");
    }
    return text;
}

// Opens the family and gathers it in one step. A database that does not open leaves gathered
// false, so tests assert the flag before they index into the slots.
struct Gathered {
    PedigreeFixture fixture;
    CDescendantTree tree;
    bool gathered = false;

    Gathered(int start, int generations, bool british)
        : fixture(start, "", "", kDescendantFamily)
    {
        CDataBase* db = fixture.Open();
        gathered = db && tree.Gather(*db, { generations, british }, nullptr);
    }
};

} // namespace

TEST(CDescendantTree, GathersPersonsPartnersAndChildrenInOrder)
{
    // In the first row Beth (1970), Cleo (1980) and Lena (1990) come by marriage date, then Zoe's
    // mother Mona as 14M, then -1M for Fay's unrecorded mother. Partners name their children even
    // when the generations asked for end before them: with one generation there is "2M:4,5" but no
    // slot 4S. Kai's second slot has the kind D.
    struct Row {
        const char* name;
        int start, generations;
        bool british;
        const char* slots;
    } rows[] = {
        { "recorded partners by marriage date, then the other parent, then the made-up partner", 1, 2, false,
            "1P 2M:4,5 3M:6 13M 14M:15 -1M:7 4S 8M:9 5S 11M:10 6S 15S 7S" },
        { "one generation: the start person and the partners only", 1, 1, false, "1P 2M:4,5 3M:6 13M 14M:15 -1M:7" },
        { "a person reached twice is not expanded again", 1, 4, false,
            "1P 2M:4,5 3M:6 13M 14M:15 -1M:7 4S 8M:9 5S 11M:10 6S 15S 7S 9S 10M:12 10S 9M:12 12S 12D" },
        { "drop lines: the first of several partners in front, the children's other parents with the recorded",
            1, 1, true, "2M:4,5 1P 3M:6 13M -1M:7 16M:15" },
        { "drop lines: one partner after the person", 4, 2, true, "4P 8M:9 9S 10M:12" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Gathered g(row.start, row.generations, row.british);
        ASSERT_TRUE(g.gathered);
        EXPECT_EQ(Describe(g.tree.Slots(), row.british), row.slots);
    }
}

TEST(CDescendantTree, PartnersCarryTheirMarkersAndWhereTheyHang)
{
    Gathered plain(1, 2, false);
    ASSERT_TRUE(plain.gathered);
    const SlotList& s = plain.tree.Slots();
    const CGeneItem* adam = s[0];
    EXPECT_EQ(s[1]->m_sSortKey, "FIRST");
    // Slots 1 to 5 are Adam's partners 2, 3, 13, 14 and -1, and slot 6 is the first child, Carl.
    // Only the partner at index 1 carries a sort key.
    for (size_t i = 1; i <= 5; ++i) {
        SCOPED_TRACE(s[i]->m_nPersonId);
        EXPECT_EQ(s[i]->m_pFromItem, adam);
        EXPECT_EQ(s[i]->m_nSpouseId, 1);
        EXPECT_EQ(s[i]->m_nGeneration, 1);
        if (i > 1) {
            EXPECT_EQ(s[i]->m_sSortKey, "");
        }
    }
    EXPECT_EQ(s[6]->m_pFromItem, s[1]) << "Carl hangs from Beth";
    EXPECT_EQ(s[6]->m_nGeneration, 2);
    EXPECT_EQ(s[6]->m_sSortKey, "USED");
    EXPECT_EQ(plain.tree.EffectiveGenerations(), 2);

    // Drop lines: partners three and on hang from the partner before them; the swap is marked.
    Gathered british(1, 1, true);
    ASSERT_TRUE(british.gathered);
    // The order here is 2, 1, 3, 13, -1, 16: Beth at index 0 stands before Adam at index 1, though
    // she still hangs from him.
    const SlotList& b = british.tree.Slots();
    EXPECT_EQ(b[0]->m_sGroupKey, "SWAPPED");
    EXPECT_EQ(b[1]->m_sGroupKey, "SPOUSESWAPPED");
    EXPECT_EQ(b[0]->m_pFromItem, b[1]);
    EXPECT_EQ(b[2]->m_pFromItem, b[1]) << "the second partner";
    EXPECT_EQ(b[3]->m_pFromItem, b[2]) << "the third, chained";
    // For a chained partner the first spouse id names the neighbour it hangs from, Cleo (3), and
    // the second one the person whose partner it is, Adam (1).
    EXPECT_EQ(b[3]->m_nSpouseId, 3);
    EXPECT_EQ(b[3]->m_nSpouseId2, 1);
    EXPECT_EQ(b[5]->m_pFromItem, b[4]);
}

TEST(CDescendantTree, NothingIsGatheredWithoutAStartPersonOrGenerations)
{
    // Person 1 is in the family, so the count of generations is the one value out of range here.
    for (int generations : { 0, -1 }) {
        SCOPED_TRACE(generations);
        Gathered g(1, generations, false);
        EXPECT_FALSE(g.gathered);
    }
}
