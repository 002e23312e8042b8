// The last-error code belongs to the thread that set it.
#include <gtest/gtest.h>

#include <thread>

#include "host/win32.h"

namespace {

TEST(LastError, EachThreadKeepsItsOwn) {
    SetLastError(ERROR_INVALID_PARAMETER);
    DWORD seen_at_start = 1;
    DWORD seen_after_set = 0;
    std::thread([&] {
        seen_at_start = GetLastError();
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        seen_after_set = GetLastError();
    }).join();
    EXPECT_EQ(seen_at_start, ERROR_SUCCESS);
    EXPECT_EQ(seen_after_set, ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
