// Global memory blocks: lock and copy, fixed handles, zero fill, lock counts, refused handles.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "host/win32.h"

namespace {

// A movable block's handle is not its memory; GlobalLock gives the pointer. GlobalUnlock returns
// FALSE once the lock count falls to 0. The contents survive the unlock and the second lock, and
// GlobalFree returns null on success.
TEST(GlobalMemory, MovableBlockHoldsWhatWasCopiedIn) {
    const char text[] = "picture bytes";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), sizeof text);
    void* memory = GlobalLock(block);
    ASSERT_NE(memory, nullptr);
    std::memcpy(memory, text, sizeof text);
    EXPECT_FALSE(GlobalUnlock(block));

    const void* again = GlobalLock(block);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::memcmp(again, text, sizeof text), 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, FixedBlockHandleIsItsMemory) {
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 8);
    ASSERT_NE(block, nullptr);
    // A fixed block's handle is its memory, so bytes are copied straight into it and GlobalLock
    // returns the same pointer.
    std::memcpy(block, "fixed!!", 8);
    EXPECT_EQ(GlobalLock(block), block);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalSize(block), 8u);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, ZeroInitFillsWithZeros) {
    for (UINT kind : {GMEM_FIXED, GMEM_MOVEABLE}) {
        SCOPED_TRACE(kind);
        constexpr size_t kBytes = 4096;
        HGLOBAL block = GlobalAlloc(kind | GMEM_ZEROINIT, kBytes);
        ASSERT_NE(block, nullptr);
        auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
        ASSERT_NE(bytes, nullptr);
        size_t nonzero = 0;
        // Counting the non-zero bytes gives one failure with a count, rather than one per byte.
        for (size_t i = 0; i < kBytes; ++i) nonzero += bytes[i] != 0;
        EXPECT_EQ(nonzero, 0u);
        GlobalUnlock(block);
        EXPECT_EQ(GlobalFree(block), nullptr);
    }
}

// A zero-byte block still gets a handle, reports size 0 and frees normally.
TEST(GlobalMemory, ZeroByteBlocksAreValid) {
    for (UINT kind : {GMEM_FIXED, GMEM_MOVEABLE}) {
        SCOPED_TRACE(kind);
        HGLOBAL block = GlobalAlloc(kind, 0);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(GlobalSize(block), 0u);
        EXPECT_EQ(GlobalFree(block), nullptr);
    }
}

TEST(GlobalMemory, UnlockCountsDownLocks) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(GlobalLock(block), nullptr);
    ASSERT_NE(GlobalLock(block), nullptr);
    // The code is preset to something else, so ERROR_SUCCESS after the second unlock shows that
    // unlocking to 0 clears it.
    SetLastError(ERROR_INVALID_PARAMETER);
    // After two locks, the first unlock leaves a count of 1 and returns TRUE. The second reaches 0
    // and returns FALSE. The third has nothing to unlock and fails with ERROR_NOT_LOCKED.
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, SecondFreeIsRefused) {
    for (UINT kind : {GMEM_FIXED, GMEM_MOVEABLE}) {
        SCOPED_TRACE(kind);
        HGLOBAL block = GlobalAlloc(kind, 32);
        ASSERT_EQ(GlobalFree(block), nullptr);
        SetLastError(ERROR_SUCCESS);
        // GlobalFree signals failure by handing the handle back, and the freed handle can no
        // longer be locked.
        EXPECT_EQ(GlobalFree(block), block);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(GlobalLock(block), nullptr);
    }
}

TEST(GlobalMemory, ForeignHandlesAreRefused) {
    int not_a_handle = 0;
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // A null handle, a pointer that was never a block, and an event handle are refused by each of
    // the four calls. GlobalSize reports 0 for them and every call sets ERROR_INVALID_HANDLE.
    for (HGLOBAL handle : {HGLOBAL{nullptr}, HGLOBAL{&not_a_handle}, event}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GlobalLock(handle), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(GlobalUnlock(handle));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GlobalSize(handle), 0u);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GlobalFree(handle), handle);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    EXPECT_TRUE(CloseHandle(event));
}

// Sizes no process could be given: all of its address space or all but a page of it, and where
// pointers have 64 bits, half of it and a petabyte. Half of a 32-bit address space can be there.
std::vector<SIZE_T> absurd_sizes() {
    // SIZE_MAX - 4095 is all of the address space but one 4096-byte page.
    std::vector<SIZE_T> sizes = {SIZE_MAX, SIZE_MAX - 4095};
    if constexpr (sizeof(SIZE_T) == 8) {
        sizes.push_back(SIZE_MAX / 2);
        sizes.push_back(static_cast<SIZE_T>(uint64_t{1} << 50));
    }
    return sizes;
}

TEST(GlobalMemory, AbsurdSizesFailWithoutCrashing) {
    for (SIZE_T bytes : absurd_sizes()) {
        // Both a fixed block and a zero-filled movable block must return null and set
        // ERROR_NOT_ENOUGH_MEMORY for each size.
        for (UINT kind : {GMEM_FIXED, GMEM_MOVEABLE | GMEM_ZEROINIT}) {
            SCOPED_TRACE(bytes);
            SetLastError(ERROR_SUCCESS);
            EXPECT_EQ(GlobalAlloc(kind, bytes), nullptr);
            EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
        }
    }
}

}  // namespace
