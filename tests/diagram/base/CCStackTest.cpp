#include "diagram/base/CCStack_T.h"
#include "tests/support/AllocationCounter.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

typedef CCStack_T<int*, int*> Stack;

} // namespace

TEST(CCStack, RingOfThreeEvictsTheOldest)
{
    int a = 'A', b = 'B', c = 'C', d = 'D';
    Stack s(3);
    EXPECT_EQ(s.Peek(), nullptr);
    EXPECT_EQ(s.Push(&a), nullptr);
    EXPECT_EQ(s.Push(&b), nullptr);
    EXPECT_EQ(s.Push(&c), nullptr);
    EXPECT_EQ(s.GetElementCount(), 3);
    EXPECT_EQ(s.Push(&d), &a); // wraps to slot 0
    EXPECT_EQ(s.GetElementCount(), 3);
    EXPECT_EQ(s.GetSlot(0), &d);
    EXPECT_EQ(s.Peek(), &d);
    EXPECT_EQ(s.Pop(), &d);
    EXPECT_EQ(s.Pop(), &c);
    EXPECT_EQ(s.Pop(), &b);
    EXPECT_EQ(s.Pop(), nullptr); // A was evicted
    EXPECT_EQ(s.Pop(), nullptr);
    EXPECT_EQ(s.GetElementCount(), 0);
    EXPECT_EQ(s.Peek(), nullptr);
}

TEST(CCStack, HistoryOf256Keeps256NewestOf300)
{
    std::vector<int> commands(300);
    Stack s(256);
    for (int i = 0; i < 300; ++i) {
        int* evicted = s.Push(&commands[i]);
        if (i < 256)
            EXPECT_EQ(evicted, nullptr) << i;
        else
            EXPECT_EQ(evicted, &commands[i - 256]) << i;
    }
    for (int i = 299; i >= 44; --i)
        ASSERT_EQ(s.Pop(), &commands[i]);
    EXPECT_EQ(s.Pop(), nullptr);
}

TEST(CCStack, InterleavedPushAndPopAcrossTheWrap)
{
    int v[6];
    Stack s(3);
    for (int i = 0; i < 5; ++i)
        s.Push(&v[i]); // holds 2, 3, 4
    EXPECT_EQ(s.Pop(), &v[4]);
    EXPECT_EQ(s.Push(&v[5]), nullptr); // not full after the pop
    EXPECT_EQ(s.Pop(), &v[5]);
    EXPECT_EQ(s.Pop(), &v[3]);
    EXPECT_EQ(s.Pop(), &v[2]);
    EXPECT_EQ(s.Pop(), nullptr);
}

TEST(CCStack, CapacityChangesOnlyWhenEmpty)
{
    int x = 1, y = 2;
    Stack none(0);
    EXPECT_EQ(none.Push(&x), &x); // nothing can be kept: the item comes straight back
    EXPECT_EQ(none.Pop(), nullptr);

    Stack s(2);
    s.Push(&x);
    EXPECT_FALSE(s.SetCapacity(1)); // would cut the ring under a held element
    EXPECT_EQ(s.GetCapacity(), 2);
    EXPECT_EQ(s.Pop(), &x);
    EXPECT_TRUE(s.SetCapacity(1));
    EXPECT_EQ(s.Push(&x), nullptr);
    EXPECT_EQ(s.Push(&y), &x);
    EXPECT_EQ(s.Pop(), &y);
}

// A history that is never used (that of a model nested in another, of which a file may hold a thousand)
// takes no room; the ring takes it all at the first push.
TEST(CCStack, TakesItsRoomAtTheFirstPush)
{
    int x = 1;
    Stack s(256);
    {
        AllocationCounter counter;
        Stack unused(256);
        EXPECT_EQ(counter.BytesAsked(), 0u);
    }
    EXPECT_EQ(s.GetSlot(255), nullptr);
    AllocationCounter counter;
    s.Push(&x);
    EXPECT_EQ(counter.BytesAsked(), 256 * sizeof(int*));
    EXPECT_EQ(s.GetSlot(0), &x);
    EXPECT_EQ(s.GetSlot(255), nullptr);
}
