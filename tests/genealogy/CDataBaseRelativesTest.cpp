// Children, spouses and siblings of the current individual.
#include "genealogy/CGeneItem.h"
#include "tests/genealogy/DataBaseFixture.h"
#include <memory>
#include <gtest/gtest.h>

namespace {

const std::string onlyMen = "UseThisPersonTesting=TRUE\nUseThisPersonFlag=SEX\nUseThisPersonFlagValue=M\n";
const std::string onlyWomen = "UseThisPersonTesting=TRUE\nUseThisPersonFlag=SEX\nUseThisPersonFlagValue=F\n";

// Owns the items ReadChildren creates.
struct Children {
    std::vector<CGeneItem*> items;
    // The vector holds plain pointers, so a copy of this struct would delete the same items twice.
    // Each row below keeps a single local instance and hands its vector to ReadChildren to fill.
    ~Children()
    {
        for (CGeneItem* item : items)
            delete item;
    }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const CGeneItem* item : items)
            ids.push_back(item->m_nPersonId);
        return ids;
    }
};

// Asks for indexes 0 to count - 1, so count must come from the latest ReadSpouses or
// ReadSpousesOfChildren call on the same database.
std::vector<int> Spouses(CDataBase& db, int count)
{
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(db.GetSpouseId(i));
    return ids;
}

// Works like Spouses but on the list ReadSiblings builds; a later ReadIndividual empties that
// list, so call this first.
std::vector<int> Siblings(CDataBase& db, int count)
{
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(db.GetSiblingId(i));
    return ids;
}

} // namespace

TEST(DataBaseRelatives, ChildrenInOrderWithTheirParents)
{
    struct Row {
        const char* name;
        std::string settings;
        int parent;
        std::vector<int> children;
        // Parallel to children: entry i holds the parent ids expected in child i, and 0 marks a
        // parent who is left out.
        std::vector<int> fathers, mothers;
    };
    const Row rows[] = {
        // By order number within their family, then by birth: children of two marriages interleave.
        { "two marriages", "BlankSurety=TRUE", 1, { 8, 11, 9, 10 }, { 1, 1, 1, 1 }, { 2, 3, 2, 2 } },
        { "listed out of birth order", "BlankSurety=TRUE", 4, { 13, 12 }, { 4, 4 }, { 5, 5 } },
        { "four children", "BlankSurety=TRUE", 17, { 29, 59, 30, 31 }, { 17, 17, 17, 17 }, { 21, 21, 21, 21 } },
        // Only John's (8) birth is sourced: the parent links of the others are not rated.
        { "parents of an unaccepted surety left out", "SuretyThresHold=0", 1, { 8, 11, 9, 10 }, { 1, 0, 0, 0 }, { 2, 0, 0, 0 } },
        // The filter drops the daughters and the mothers.
        { "person filter", "BlankSurety=TRUE\n" + onlyMen, 1, { 8, 10 }, { 1, 1 }, { 0, 0 } },
        { "no children", "BlankSurety=TRUE", 10, {}, {}, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExampleDataBase db(row.settings, row.parent);
        // Counted before ReadChildren so that the same call at the end of the row can show that
        // the library is back on the parent.
        const int spouses = db->ReadSpouses();
        Children children;
        // The 7 has no link to the data; it must come back unchanged in m_nSequence of each child.
        EXPECT_EQ(db->ReadChildren(children.items, 7), int(row.children.size()));
        EXPECT_EQ(children.Ids(), row.children);
        // A wrong count only fails the EXPECT above and the loop still runs, so both sizes bound
        // it and neither vector is read past its end.
        for (size_t i = 0; i < children.items.size() && i < row.fathers.size(); ++i) {
            const CGeneItem& child = *children.items[i];
            SCOPED_TRACE(child.m_nPersonId);
            EXPECT_EQ(child.m_nFatherId, row.fathers[i]);
            EXPECT_EQ(child.m_nMotherId, row.mothers[i]);
            EXPECT_EQ(child.m_nSequence, 7);
            EXPECT_EQ(child.m_cKind, 'S');
            EXPECT_EQ(child.m_nGeneration, 0);
            EXPECT_FALSE(child.m_sSortKey.IsEmpty());
        }
        // The parent is current again, in the library too.
        EXPECT_EQ(db->GetCurrentId(), row.parent);
        EXPECT_EQ(db->ReadSpouses(), spouses);
    }
}

TEST(DataBaseRelatives, SpousesByTheirFirstCoupleEvent)
{
    struct Row {
        const char* name;
        std::string settings;
        int person;
        std::vector<int> spouses;
    };
    const Row rows[] = {
        { "two marriages", "", 1, { 2, 3 } },
        { "a wife", "", 9, { 14 } },
        { "divorced and married again: each husband once", "", 30, { 33, 37 } },
        { "a couple without a marriage record", "", 6, { 7 } },
        { "no partner", "", 10, {} },
        { "person filter keeps the wives", onlyWomen, 1, { 2, 3 } },
        { "person filter refuses them", onlyMen, 1, {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExampleDataBase db(row.settings, row.person);
        int count = db->ReadSpouses();
        EXPECT_EQ(Spouses(*db, count), row.spouses);
        // An index just outside either end answers -1: below 0 here, and count itself on the next
        // line.
        EXPECT_EQ(db->GetSpouseId(-1), -1);
        EXPECT_EQ(db->GetSpouseId(count), -1);
        EXPECT_EQ(db->GetCurrentId(), row.person);
    }
}

TEST(DataBaseRelatives, OtherParentsOfChildrenJoinTheSpouses)
{
    struct Row {
        const char* name;
        std::string settings;
        std::vector<int> spouses;
    };
    const Row rows[] = {
        // A child with no other parent stands for an unknown partner: minus the individual's id.
        { "no filter", "", { 12, -8, 40 } },
        { "the filter refuses the unknown partner", onlyWomen, { 12, 40 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExampleDataBase db(row.settings, 8);
        // Individual 8 starts with one spouse, 12. ReadSpousesOfChildren adds to this list and its
        // count covers both parts: 1 read here and 2 added give 3 in the first row.
        ASSERT_EQ(db->ReadSpouses(), 1);
        // Keeps the items alive for the whole row; the list of plain pointers passed on only
        // borrows them.
        std::vector<std::unique_ptr<CGeneItem>> owned;
        std::vector<CGeneItem*> children;
        // Traced for individual 8: the pair 8, 12 gives 12, already listed; 8, 0 has no other
        // parent and gives -8; 40, 8 has the individual as mother, so father 40 joins; the second
        // 8, 12 adds nothing. The list ends as 12, -8, 40. Naming std::pair in the first element
        // fixes the type of the others.
        for (auto [father, mother] : { std::pair { 8, 12 }, { 8, 0 }, { 40, 8 }, { 8, 12 } }) {
            owned.push_back(std::make_unique<CGeneItem>());
            owned.back()->m_nFatherId = father;
            owned.back()->m_nMotherId = mother;
            children.push_back(owned.back().get());
        }
        int count = db->ReadSpousesOfChildren(children);
        EXPECT_EQ(Spouses(*db, count), row.spouses);
    }
}

TEST(DataBaseRelatives, SiblingsOfBothParentsInKeyOrder)
{
    struct Row {
        const char* name;
        std::string settings;
        int person;
        std::vector<int> siblings;
    };
    const Row rows[] = {
        { "full siblings, not the half-sister", "BlankSurety=TRUE", 9, { 8, 10 } },
        { "each by its own order number", "BlankSurety=TRUE", 30, { 29, 59, 31 } },
        { "only a half-sibling", "BlankSurety=TRUE", 11, {} },
        { "no known parents", "BlankSurety=TRUE", 1, {} },
        { "person filter", "BlankSurety=TRUE\n" + onlyWomen, 8, { 9 } },
    };
    // Individual 11 has mother 3 while 8, 9 and 10 have mother 2, as the children test shows, so
    // with only the father in common neither side lists the other.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExampleDataBase db(row.settings, row.person);
        const int spouses = db->ReadSpouses();
        // Without a spouse the closing comparison would be 0 against 0 and would say little about
        // who is current.
        ASSERT_GT(spouses, 0);
        int count = db->ReadSiblings();
        EXPECT_EQ(Siblings(*db, count), row.siblings);
        EXPECT_EQ(db->GetSiblingId(count), -1);
        // The individual is current again, in the library too.
        EXPECT_EQ(db->GetCurrentId(), row.person);
        EXPECT_EQ(db->ReadSpouses(), spouses);
    }
    // Reading another individual empties the list.
    ExampleDataBase db("BlankSurety=TRUE", 9);
    ASSERT_EQ(db->ReadSiblings(), 2);
    // Reading the same id again is enough: the two siblings found above are dropped and index 0 is
    // already out of range.
    db->ReadIndividual(9);
    EXPECT_EQ(db->GetSiblingId(0), -1);
}
