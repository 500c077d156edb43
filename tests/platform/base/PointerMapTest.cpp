#include "platform/base/PointerMap.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Removals in any order leave every other entry findable: entries that probed past a removed one move
// up, also across the end of the table, and nothing else moves. Small tables, many of them, so that
// runs of entries often wrap around the end. Some tables are given their room first, some halfway.
template <class K> void CheckRemovalsInAnyOrder(std::vector<K> keys)
{
    std::mt19937 random(7);
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        const size_t n = trial < 299 ? 20 + size_t(trial) % 180 : 5000;
        std::shuffle(keys.begin(), keys.end(), random);
        PointerMap<size_t, K> map;
        if (trial % 3 == 1)
            map.Reserve(n);
        for (size_t i = 0; i < n; ++i) {
            if (trial % 3 == 2 && i == n / 2)
                map.Reserve(n);
            ASSERT_TRUE(map.Insert(keys[i], i).second);
        }
        EXPECT_FALSE(map.Insert(keys[3], 99).second);
        std::vector<size_t> order(n);
        for (size_t i = 0; i < n; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        order.resize(n / 2);
        std::vector<bool> gone(n);
        for (size_t i : order) {
            ASSERT_TRUE(map.Erase(keys[i]));
            ASSERT_FALSE(map.Erase(keys[i]));
            gone[i] = true;
        }
        ASSERT_EQ(map.Size(), n - order.size());
        for (size_t i = 0; i < n; ++i) {
            const size_t* pValue = map.Find(keys[i]);
            if (gone[i]) {
                ASSERT_EQ(pValue, nullptr) << i;
            } else {
                ASSERT_NE(pValue, nullptr) << i;
                ASSERT_EQ(*pValue, i);
            }
        }
        map.Set(keys[order[0]], 1);
        map.Set(keys[order[0]], 2);
        EXPECT_EQ(*map.Find(keys[order[0]]), 2u);
        map.Clear();
        EXPECT_EQ(map.Size(), 0u);
        EXPECT_FALSE(map.Contains(keys[0]));
    }
}

} // namespace

TEST(PointerMap, EveryEntryLeftIsFoundAfterRemovalsInAnyOrder)
{
    // Objects of a chart lie close together, 16 bytes apart and more.
    std::vector<char> block(16 * 5000);
    std::vector<const void*> pointers;
    for (size_t i = 0; i < block.size(); i += 16)
        pointers.push_back(&block[i]);
    CheckRemovalsInAnyOrder(pointers);
    // A chart's numbers: products of two 15-bit random numbers, never 0.
    std::mt19937 random(11);
    std::vector<std::uint32_t> numbers;
    while (numbers.size() < 5000) {
        const std::uint32_t id = (random() % 32767 + 1) * (random() % 32767 + 1);
        if (std::find(numbers.begin(), numbers.end(), id) == numbers.end())
            numbers.push_back(id);
    }
    CheckRemovalsInAnyOrder(numbers);
}
