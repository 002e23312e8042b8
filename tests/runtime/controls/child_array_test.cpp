// The z-ordered child array: growth, reallocation, removal and snapshots.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/controls/child_array.h"

namespace {

using zor::ChildArray;
using zor::zorControlBase;

// Gives up to 64 distinct 16-byte-aligned addresses, key(i) being bytes + 16 * i, which the tests
// compare only as pointer values.
struct KeySpace {
    alignas(16) char bytes[16 * 64];
    zorControlBase* key(int i) { return reinterpret_cast<zorControlBase*>(bytes + 16 * i); }
};

// Copies only the first count slots; slots beyond it up to capacity are not part of the contents.
std::vector<zorControlBase*> contents(const ChildArray& array) {
    return std::vector<zorControlBase*>(array.items, array.items + array.count);
}

// Capacity starts at 0 with null items, becomes 8 on the first append and doubles when the count
// would exceed it: the 9th gives 16, the 17th 32, the 33rd 64, keeping order through every
// reallocation.
TEST(ChildArray, GrowsFromEightToSixteenToThirtyTwo) {
    KeySpace space;
    ChildArray array;
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.capacity, 0u);
    std::vector<std::pair<int, uint32_t>> capacityAfter = {{1, 8},   {8, 8},   {9, 16},
                                                           {16, 16}, {17, 32}, {33, 64}};
    std::vector<zorControlBase*> expected;
    int appended = 0;
    for (auto [count, capacity] : capacityAfter) {
        for (; appended < count; ++appended) {
            array.append(space.key(appended));
            expected.push_back(space.key(appended));
        }
        EXPECT_EQ(array.capacity, capacity) << "after " << count;
        EXPECT_EQ(contents(array), expected) << "after " << count;
    }
}

// reserve sets the capacity and writes the fill value into every slot past count; count stays 0.
TEST(ChildArray, ReserveOnAnEmptyArrayFillsEverySlot) {
    KeySpace space;
    ChildArray array;
    array.reserve(4, space.key(9));
    EXPECT_EQ(array.capacity, 4u);
    EXPECT_EQ(array.count, 0u);
    EXPECT_EQ(std::vector<zorControlBase*>(array.items, array.items + 4),
              std::vector<zorControlBase*>(4, space.key(9)));
}

// The two existing items keep slots 0 and 1, and slots 2 to 11 get the fill value.
TEST(ChildArray, ReserveKeepsItemsAndFillsTheNewSlots) {
    KeySpace space;
    ChildArray array;
    array.append(space.key(0));
    array.append(space.key(1));
    array.reserve(12, space.key(5));
    EXPECT_EQ(array.capacity, 12u);
    EXPECT_EQ(array.count, 2u);
    std::vector<zorControlBase*> expected(12, space.key(5));
    expected[0] = space.key(0);
    expected[1] = space.key(1);
    EXPECT_EQ(std::vector<zorControlBase*>(array.items, array.items + 12), expected);
}

// Reserving below the count of 5 leaves capacity 3 and cuts the count to 3, keeping the first
// three.
TEST(ChildArray, ReserveBelowTheCountCutsTheCount) {
    KeySpace space;
    ChildArray array;
    for (int i = 0; i < 5; ++i) array.append(space.key(i));
    array.reserve(3, nullptr);
    EXPECT_EQ(array.capacity, 3u);
    EXPECT_EQ(contents(array),
              (std::vector<zorControlBase*>{space.key(0), space.key(1), space.key(2)}));
}

// Removing key(1) shifts keys 2 and 3 down one slot; removing it again returns false, and capacity
// stays at 8 without shrinking.
TEST(ChildArray, RemoveShiftsLaterItemsDownAndRefusesStrangers) {
    KeySpace space;
    ChildArray array;
    for (int i = 0; i < 4; ++i) array.append(space.key(i));
    EXPECT_TRUE(array.remove(space.key(1)));
    EXPECT_EQ(contents(array),
              (std::vector<zorControlBase*>{space.key(0), space.key(2), space.key(3)}));
    EXPECT_FALSE(array.remove(space.key(1)));
    EXPECT_EQ(array.count, 3u);
    EXPECT_EQ(array.capacity, 8u);
}

TEST(ChildArray, SnapshotHoldsTheSamePointersInSlotsOfItsOwn) {
    KeySpace space;
    ChildArray array;
    for (int i = 0; i < 3; ++i) array.append(space.key(i));
    // The copy gets its own slots, so removing from the original leaves the snapshot with all
    // three pointers.
    ChildArray snapshot(array);
    EXPECT_EQ(contents(snapshot), contents(array));
    EXPECT_NE(snapshot.items, array.items);
    array.remove(space.key(0));
    EXPECT_EQ(contents(snapshot),
              (std::vector<zorControlBase*>{space.key(0), space.key(1), space.key(2)}));
}

// Copying an empty array gives null items, not an empty allocation.
TEST(ChildArray, SnapshotOfAnEmptyArrayIsEmpty) {
    ChildArray array;
    ChildArray snapshot(array);
    EXPECT_EQ(snapshot.count, 0u);
    EXPECT_EQ(snapshot.items, nullptr);
}

}  // namespace
