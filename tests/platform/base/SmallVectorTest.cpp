/*
 * Checks a vector with inline room by applying the same random edits to it and to a std::vector,
 * and comparing the two after every step. A further test pins down when elements sit inside the
 * object and how large the object may be. The random generator has a fixed seed, so a failing
 * trial number can be reproduced.
 */
#include "platform/base/SmallVector.h"
#include "platform/base/WinTypes.h"
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

template <unsigned N> void ExpectSame(const SmallVector<POINT, N>& small, const std::vector<POINT>& model)
{
    // A fatal check, because the loop below indexes both arrays up to the model's size.
    ASSERT_EQ(small.size(), model.size());
    EXPECT_EQ(small.empty(), model.empty());
    EXPECT_GE(small.capacity(), small.size());
    for (size_t i = 0; i < model.size(); ++i)
        ASSERT_TRUE(small[i] == model[i]) << "at " << i;
}

// Random edits, the same on a std::vector, across the change from the points kept inline to a block of
// their own and back (a copy or a move of a short array lands inline again). Inserted values are
// sometimes elements of the array itself, which growing moves.
template <unsigned N> void CheckAgainstVector()
{
    std::mt19937 random(11);
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        SmallVector<POINT, N> small;
        std::vector<POINT> model;
        for (int step = 0; step < 60; ++step) {
            // y holds the step number, so points made in different steps differ even when x
            // repeats.
            const POINT p { LONG(random() % 1000), LONG(step) };
            // Runs from 0 to the size inclusive, since inserting at the end is valid. Erasing
            // there is not, so case 3 tests for it.
            const size_t at = model.empty() ? 0 : random() % (model.size() + 1);
            switch (random() % 9) {
            case 0:
                small.push_back(p);
                model.push_back(p);
                break;
            case 1:
                small.insert(small.begin() + at, p);
                model.insert(model.begin() + long(at), p);
                break;
            case 2:
                if (!model.empty()) {
                    const size_t from = random() % model.size();
                    // The model gets a copy taken beforehand, while small is handed a reference
                    // into its own storage. The insertion may shift or reallocate that storage
                    // before the value is used.
                    const POINT own = model[from];
                    small.insert(small.begin() + at, small[from]);
                    model.insert(model.begin() + long(at), own);
                }
                break;
            case 3:
                if (at < model.size()) {
                    small.erase(small.begin() + at);
                    model.erase(model.begin() + long(at));
                }
                break;
            case 4: {
                const size_t n = random() % 7;
                // When this grows the array, the new points must be zeroed as in std::vector, or
                // the comparison fails.
                small.resize(n);
                model.resize(n);
                break;
            }
            case 5: {
                const size_t n = random() % 7;
                small.assign(n, p);
                model.assign(n, p);
                break;
            }
            case 6: {
                // Copying and then moving back must leave the contents unchanged, so the model is
                // not touched.
                SmallVector<POINT, N> copy(small);
                small = std::move(copy);
                break;
            }
            case 7: {
                // Both sides hold equal points but may store them differently, one inline and the
                // other in a block, so swap meets mixed cases.
                SmallVector<POINT, N> other;
                other.assign(model.data(), model.data() + model.size());
                small.swap(other);
                ExpectSame(other, model);
                break;
            }
            default:
                // Often asks for less than the present size, which must not drop elements.
                small.reserve(random() % 9);
                break;
            }
            ExpectSame(small, model);
        }
    }
}

TEST(SmallVector, EditsMatchAStandardVectorInlineAndOnTheHeap)
{
    // Lengths of 0 to 6 from resize and assign fall on both sides of these inline sizes.
    CheckAgainstVector<1>();
    CheckAgainstVector<4>();
}

TEST(SmallVector, KeepsFewPointsInItselfAndTakesLessRoomThanAVector)
{
    SmallVector<POINT, 1> one;
    one.push_back(POINT { 1, 2 });
    EXPECT_EQ(one.capacity(), 1u); // still inline
    one.push_back(POINT { 3, 4 });
    EXPECT_GE(one.capacity(), 2u);
    SmallVector<POINT, 1> moved(std::move(one));
    // Reading the moved-from array is intended: it must be empty and back to its inline capacity.
    EXPECT_TRUE(one.empty());
    EXPECT_EQ(one.capacity(), 1u);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[1].x, 3);
    static_assert(sizeof(SmallVector<POINT, 1>) < sizeof(std::vector<POINT>));
    // Four points of 8 bytes take 32, which leaves at most 8 for the bookkeeping.
    static_assert(sizeof(SmallVector<POINT, 4>) <= 40);
}

} // namespace
