// Deleted device contexts and GDI objects: a stale handle is refused, and the handles of new
// objects do not take the value of a recently deleted one.
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "host/handle.h"
#include "tests/host/gdi/gdi_test_support.h"

namespace {

// One kind of handle: how to make one, how to delete it, and a probe that is true only when the
// handle is turned away.
struct HandleKind {
    const char* name;
    std::function<HANDLE()> create;
    std::function<BOOL(HANDLE)> destroy;
    // True when the live-object check turns the handle away.
    std::function<bool(HANDLE)> refused;
};

// A live object would be selected into the witness and return the one it replaced, so a refusal
// needs both a null from SelectObject and a failed DeleteObject.
bool object_refused(HDC witness, HANDLE handle) {
    return SelectObject(witness, static_cast<HGDIOBJ>(handle)) == nullptr &&
           !DeleteObject(static_cast<HGDIOBJ>(handle));
}

TEST(StaleHandle, DeletedHandlesAreRefusedAndNotHandedOutAgain) {
    gditest::Canvas witness(4, 4);
    const BITMAPINFO info = gditest::describe_dib(3, -3);
    const LOGBRUSH solid = {BS_SOLID, 0x00123456, 0};
    auto delete_object = [](HANDLE h) { return DeleteObject(static_cast<HGDIOBJ>(h)); };
    auto refused_object = [&](HANDLE h) { return object_refused(witness.dc(), h); };
    const HandleKind kinds[] = {
        {"device context", [] { return static_cast<HANDLE>(CreateCompatibleDC(nullptr)); },
         [](HANDLE h) { return DeleteDC(static_cast<HDC>(h)); },
         [](HANDLE h) {
             // A device context counts as refused when GetBkMode returns 0 for it and deleting it
             // a second time fails.
             const HDC dc = static_cast<HDC>(h);
             return GetBkMode(dc) == 0 && !DeleteDC(dc);
         }},
        {"bitmap",
         [&] {
             void* bits = nullptr;
             return static_cast<HANDLE>(
                 CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
         },
         delete_object, refused_object},
        {"pen", [] { return static_cast<HANDLE>(gditest::solid_pen(2, 0x00FF00)); }, delete_object,
         refused_object},
        {"brush", [&] { return static_cast<HANDLE>(CreateBrushIndirect(&solid)); }, delete_object,
         refused_object},
        {"region", [] { return static_cast<HANDLE>(CreateRectRgn(1, 1, 3, 3)); }, delete_object,
         refused_object},
    };
    for (const HandleKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::set<HANDLE> deleted;
        // Runs a quarter of host::kDeletedObjectsHeld rounds per kind; each new handle is checked
        // against the values deleted before it, of that kind only, then deleted and probed.
        for (size_t round = 0; round < host::kDeletedObjectsHeld / 4; ++round) {
            const HANDLE handle = kind.create();
            ASSERT_NE(handle, nullptr);
            ASSERT_EQ(deleted.count(handle), 0u) << "round " << round;
            ASSERT_TRUE(kind.destroy(handle));
            ASSERT_TRUE(kind.refused(handle)) << "round " << round;
            deleted.insert(handle);
        }
    }
}

// Threads making and deleting objects at once never get a handle value another thread has just
// seen deleted.
TEST(StaleHandle, ConcurrentDeletionsDoNotHandOutAStaleValue) {
    constexpr int kThreads = 2;
    // Each round deletes two handles in each thread, so both threads together delete at most
    // host::kDeletedObjectsHeld handles.
    constexpr size_t kRounds = host::kDeletedObjectsHeld / 2 / kThreads;
    std::vector<std::vector<HANDLE>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread writes only its own seen list, which was sized before any thread started;
        // every value is recorded before it is deleted.
        threads.emplace_back([t, &seen] {
            for (size_t round = 0; round < kRounds; ++round) {
                const HPEN pen = gditest::solid_pen(1 + t, 0x00102030);
                HDC dc = CreateCompatibleDC(nullptr);
                seen[t].push_back(pen);
                seen[t].push_back(dc);
                DeleteDC(dc);
                DeleteObject(pen);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // Every pen and dc value from every round of both threads must be distinct; a repeat would be
    // a value handed out again after its deletion.
    std::set<HANDLE> all;
    for (const std::vector<HANDLE>& handles : seen) {
        for (HANDLE h : handles) EXPECT_TRUE(all.insert(h).second) << h;
    }
    EXPECT_EQ(all.size(), kRounds * 2 * kThreads);
}

}  // namespace
