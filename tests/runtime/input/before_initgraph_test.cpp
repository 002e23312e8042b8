// The key readers and the waits called before initgraph: each ends the program with the fatal
// error that names it, as an image built before initgraph does.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "host/headless.h"
#include "runtime/graphics.h"
#include "tests/support/child_process.h"
#include "tests/support/wine.h"

namespace {

// 256 − 11 = 245, the low 8 bits of −11.
constexpr int kExitStatus = 245;  // ExitProcess(-11) seen through an 8-bit exit status

struct EarlyCall {
    const char* operation;
    std::function<void()> call;
};

TEST(BeforeInitgraph, ReadersAndWaitsEndTheProgramNamingThemselves) {
    SKIP_UNDER_WINE(
        "each refusal shows the fatal path's message box first, which is modal and "
        "waits for a user on Windows and Wine; our layer's box does not wait when "
        "nobody can answer");
    // waitms, waitfps and setrefreshmode each appear twice with different arguments. Zero, an int
    // and a double argument must all be refused the same way.
    const EarlyCall calls[] = {
        {"readkeycode", [] { readkeycode(); }},
        {"peekkey", [] { peekkey(); }},
        {"peekkeyfiltered", [] { peekkeyfiltered(3); }},
        {"waitkeyfiltered", [] { waitkeyfiltered(1); }},
        {"waitkey", [] { waitkey(); }},
        {"readkeyevent", [] { readkeyevent(); }},
        {"waitms", [] { waitms(5); }},
        {"waitms", [] { waitms(0); }},
        {"waitfps", [] { waitfps(60.0); }},
        {"waitfps", [] { waitfps(30); }},
        {"setrefreshmode", [] { setrefreshmode(1); }},
        {"setrefreshmode", [] { setrefreshmode(0); }},
    };
    for (const EarlyCall& c : calls) {
        SCOPED_TRACE(c.operation);
        // The fatal path ends the process, so each call runs in its own child process. The loop
        // can therefore continue and inspect the exit status and stderr.
        const testsupport::ChildResult result = testsupport::run_in_child([&] {
            headless::use();
            c.call();
            // This line is reached only if the call returned. The check below requires its text to
            // be absent.
            std::fputs("returned\n", stderr);
        });
        // exited is false when the child crashed or hung instead of ending through the fatal path.
        EXPECT_TRUE(result.exited) << "crashed or hung: " << result.stderr_text;
        EXPECT_EQ(result.exit_code, kExitStatus) << result.stderr_text;
        const std::string& text = result.stderr_text;
        EXPECT_NE(text.find("ERROR message"), std::string::npos) << text;
        // The message must name the exact operation and ask whether it was called before
        // initgraph.
        EXPECT_NE(
            text.find(std::string("At function '") + c.operation + "', called before 'initgraph'?"),
            std::string::npos)
            << text;
        EXPECT_EQ(text.find("returned"), std::string::npos) << text;
    }
}

}  // namespace
