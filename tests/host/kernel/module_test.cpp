// The program's module handle, and resource enumeration over a program without resources.
#include <gtest/gtest.h>

#include "host/win32.h"

namespace {

// Shared by every test below; each test resets it to zero first, and count_name increments it, so
// a nonzero count means an enumeration reached the callback.
int callback_calls = 0;

BOOL CALLBACK count_name(HMODULE, LPCWSTR, LPWSTR, LONG_PTR) {
    ++callback_calls;
    return TRUE;
}

TEST(Module, ProgramHandleIsStableAndOtherModulesAreNotFound) {
    HMODULE program = GetModuleHandleW(nullptr);
    EXPECT_NE(program, nullptr);
    EXPECT_EQ(GetModuleHandleW(nullptr), program);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetModuleHandleW(L"other.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(Module, IconEnumerationFindsNothingAndNeverCallsBack) {
    callback_calls = 0;
    // Win32 reads a null module handle as the program's own module, so both forms of the program's
    // handle are tried with each icon type and must give the same refusal.
    for (HMODULE module : {GetModuleHandleW(nullptr), HMODULE{nullptr}}) {
        for (LPCWSTR type : {RT_ANIICON, RT_GROUP_ICON, RT_ICON}) {
            SetLastError(ERROR_SUCCESS);
            EXPECT_FALSE(EnumResourceNamesW(module, type, count_name, 0));
            EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
        }
    }
    EXPECT_EQ(callback_calls, 0);
}

TEST(Module, ForeignModuleIsRefused) {
    callback_calls = 0;
    int not_a_module = 0;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(
        EnumResourceNamesW(reinterpret_cast<HMODULE>(&not_a_module), RT_ICON, count_name, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(callback_calls, 0);
}

}  // namespace
