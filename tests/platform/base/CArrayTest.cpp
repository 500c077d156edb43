/*
 * Checks how the array classes grow, keep order, refuse bad indexes and cope with arguments that
 * refer to their own elements. Growth can't be seen directly, so the tests watch GetData: a
 * changed address after an Add means that the storage was reallocated. The other tests compare
 * sizes and contents after each operation, often on one array carried from step to step, so a
 * step's expected result rests on those before it.
 */
#include "platform/base/Collections.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// Copies the elements into a vector so that a whole array can be compared in one expectation.
template <class A>
std::vector<CString> Items(const A& a)
{
    std::vector<CString> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.push_back(a[i]);
    return out;
}

// Adds elements until the storage moves; answers how many Adds that took, the moving one included.
int AddsUntilStorageMoves(CDWordArray& a)
{
    // The old address is only compared, never read through, since the storage behind it may be
    // gone. The limit of 5000 ends the loop if the storage never moves.
    const DWORD* before = a.GetData();
    int adds = 0;
    do {
        a.Add(DWORD(adds));
        ++adds;
    } while (a.GetData() == before && adds < 5000);
    return adds;
}

} // namespace

// With size 8 the first Add makes room for 12 and leaves 9 used. Three more fit and the fourth
// moves the storage, so the step is 4. For size 40 an eighth is 5, so the set step of 7 wins; for
// 800 an eighth is 100 and beats it.
TEST(CArray, GrowsByAnEighthOfItsSizeAndAtLeastItsStep)
{
    struct Row {
        const char* name;
        INT_PTR size;
        INT_PTR growBy;
        int step;
    } rows[] = {
        { "small array grows by at least 4", 8, -1, 4 },
        { "an eighth of 800", 800, -1, 100 },
        { "an eighth of 16000, however large", 16000, -1, 2000 },
        { "a step that was set, above an eighth", 40, 7, 7 },
        { "an eighth above a step that was set", 800, 7, 100 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDWordArray a;
        a.SetSize(row.size, row.growBy);
        EXPECT_EQ(AddsUntilStorageMoves(a), 1); // full: the first Add reallocates
        EXPECT_EQ(AddsUntilStorageMoves(a), row.step);
    }
}

// A step that stays the same copies a long array once per step: two hundred thousand Adds would
// move it about 250 times and copy some twenty million elements. Growing in proportion moves it a few
// dozen times.
TEST(CArray, FillingElementByElementMovesTheStorageLogarithmicallyOften)
{
    for (INT_PTR growBy : { INT_PTR(-1), INT_PTR(1024) }) {
        SCOPED_TRACE(growBy);
        CDWordArray a;
        a.SetSize(0, growBy);
        int moves = 0;
        for (DWORD i = 0; i < 200000; ++i) {
            const DWORD* before = a.GetData();
            a.Add(i);
            moves += a.GetData() != before ? 1 : 0;
        }
        // A fixed step of 1024 would need about 195 moves for 200000 elements, so this bound fails
        // it and still leaves room for growth by an eighth.
        EXPECT_LT(moves, 150);
        EXPECT_EQ(a[199999], 199999u);
    }
}

TEST(CArray, NewElementsAreZeroAndShrinkingKeepsTheFront)
{
    CUIntArray a;
    a.SetSize(5);
    for (INT_PTR i = 0; i < 5; ++i)
        EXPECT_EQ(a[i], 0u);
    // The 9 is there so that a slot cut off by shrinking and then used again without being cleared
    // would show.
    a[4] = 9;
    a.SetSize(2);
    a.SetSize(5);
    EXPECT_EQ(a[4], 0u);
    // Giving back spare storage must leave the size alone; RemoveAll also drops the storage
    // itself, hence the null.
    a.FreeExtra();
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a.GetUpperBound(), 4);
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CArray, InsertsAndRemovesKeepingOrder)
{
    CStringArray a;
    for (const char* s : { "a", "b", "c" })
        a.Add(s);
    a.InsertAt(1, "x", 2);
    EXPECT_EQ(Items(a), (std::vector<CString> { "a", "x", "x", "b", "c" }));
    a.RemoveAt(1, 2);
    EXPECT_EQ(Items(a), (std::vector<CString> { "a", "b", "c" }));
    // With three elements, index 5 leaves 3 and 4 to be filled. RemoveAt(3, 3) below takes away
    // these two and "end" again.
    a.InsertAt(5, "end"); // past the end: grows with empty elements up to it
    EXPECT_EQ(Items(a), (std::vector<CString> { "a", "b", "c", "", "", "end" }));
    a.RemoveAt(3, 3);

    CStringArray other;
    other.Add("p");
    other.Add("q");
    a.InsertAt(0, &other);
    EXPECT_EQ(Items(a), (std::vector<CString> { "p", "q", "a", "b", "c" }));
    // Append answers the index of the first element it added, which is the old size of 5, not the
    // new size of 7.
    EXPECT_EQ(a.Append(other), 5);
    EXPECT_EQ(a.GetSize(), 7);
    other.Copy(a);
    EXPECT_EQ(Items(other), Items(a));

    a.SetAtGrow(9, "far");
    EXPECT_EQ(a.GetSize(), 10);
    EXPECT_EQ(a[9], "far");
}

// Add, InsertAt and SetAtGrow get a reference into the very storage they may move or shift, so the
// value has to be secured before the old elements go. SetAtGrow(100, a[1]) grows the array from 44
// elements to 101 while its argument refers to one of them.
TEST(CArray, AddOfItsOwnElementSurvivesReallocation)
{
    // Strings long enough to live on the heap, so a dangling reference shows under the sanitizers.
    CStringArray a;
    a.Add("a string that is far too long for the small buffer");
    for (int i = 0; i < 40; ++i)
        a.Add(a[0]);
    a.InsertAt(0, a[a.GetUpperBound()], 3);
    a.SetAtGrow(100, a[1]);
    EXPECT_EQ(a[100], a[0]);
    EXPECT_EQ(a[2], "a string that is far too long for the small buffer");
}

TEST(CArray, IndexErrorsRaiseAndChangeNothing)
{
    CDWordArray a;
    a.Add(1);
    a.Add(2);
    // Two elements make 0 and 1 the valid indexes. RemoveAt(1, 2) starts inside but would end at
    // 3. InsertAt and SetAtGrow accept indexes past the end, so only negative ones are tried for
    // them.
    const std::pair<const char*, std::function<void()>> cases[] = {
        { "GetAt past the end", [&] { a.GetAt(2); } },
        { "GetAt negative", [&] { a.GetAt(-1); } },
        { "SetAt past the end", [&] { a.SetAt(2, 5); } },
        { "ElementAt", [&] { a.ElementAt(7); } },
        { "operator[]", [&] { a[2] = 5; } },
        { "RemoveAt past the end", [&] { a.RemoveAt(2); } },
        { "RemoveAt count too big", [&] { a.RemoveAt(1, 2); } },
        { "RemoveAt negative count", [&] { a.RemoveAt(0, -1); } },
        { "InsertAt negative", [&] { a.InsertAt(-1, 5); } },
        { "SetAtGrow negative", [&] { a.SetAtGrow(-1, 5); } },
        { "SetSize negative", [&] { a.SetSize(-1); } },
        { "Append itself", [&] { a.Append(a); } },
    };
    // The cases share one array, so the size and both values are checked after each call, before a
    // change could disturb the next case.
    for (const auto& [name, call] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(call(), CInvalidArgException);
        ASSERT_EQ(a.GetSize(), 2);
        EXPECT_EQ(a[0], 1u);
        EXPECT_EQ(a[1], 2u);
    }
    CDWordArray empty;
    EXPECT_THROW(empty.GetAt(0), CInvalidArgException);
}

// The array holds addresses, not copies, so values has to outlive it. The insertion gives 30, 10,
// 20, 30, and the results can be dereferenced as int* without a cast.
TEST(CTypedPtrArray, CastsItsElements)
{
    int values[3] = { 10, 20, 30 };
    CTypedPtrArray<CPtrArray, int*> a;
    for (int& v : values)
        a.Add(&v);
    a.InsertAt(0, &values[2]);
    EXPECT_EQ(*a[0], 30);
    EXPECT_EQ(*a.GetAt(3), 30);
    EXPECT_EQ(a.GetSize(), 4);
}
