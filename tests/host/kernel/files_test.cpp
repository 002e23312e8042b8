// Files by wide name: what succeeds, and the platform's error code for each way of failing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/kernel/kernel_api.h"

namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zor_host_files_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::wstring wide(const fs::path& path) const { return path.wstring(); }

    fs::path folder_;
};

TEST_F(Files, WritesReadsSizesRenamesAndDeletes) {
    const std::wstring name = wide(folder_ / "a.bin");
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD count = 0;
    ASSERT_TRUE(WriteFile(file, "hello", 5, &count, nullptr));
    EXPECT_EQ(count, 5u);
    ASSERT_TRUE(CloseHandle(file));
    EXPECT_EQ(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);

    file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                       nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size = {};
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, 5);
    char buffer[16] = {};
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &count, nullptr));
    EXPECT_EQ(count, 5u);  // the end of the file is no failure
    EXPECT_EQ(std::string(buffer, 5), "hello");
    ASSERT_TRUE(CloseHandle(file));
    EXPECT_FALSE(ReadFile(file, buffer, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    const std::wstring other = wide(folder_ / "b.bin");
    std::ofstream(folder_ / "b.bin") << "old";
    EXPECT_FALSE(MoveFileExW(name.c_str(), other.c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(MoveFileExW(name.c_str(), other.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(fs::exists(folder_ / "a.bin"));
    EXPECT_EQ(fs::file_size(folder_ / "b.bin"), 5u);
    ASSERT_TRUE(DeleteFileW(other.c_str()));
    EXPECT_FALSE(DeleteFileW(other.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(Files, FailuresGiveThePlatformsCodes) {
    fs::create_directory(folder_ / "sub");
    std::ofstream(folder_ / "file") << "x";
    struct Case {
        fs::path path;
        DWORD access;
        DWORD disposition;
        DWORD error;
    };
    const Case cases[] = {
        {folder_ / "missing", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {folder_ / "no" / "missing", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {folder_ / "no" / "new", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
        {folder_ / "file" / "under_a_file", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {folder_ / "sub", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {folder_ / "sub", GENERIC_WRITE, CREATE_ALWAYS, ERROR_ACCESS_DENIED},
        {folder_ / "file", 0, OPEN_EXISTING, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(
            CreateFileW(wide(c.path).c_str(), c.access, 0, nullptr, c.disposition, 0, nullptr),
            INVALID_HANDLE_VALUE)
            << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
    EXPECT_FALSE(DeleteFileW(wide(folder_ / "sub").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(MoveFileExW(wide(folder_ / "file").c_str(), wide(folder_ / "sub").c_str(),
                             MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(fs::exists(folder_ / "file"));
}

}  // namespace
