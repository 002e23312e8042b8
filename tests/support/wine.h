// Whether the Windows build of a test runs under Wine, for tests that Wine cannot pass: each
// says why beside its skip.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// Always false outside the Windows build.
bool running_under_wine();

}  // namespace testsupport

// Ends the test as skipped, with the reason, when it runs under Wine.
#define SKIP_UNDER_WINE(reason)                                            \
    do {                                                                   \
        if (::testsupport::running_under_wine()) GTEST_SKIP() << (reason); \
    } while (false)
