// Files by wide name: what succeeds, and the platform's error code for each way of failing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/kernel/kernel_api.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder under /tmp, and TearDown removes it with everything inside.
class Files : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array and
        // folder_ is read from it after the call.
        char pattern[] = "/tmp/zor_host_files_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::wstring wide(const fs::path& path) const { return path.wstring(); }
    // Returns the whole file as bytes; a file that cannot be opened gives an empty string.
    std::string readall(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stat result starts zeroed, so a failed stat returns all zeros rather than garbage.
    struct stat statof(const fs::path& path) const {
        struct stat info = {};
        ::stat(path.c_str(), &info);
        return info;
    }
    // Replaces with no backup name and REPLACEFILE_IGNORE_MERGE_ERRORS; the tests check the
    // result, the file contents, the owners and the mode.
    BOOL replace(const fs::path& replaced, const fs::path& replacement) const {
        return ReplaceFileW(wide(replaced).c_str(), wide(replacement).c_str(), nullptr,
                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    }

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
    // CREATE_NEW refuses a name that already exists.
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
    // The handle was closed just above, so it is refused.
    EXPECT_FALSE(ReadFile(file, buffer, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    const std::wstring other = wide(folder_ / "b.bin");
    std::ofstream(folder_ / "b.bin") << "old";
    // Without MOVEFILE_REPLACE_EXISTING an existing target is refused. With it, b.bin is replaced,
    // and its size of 5 shows it now holds "hello" rather than "old".
    EXPECT_FALSE(MoveFileExW(name.c_str(), other.c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(MoveFileExW(name.c_str(), other.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(fs::exists(folder_ / "a.bin"));
    EXPECT_EQ(fs::file_size(folder_ / "b.bin"), 5u);
    ASSERT_TRUE(DeleteFileW(other.c_str()));
    // The second delete finds nothing.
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
    // A missing last part gives file-not-found. A missing folder, or a file used as a folder,
    // gives path-not-found. A folder opened as a file gives access-denied, and access 0 gives
    // invalid-parameter.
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
        // Clearing the code first keeps a code left by an earlier case from passing.
        SetLastError(0);
        EXPECT_EQ(
            CreateFileW(wide(c.path).c_str(), c.access, 0, nullptr, c.disposition, 0, nullptr),
            INVALID_HANDLE_VALUE)
            << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
    // Neither deleting a folder nor moving a file over one is allowed, and the refused move leaves
    // the source in place.
    EXPECT_FALSE(DeleteFileW(wide(folder_ / "sub").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(MoveFileExW(wide(folder_ / "file").c_str(), wide(folder_ / "sub").c_str(),
                             MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(fs::exists(folder_ / "file"));
}

// Opening a pipe never waits for its other end, and reads from it wait for bytes as on any
// handle opened without overlapped input. The opens run in a child process, so one that hangs
// fails the test instead of holding it.
TEST_F(Files, OpeningAPipeNeverWaitsAndGetFileTypeTellsWhatAHandleNames) {
    const fs::path pipe = folder_ / "pipe";
    // mkfifo creates a named pipe for the open and read checks below.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(folder_ / "file") << "x";
    const testsupport::ChildResult child = testsupport::run_in_child(
        [&] {
            struct Case {
                fs::path path;
                DWORD type;
            };
            int wrong = 0;
            // One path of each kind: a regular file, the named pipe and the /dev/null character
            // device.
            for (const Case& c : {Case{folder_ / "file", FILE_TYPE_DISK},
                                  Case{pipe, FILE_TYPE_PIPE}, Case{"/dev/null", FILE_TYPE_CHAR}}) {
                HANDLE file = CreateFileW(wide(c.path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, 0, nullptr);
                const DWORD type = GetFileType(file);
                if (type != c.type) {
                    std::fprintf(stderr, "%s: type %u\n", c.path.c_str(), unsigned(type));
                    ++wrong;
                }
                CloseHandle(file);
            }
            // The reader is opened first: a POSIX open of a FIFO for writing waits until a reader
            // exists, so this order lets the next open return at once.
            HANDLE reader = CreateFileW(wide(pipe).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        0, nullptr);
            const int writer = ::open(pipe.c_str(), O_WRONLY);
            // The six bytes arrive in two writes 50 ms apart. A single ReadFile for 6 must wait
            // for both and return "abcdef".
            std::thread late([&] {
                if (::write(writer, "abc", 3) != 3) return;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (::write(writer, "def", 3) != 3) return;
            });
            char bytes[6] = {};
            DWORD count = 0;
            if (!ReadFile(reader, bytes, 6, &count, nullptr) ||
                std::string(bytes, count) != "abcdef") {
                std::fprintf(stderr, "read %u bytes from the pipe\n", unsigned(count));
                ++wrong;
            }
            late.join();
            ::close(writer);
            CloseHandle(reader);
            // The count of failed checks becomes the child's exit code; _Exit ends the child
            // without running exit handlers.
            std::_Exit(wrong);
        },
        10000);
    EXPECT_TRUE(child.exited) << "an open or read did not return";
    EXPECT_EQ(child.exit_code, 0) << child.stderr_text;
    SetLastError(0);
    // INVALID_HANDLE_VALUE gives FILE_TYPE_UNKNOWN and sets ERROR_INVALID_HANDLE.
    EXPECT_EQ(GetFileType(INVALID_HANDLE_VALUE), FILE_TYPE_UNKNOWN);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// The replacement takes the replaced file's name and permission bits; a replaced file that is
// missing or a folder is refused with the replacement left where it was.
TEST_F(Files, ReplacingKeepsTheReplacedFilesMode) {
    const fs::path target = folder_ / "target";
    const fs::path part = folder_ / "part";
    // Each round recreates both files and gives the target a different mode, so the kept mode
    // cannot come from a default.
    for (const mode_t mode : {0600, 0640, 0755}) {
        std::ofstream(target) << "old";
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        std::ofstream(part) << "new";
        ASSERT_TRUE(replace(target, part)) << std::oct << mode;
        EXPECT_EQ(readall(target), "new");
        EXPECT_EQ(statof(target).st_mode & 07777, mode) << std::oct << mode;
        EXPECT_FALSE(fs::exists(part));
    }
    // The replacement is recreated once. After each refused replace it must still exist with "new"
    // in it.
    std::ofstream(part) << "new";
    fs::create_directory(folder_ / "sub");
    struct Case {
        fs::path replaced;
        DWORD error;
    };
    for (const Case& c : {Case{folder_ / "missing", ERROR_FILE_NOT_FOUND},
                          Case{folder_ / "no" / "missing", ERROR_PATH_NOT_FOUND},
                          Case{folder_ / "sub", ERROR_ACCESS_DENIED}}) {
        SetLastError(0);
        EXPECT_FALSE(replace(c.replaced, part)) << c.replaced;
        EXPECT_EQ(GetLastError(), c.error) << c.replaced;
        EXPECT_EQ(readall(part), "new");
    }
    // A missing replacement is refused and leaves the target as it was.
    EXPECT_FALSE(replace(target, folder_ / "no_such_part"));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(readall(target), "new");
}

// Owner and group stay where the caller may set them; a group it may not set gets no more
// rights than others have, so no one outside that group gains any.
TEST_F(Files, ReplacingKeepsOwnersWhereTheCallerMaySetThem) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving files to another user takes root's rights";
    constexpr uid_t kNobody = 65534;
    const fs::path target = folder_ / "target";
    const fs::path part = folder_ / "part";
    std::ofstream(target) << "old";
    // Root gives the target to another user and group; replacing by root keeps that owner, group
    // and mode 0640.
    ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    std::ofstream(part) << "new";
    ASSERT_TRUE(replace(target, part));
    EXPECT_EQ(statof(target).st_uid, kNobody);
    EXPECT_EQ(statof(target).st_gid, kNobody);
    EXPECT_EQ(statof(target).st_mode & 07777, 0640u);

    // The folder is handed over so the child, running as that user, can create and rename files in
    // it. The target's group is 0, which the child cannot set.
    ASSERT_EQ(::chown(folder_.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(target.c_str(), kNobody, 0), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0664), 0);
    const testsupport::ChildResult child = testsupport::run_in_child([&] {
        // Groups, then gid, then uid are dropped in that order, because the first two calls need
        // root rights that setuid takes away. Exit code 90 means a drop failed and 91 means the
        // replace failed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            std::_Exit(90);
        std::ofstream(part) << "newer";
        std::_Exit(replace(target, part) ? 0 : 91);
    });
    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.exit_code, 0);
    EXPECT_EQ(readall(target), "newer");
    // The group becomes the child's own. The group bits are cut to the others' bits, so 0664
    // becomes 0644.
    EXPECT_EQ(statof(target).st_gid, kNobody);
    EXPECT_EQ(statof(target).st_mode & 07777, 0644u);
}

}  // namespace
