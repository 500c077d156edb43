/*
 * Checks that one seed gives the same 1000 numbers twice, each from 0 to 32767, and that another
 * seed starts differently.
 */
#include "platform/sys/Rand15.h"
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

TEST(Rand15, FifteenBitsRepeatableBySeed)
{
    SeedRand15(7);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(Rand15());
    SeedRand15(7);
    std::set<int> distinct;
    for (int i = 0; i < 1000; ++i) {
        int value = Rand15();
        ASSERT_EQ(value, first[size_t(i)]);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 0x7FFF);
        distinct.insert(value);
    }
    // Repeats are allowed: 1000 draws from 32768 values normally collide a few times.
    EXPECT_GT(distinct.size(), 900u);
    SeedRand15(8);
    EXPECT_NE(Rand15(), first[0]);
}

} // namespace
