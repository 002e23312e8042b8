// DIB sections: the memory a caller gets, its row order, and the sizes that are refused.
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "tests/host/gdi/gdi_test_support.h"
#include "tests/support/child_process.h"

namespace {

using gditest::describe_dib;

TEST(DibSection, GivesZeroFilledWritableMemory) {
    const BITMAPINFO info = describe_dib(37, -11);
    void* bits = reinterpret_cast<void*>(1);
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bits, nullptr);
    auto* words = static_cast<uint32_t*>(bits);
    for (int i = 0; i < 37 * 11; ++i) ASSERT_EQ(words[i], 0u) << i;
    words[37 * 11 - 1] = 0xDEADBEEF;
    EXPECT_EQ(words[37 * 11 - 1], 0xDEADBEEFu);
    EXPECT_TRUE(DeleteObject(bitmap));
}

// Freed surfaces are handed out again: the memory must come back zeroed however it was left,
// and a write just past the last row must still fault.
TEST(DibSection, MemoryHandedOutAgainIsZeroedAndGuarded) {
    const BITMAPINFO info = describe_dib(1024, -1024);  // a whole number of pages
    const int count = 1024 * 1024;
    void* bits = nullptr;
    HBITMAP first = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(first, nullptr);
    std::memset(bits, 0xA5, size_t{count} * 4);
    const void* first_bits = bits;
    ASSERT_TRUE(DeleteObject(first));

    HBITMAP second = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(bits, first_bits) << "the freed memory was not handed out again";
    auto* words = static_cast<uint32_t*>(bits);
    for (int i = 0; i < count; ++i) ASSERT_EQ(words[i], 0u) << i;

    words[count - 1] = 1;  // the last word is the caller's
    const testsupport::ChildResult past = testsupport::run_in_child(
        [words, count] { static_cast<volatile uint32_t*>(words)[count] = 1; });
    EXPECT_FALSE(past.exited && past.exit_code == 0) << "a write past the last row did not fault";
    EXPECT_TRUE(DeleteObject(second));
}

// The process's mapped address space in bytes.
size_t mapped_bytes() {
    long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
    return static_cast<size_t>(pages) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Freed memory is kept only up to a bound: surfaces of many sizes, each freed at once, leave no
// more than a few full screens' worth mapped.
TEST(DibSection, FreedMemoryKeptIsBounded) {
    const size_t before = mapped_bytes();
    ASSERT_GT(before, 0u);
    for (int i = 0; i < 40; ++i) {
        const BITMAPINFO info =
            describe_dib(1024, -(1024 + i));  // 4 MiB and more, each its own size
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        std::memset(bits, 1, 1024u * 4u);
        ASSERT_TRUE(DeleteObject(bitmap));
    }
    const size_t kept = mapped_bytes() - before;
    EXPECT_LT(kept, size_t{64} << 20)
        << "40 freed surfaces of 4 MiB each left " << kept << " bytes mapped";
}

// Drawing at device row 0 lands in the first row of memory for a negative height and in the
// last one for a positive height.
TEST(DibSection, HeightSignChoosesRowOrder) {
    for (const int height : {-4, 4}) {
        const BITMAPINFO info = describe_dib(3, height);
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ stock = SelectObject(dc, bitmap);
        ASSERT_TRUE(BitBlt(dc, 0, 0, 3, 1, nullptr, 0, 0, WHITENESS));
        const auto* words = static_cast<const uint32_t*>(bits);
        const int white_row = height < 0 ? 0 : 3;
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(words[row * 3], row == white_row ? 0xFFFFFFFFu : 0u) << height << " " << row;
        }
        SelectObject(dc, stock);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

struct Refusal {
    const char* name;
    LONG width;
    LONG height;
    WORD bit_count;
    DWORD compression;
};

TEST(DibSection, RefusesWhatItCannotMake) {
    const Refusal refusals[] = {
        {"zero width", 0, -10, 32, BI_RGB},
        {"negative width", -5, -10, 32, BI_RGB},
        {"zero height", 10, 0, 32, BI_RGB},
        {"most negative height", 10, INT32_MIN, 32, BI_RGB},
        {"byte size overflowing 32 bits", 65536, -65536, 32, BI_RGB},
        {"absurd size", INT_MAX, INT_MIN + 1, 32, BI_RGB},
        {"just over 2 GiB", 32768, -16384, 32, BI_RGB},
        {"24 bits per pixel", 10, -10, 24, BI_RGB},
        {"bit fields", 10, -10, 32, BI_BITFIELDS},
    };
    for (const Refusal& r : refusals) {
        BITMAPINFO info = describe_dib(r.width, r.height);
        info.bmiHeader.biBitCount = r.bit_count;
        info.bmiHeader.biCompression = r.compression;
        void* bits = reinterpret_cast<void*>(1);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr)
            << r.name;
        EXPECT_EQ(bits, nullptr) << r.name;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << r.name;
    }
}

TEST(DibSection, RefusesMissingDescriptionAndForeignReference) {
    void* bits = nullptr;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    const BITMAPINFO info = describe_dib(4, -4);
    int not_a_dc = 0;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateDIBSection(reinterpret_cast<HDC>(&not_a_dc), &info, DIB_RGB_COLORS, &bits,
                               nullptr, 0),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// The largest legal size, with the address space held just above what the process uses: the
// system cannot give the memory, and the call says so instead of ending the process.
TEST(DibSection, RefusesMemoryTheSystemCannotGive) {
    const testsupport::ChildResult result = testsupport::run_in_child([] {
        long pages = 0;
        FILE* statm = std::fopen("/proc/self/statm", "r");
        if (statm == nullptr || std::fscanf(statm, "%ld", &pages) != 1) std::_Exit(3);
        std::fclose(statm);
        const rlim_t limit = static_cast<rlim_t>(pages) * 4096 + (rlim_t{256} << 20);
        const rlimit address_space = {limit, limit};
        if (setrlimit(RLIMIT_AS, &address_space) != 0) std::_Exit(4);
        const BITMAPINFO info = describe_dib(23170, -23170);  // just under 2 GiB
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap != nullptr || bits != nullptr) std::_Exit(5);
        if (GetLastError() != ERROR_NOT_ENOUGH_MEMORY) std::_Exit(6);
        std::_Exit(0);
    });
    EXPECT_TRUE(result.exited) << result.stderr_text;
    EXPECT_EQ(result.exit_code, 0) << result.stderr_text;
}

}  // namespace
