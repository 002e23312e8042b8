// ExitProcess: the code reaches the parent, stdio is flushed, exit handlers and static
// destructors are skipped, other threads do not keep the process alive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/win32.h"
#include "tests/support/child_process.h"
#include "tests/support/sanitizers.h"

namespace {

// Writes straight to the descriptor and bypasses stdio's buffer. Its text therefore reaches the
// parent whenever the handler or destructor runs, whether or not stdio was flushed.
void say(const char* text) {
    write(STDERR_FILENO, text, std::strlen(text));
}

struct SaysWhenDestroyed {
    ~SaysWhenDestroyed() { say("destructor ran\n"); }
};

// Never returns, so the child can end only through ExitProcess and not by this thread finishing.
DWORD WINAPI spin(LPVOID) {
    for (;;) Sleep(1);
}

struct ExitCase {
    UINT code;
    int seen_by_parent;
};

TEST(ExitProcess, ParentSeesTheExitCode) {
    for (ExitCase c : {ExitCase{0, 0}, ExitCase{7, 7}, ExitCase{255, 255},
                       ExitCase{static_cast<UINT>(-11), 245}}) {
        SCOPED_TRACE(c.code);
        testsupport::ChildResult result = testsupport::run_in_child([&] { ExitProcess(c.code); });
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.exit_code, c.seen_by_parent);
    }
}

TEST(ExitProcess, FlushesStdioAndSkipsExitHandlersAndDestructors) {
    testsupport::ChildResult result = testsupport::run_in_child([] {
        // The buffer is static because setvbuf needs it to outlive every use of the stream. With a
        // full buffer of 256 bytes, the 21-byte line stays buffered until something flushes it.
        static char buffer[256];
        std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
        std::fputs("buffered before exit\n", stderr);
        std::atexit([] { say("exit handler ran\n"); });
        // A function-local static whose destructor would run only on a normal exit; the parent
        // must not see its text.
        static SaysWhenDestroyed destroyed_at_exit;
        ExitProcess(3);
    });
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_NE(result.stderr_text.find("buffered before exit"), std::string::npos);
    EXPECT_EQ(result.stderr_text.find("exit handler ran"), std::string::npos);
    EXPECT_EQ(result.stderr_text.find("destructor ran"), std::string::npos);
}

TEST(ExitProcess, EndsWhileOtherThreadsRun) {
    testsupport::ChildResult result = testsupport::run_in_child([] {
        // The handle is closed at once, but the thread keeps spinning, so the exit cannot rely on
        // it having ended.
        CloseHandle(CreateThread(nullptr, 0, spin, nullptr, 0, nullptr));
        ExitProcess(9);
    });
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 9);
}

// A thread stopped inside a stream (in a write to a full pipe, say) holds the stream's lock.
struct HeldStream {
    FILE* stream;
    HANDLE held;
};

DWORD WINAPI holdstream(LPVOID parameter) {
    auto* hold = static_cast<HeldStream*>(parameter);
    // The lock is taken and never released. The event tells the child's main thread that the
    // stream is held before it calls ExitProcess.
    flockfile(hold->stream);
    SetEvent(hold->held);
    for (;;) Sleep(1000);
}

TEST(ExitProcess, DoesNotWaitForAStreamAnotherThreadHolds) {
    if (testsupport::kThreadSanitizer)
        GTEST_SKIP() << "ThreadSanitizer's own exit step flushes the streams and waits for them";
    for (FILE* stream : {stdout, stderr}) {
        SCOPED_TRACE(stream == stdout ? "stdout" : "stderr");
        testsupport::ChildResult result = testsupport::run_in_child(
            [stream] {
                // Static, so the pointer handed to the thread stays valid for the rest of the
                // child's life.
                static HeldStream hold;
                hold = {stream, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
                CloseHandle(CreateThread(nullptr, 0, holdstream, &hold, 0, nullptr));
                WaitForSingleObject(hold.held, INFINITE);
                ExitProcess(4);
            },
            5000);
        EXPECT_TRUE(result.exited) << "the exit waited for the stream's lock";
        EXPECT_EQ(result.exit_code, 4);
    }
}

}  // namespace
