/*
 * Exercises linked lists, hash maps and their typed pointer wrappers, which are all walked with
 * POSITION cursors that become null at the end. Two helpers copy a list out from the head and from
 * the tail, so that the order after an edit is checked in both directions. The list tests cover
 * insertion, search and rejected calls; the map tests cover lookup, replacement, removal and
 * iteration. Each test builds its own collections, so their order does not matter.
 */
#include "platform/base/Collections.h"
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <vector>

namespace {

std::vector<CString> Forward(const CStringList& list)
{
    std::vector<CString> out;
    // GetNext returns the element at pos and then moves pos on, to null after the tail. An empty
    // list starts with null and skips the loop.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(list.GetNext(pos));
    return out;
}

std::vector<CString> Backward(const CStringList& list)
{
    std::vector<CString> out;
    for (POSITION pos = list.GetTailPosition(); pos;)
        out.push_back(list.GetPrev(pos));
    return out;
}

} // namespace

TEST(CList, PositionsSurviveInsertionsAroundThem)
{
    CStringList list;
    // This position is kept across the four insertions that follow and must still name "b"
    // afterwards.
    POSITION b = list.AddTail("b");
    list.AddHead("a");
    list.AddTail("d");
    POSITION c = list.InsertAfter(b, "c");
    list.InsertBefore(list.GetHeadPosition(), "start");
    list.InsertAfter(nullptr, "end"); // null: at the tail
    EXPECT_EQ(Forward(list), (std::vector<CString> { "start", "a", "b", "c", "d", "end" }));
    // Walking backward as well catches a node that is linked correctly in one direction only.
    EXPECT_EQ(Backward(list), (std::vector<CString> { "end", "d", "c", "b", "a", "start" }));
    EXPECT_EQ(list.GetAt(b), "b");
    EXPECT_EQ(list.GetCount(), 6);

    // The position b ends here, but c, its direct neighbour, has to stay usable.
    list.RemoveAt(b);
    EXPECT_EQ(list.GetAt(c), "c");
    list.SetAt(c, "C");
    EXPECT_EQ(list.RemoveHead(), "start");
    EXPECT_EQ(list.RemoveTail(), "end");
    EXPECT_EQ(Forward(list), (std::vector<CString> { "a", "C", "d" }));
    EXPECT_EQ(Backward(list), (std::vector<CString> { "d", "C", "a" }));
    EXPECT_EQ(list.GetHead(), "a");
    EXPECT_EQ(list.GetTail(), "d");
}

TEST(CList, FindsByValueAndIndex)
{
    CStringList list;
    for (const char* s : { "x", "y", "x", "z" })
        list.AddTail(s);
    POSITION first = list.Find("x");
    ASSERT_NE(first, nullptr);
    // The search starts after the given position, so the "x" at index 0 is skipped and the one at
    // index 2 is found.
    POSITION second = list.Find("x", first);
    EXPECT_EQ(second, list.FindIndex(2));
    EXPECT_EQ(list.Find("x", second), nullptr);
    EXPECT_EQ(list.Find("missing"), nullptr);
    // Four elements have the indexes 0 to 3, so 4 and -1 both give null instead of an exception.
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), "z");
}

TEST(CList, EmptyListAndNullPositionsRaise)
{
    CStringList list;
    // A variable rather than a literal, because GetNext changes the position passed to it.
    POSITION none = nullptr;
    const std::pair<const char*, std::function<void()>> cases[] = {
        { "GetHead", [&] { list.GetHead(); } },
        { "GetTail", [&] { list.GetTail(); } },
        { "RemoveHead", [&] { list.RemoveHead(); } },
        { "RemoveTail", [&] { list.RemoveTail(); } },
        { "GetNext", [&] { list.GetNext(none); } },
        { "GetAt", [&] { list.GetAt(none); } },
        { "RemoveAt", [&] { list.RemoveAt(none); } },
    };
    for (const auto& [name, call] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(call(), CInvalidArgException);
    }
    list.AddTail("only");
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(CMap, LooksUpTextKeysGivenEitherWay)
{
    CMapStringToString map;
    map.SetAt("Name", "Ada");
    map[CString("Born")] = "1815";
    CString value;
    EXPECT_TRUE(map.Lookup("Name", value));
    EXPECT_EQ(value, "Ada");
    EXPECT_TRUE(map.Lookup(CString("Born"), value));
    EXPECT_EQ(value, "1815");
    EXPECT_FALSE(map.Lookup("name", value)); // keys compare with case
    EXPECT_EQ(value, "1815");                // a failed lookup leaves the output alone
    map.SetAt("Name", "Byron");
    // The second SetAt for "Name" replaced the value, so the count is still 2.
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_TRUE(map.RemoveKey("Name"));
    EXPECT_FALSE(map.RemoveKey("Name"));
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_EQ(map["new"], ""); // operator[] inserts an empty value
    EXPECT_EQ(map.GetCount(), 2);
}

TEST(CMap, ManyEntriesAreEachFoundAndVisitedOnce)
{
    CMapWordToPtr map;
    // 17 is far below the 3000 keys, so the map has to cope with a size given much too small.
    map.InitHashTable(17);
    static int anchor[3000];
    for (WORD k = 0; k < 3000; ++k)
        map[k] = &anchor[k];
    // Dropping the even keys leaves the 1500 odd ones, 1 to 2999.
    for (WORD k = 0; k < 3000; k += 2)
        EXPECT_TRUE(map.RemoveKey(k));
    EXPECT_EQ(map.GetCount(), 1500);

    std::map<WORD, void*> seen;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        WORD key;
        void* value;
        map.GetNextAssoc(pos, key, value);
        // emplace reports false for a key already seen. With the size check after the loop, this
        // shows that no entry is repeated or left out.
        EXPECT_TRUE(seen.emplace(key, value).second) << "visited twice: " << key;
    }
    ASSERT_EQ(seen.size(), 1500u);
    for (const auto& [key, value] : seen) {
        EXPECT_EQ(key % 2, 1);
        EXPECT_EQ(value, &anchor[key]);
    }
    map.RemoveAll();
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    void* out = nullptr;
    EXPECT_FALSE(map.Lookup(1, out));
}

TEST(CTypedPtrMap, CastsValuesAndKeys)
{
    int a = 1, b = 2;
    CTypedPtrMap<CMapStringToPtr, CString, int*> byName;
    byName.SetAt("a", &a);
    byName.SetAt("b", &b);
    int* found = nullptr;
    ASSERT_TRUE(byName.Lookup("b", found));
    EXPECT_EQ(found, &b);

    CTypedPtrMap<CMapPtrToPtr, int*, int*> byPointer;
    byPointer.SetAt(&a, &b);
    POSITION pos = byPointer.GetStartPosition();
    int* key = nullptr;
    byPointer.GetNextAssoc(pos, key, found);
    EXPECT_EQ(key, &a);
    EXPECT_EQ(found, &b);
    // The map holds one pair, so stepping past it ends the walk.
    EXPECT_EQ(pos, nullptr);

    CTypedPtrList<CPtrList, int*> list;
    list.AddTail(&a);
    list.AddHead(&b);
    EXPECT_EQ(list.GetHead(), &b);
    EXPECT_EQ(list.RemoveTail(), &a);
}
