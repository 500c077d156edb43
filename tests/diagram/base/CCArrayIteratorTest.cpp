/*
 * Checks the array template and the iterator over it, using small arrays whose results can be
 * counted by hand. The array is used both by plain index and through the collection interface,
 * where a position object made by the array stands in for the index. The iterator cases store
 * pointers, so a null Current marks the end of a walk. First has to be called before reading,
 * because a new position stands on no element. The cases also cover changing the array in the
 * middle of a walk, filtering by a subclass, and refusing changes when the iterator has only a
 * collection to read.
 */
#include "diagram/base/CCArray_T.h"
#include "diagram/base/Iterator_T.h"
#include "platform/base/CRect.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

typedef CCArray_T<int, int> IntArray;

// Empties the array first, so the values land at indexes 0, 1, 2 and so on.
void Fill(IntArray& a, std::initializer_list<int> values)
{
    a.RemoveAll();
    for (int v : values)
        a.Add(v);
}

std::vector<int> Items(const IntArray& a)
{
    return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

} // namespace

// A search starts beside the given position, not on it, and goes round the end of the array once.
// In { 1, 2, 3, 2 }, FindPrev for 3 from index 1 looks at index 0, wraps to 3 and stops at 2. A
// start outside the array is taken as just before the first or just past the last element, so -5
// finds the 1 at index 0. A failed search leaves the position as it was, even one out of range
// such as 10.
TEST(CCArray, FindNextAndFindPrevWrapAround)
{
    IntArray a;
    Fill(a, { 1, 2, 3, 2 });
    struct Row {
        const char* name;
        bool forward;
        int start;
        int value;
        BOOL found;
        int end;
    } rows[] = {
        { "next: only before the position wraps to it", true, 2, 1, TRUE, 0 },
        { "next: after the position stops there", true, 0, 3, TRUE, 2 },
        { "next: the next of two occurrences", true, 1, 2, TRUE, 3 },
        { "next: from the last occurrence wraps to the first", true, 3, 2, TRUE, 1 },
        { "next: missing leaves the position", true, 1, 9, FALSE, 1 },
        { "next: from before the start", true, -5, 1, TRUE, 0 },
        { "prev: before the position", false, 3, 3, TRUE, 2 },
        { "prev: only after the position wraps from the last", false, 1, 3, TRUE, 2 },
        { "prev: from past the end searches from the last", false, 10, 2, TRUE, 3 },
        { "prev: from the end position", false, 4, 1, TRUE, 0 },
        { "prev: missing leaves the position", false, 10, 9, FALSE, 10 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int pos = row.start;
        EXPECT_EQ(row.forward ? a.FindNext(pos, row.value) : a.FindPrev(pos, row.value), row.found);
        EXPECT_EQ(pos, row.end);

        // The same through the collection interface.
        std::unique_ptr<CCIterPos> p(a.NewPosition());
        // The interface shows only the base position type; the cast reaches the index inside, so
        // that both searches start from the same place.
        static_cast<CCIterPos_T<int>&>(*p).m_pos = row.start;
        ICollection_T<int>& c = a;
        EXPECT_EQ(row.forward ? c.FindNext(*p, row.value) : c.FindPrev(*p, row.value), row.found);
        EXPECT_EQ(static_cast<CCIterPos_T<int>&>(*p).m_pos, row.end);
    }
}

// The fives stand at 0, 2 and 4, so the removal has to go on after the first match. What remains
// closes up: 8 moves from index 3 to index 1.
TEST(CCArray, RemoveTakesOutEveryOccurrence)
{
    IntArray a;
    Fill(a, { 5, 7, 5, 8, 5 });
    a.Remove(5);
    EXPECT_EQ(Items(a), (std::vector<int> { 7, 8 }));
    EXPECT_EQ(a.IndexOf(8), 1);
    EXPECT_EQ(a.IndexOf(5), -1);
}

// Reading at a position without an element gives an empty value, while writing or removing there
// throws. The elements are held by value, so only a null address tells a missing rectangle from a
// stored empty one.
TEST(CCArray, PositionsAtAnEndGiveNullAndNeverAnotherElement)
{
    CCArray_T<CRect, const CRect&> rects;
    ICollection_T<CRect>& c = rects;
    std::unique_ptr<CCIterPos> pos(c.NewPosition());
    EXPECT_TRUE(c.IsEnd(*pos)); // a new position designates nothing
    c.MoveFirst(*pos);
    EXPECT_TRUE(c.IsEnd(*pos));
    EXPECT_EQ(c.GetAt(*pos), CRect());
    EXPECT_EQ(c.GetAtAddress(*pos), nullptr);
    EXPECT_EQ(c.GetAtReference(*pos), CRect()); // empty array: a null value, not a wild address

    rects.Add(CRect(1, 2, 3, 4));
    c.MoveNext(*pos); // index 1, past the end
    // Addresses are compared as well as values, since a reference to the wrong element would
    // otherwise show only when its contents differ.
    EXPECT_NE(&c.GetAtReference(*pos), &rects[0]);
    EXPECT_EQ(c.GetAtReference(*pos), CRect());
    EXPECT_THROW(c.SetAt(*pos, CRect(9, 9, 9, 9)), CInvalidArgException);
    EXPECT_THROW(c.RemoveAt(*pos), CInvalidArgException);
    // The two refused calls must have left the one element as it was.
    EXPECT_EQ(rects[0], CRect(1, 2, 3, 4));
    c.MoveFirst(*pos);
    EXPECT_EQ(&c.GetAtReference(*pos), &rects[0]);
    EXPECT_EQ(*c.GetAtAddress(*pos), CRect(1, 2, 3, 4));
}

// Index 7 in an array of two is brought back to 2, so no filler elements appear between. Only the
// high side is forgiving: an index of -1 throws and the count stays at 4.
TEST(CCArray, InsertPastTheEndAppendsWithoutGaps)
{
    IntArray a;
    Fill(a, { 1, 2 });
    ICollection_T<int>& c = a;
    std::unique_ptr<CCIterPos> pos(c.NewPosition());
    static_cast<CCIterPos_T<int>&>(*pos).m_pos = 7;
    c.InsertAt(*pos, 3);
    EXPECT_EQ(Items(a), (std::vector<int> { 1, 2, 3 }));
    c.MoveFirst(*pos);
    c.MoveNext(*pos);
    c.InsertAt(*pos, 9); // before the element at the position
    EXPECT_EQ(Items(a), (std::vector<int> { 1, 9, 2, 3 }));
    c.MovePrev(*pos);
    c.MovePrev(*pos); // -1
    EXPECT_THROW(c.InsertAt(*pos, 0), CInvalidArgException);
    EXPECT_EQ(c.GetCount(), 4);
}

namespace {

// Collects what the iterator shows from First on. A null element would end the walk early, so it
// suits only collections without one. It leaves the iterator past the end.
std::vector<int> Walk(Iterator_T<int*>& it)
{
    std::vector<int> seen;
    for (it.First(); int* p = it.Current(); it.Next())
        seen.push_back(*p);
    return seen;
}

// Takes even values only.
class EvenIterator : public Iterator_T<int*> {
public:
    using Iterator_T::Iterator_T;
    // Reads the candidate through Current, so it must be asked only while the iterator stands on
    // an element.
    BOOL Accept() override { return *Current() % 2 == 0; }
};

} // namespace

TEST(Iterator, OverAnEmptyCollectionStopsAtOnce)
{
    CCArray_T<int*, int*> empty;
    Iterator_T<int*> it(&empty);
    // First answers TRUE although there is nothing to stand on, so its result does not mean that
    // an element was found.
    EXPECT_TRUE(it.First());
    EXPECT_EQ(it.Current(), nullptr);
    EXPECT_TRUE(it.AtEnd());
    EXPECT_EQ(it.CurrentAddress(), nullptr);
    EXPECT_EQ(it.LastCurrent(), nullptr);
}

TEST(Iterator, RemovingTheCurrentElementMovesToTheNext)
{
    int v[] = { 10, 11, 12, 13 };
    CCArray_T<int*, int*> a;
    for (int& x : v)
        a.Add(&x);
    Iterator_T<int*> it(&a);
    std::vector<int> kept;
    // The loop head has no step of its own, because a removal already brings up the following
    // element. Calling Next after it as well would skip one: with 11 gone, Current is 12, which
    // must still be looked at.
    for (it.First(); int* p = it.Current();) {
        if (*p % 2)
            it.RemoveCurrent(); // Current now gives the element that followed
        else
            kept.push_back(*p), it.Next();
    }
    EXPECT_EQ(kept, (std::vector<int> { 10, 12 }));
    EXPECT_EQ(a.GetCount(), 2);

    it.Last();
    EXPECT_EQ(*it.Current(), 12);
    // PrevCurrent steps back first and then reads, so it goes from 12 to 10 and then off the
    // front, where it gives null.
    EXPECT_EQ(*it.PrevCurrent(), 10);
    EXPECT_EQ(it.PrevCurrent(), nullptr);
    it.First();
    // Replaces 10 with 13, and the insertion then puts 11 in front of it, which gives 11, 13, 12.
    it.SetCurrent(&v[3]);
    it.InsertCurrent(&v[1]);
    EXPECT_EQ(Walk(it), (std::vector<int> { 11, 13, 12 }));
    // The walk ended past the last element, so 12 is reached only by starting over from the front.
    EXPECT_TRUE(it.FindNext(&v[2]));
    EXPECT_EQ(*it.Current(), 12);
}

// The filter works in both directions. Last lands on 5, which is refused, and backs up to 4; the
// next step back passes 3 and gives 2; after that only 1 is left, so the result is null.
TEST(Iterator, FilterSkipsElementsItDoesNotAccept)
{
    int v[] = { 1, 2, 3, 4, 5 };
    CCArray_T<int*, int*> a;
    for (int& x : v)
        a.Add(&x);
    EvenIterator it(&a);
    std::vector<int> seen;
    for (it.First(); int* p = it.Current(); it.Next())
        seen.push_back(*p);
    EXPECT_EQ(seen, (std::vector<int> { 2, 4 }));
    EXPECT_EQ(*it.LastCurrent(), 4);
    EXPECT_EQ(*it.PrevCurrent(), 2);
    EXPECT_EQ(it.PrevCurrent(), nullptr);
}

TEST(Iterator, ReadOnlyIteratorRefusesChanges)
{
    int v[] = { 1, 2 };
    CCArray_T<int*, int*> a, b;
    a.Add(&v[0]);
    b.Add(&v[1]);
    const CCArray_T<int*, int*>& constA = a;
    // Passing a pointer to a const array selects the constructor that gives the iterator nothing
    // to change.
    Iterator_T<int*> readOnly(&constA);
    readOnly.First();
    EXPECT_EQ(*readOnly.Current(), 1);
    EXPECT_THROW(readOnly.RemoveCurrent(), CNotSupportedException);
    EXPECT_THROW(readOnly.SetCurrent(nullptr), CNotSupportedException);
    EXPECT_EQ(a.GetCount(), 1);

    // Switching the collection read through takes a fresh position over it, and a position of b
    // must not change a: the iterator is read-only until it is given a collection to change.
    Iterator_T<int*> it(&a);
    it.SetConstCollection(&b);
    it.First();
    EXPECT_EQ(*it.Current(), 2);
    EXPECT_THROW(it.RemoveCurrent(), CNotSupportedException);
    EXPECT_EQ(a.GetCount(), 1);
    EXPECT_EQ(b.GetCount(), 1);
    it.SetCollection(&a); // reads a again, though a was still set as the collection to change
    // Setting a collection does not move to its first element; the fresh position stands nowhere
    // until First is called.
    EXPECT_TRUE(it.AtEnd());
    it.First();
    EXPECT_EQ(*it.Current(), 1);
    it.RemoveCurrent();
    EXPECT_EQ(a.GetCount(), 0);
}
