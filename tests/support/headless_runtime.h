// A start-up fixture for runtime tests: the headless display, and shortcuts to what a user
// would see of the graph window.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "host/headless.h"
#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"

namespace testsupport {

class HeadlessRuntime : public ::testing::Test {
protected:
    void SetUp() override { headless::use(); }

    static GraphContext& context() { return *zorcontext; }
    static HWND window() { return zorcontext->hwnd; }
    static headless::WindowState windowstate() { return headless::state(zorcontext->hwnd); }
    static int clientwidth(const headless::WindowState& s) { return s.client.right - s.client.left; }
    static int clientheight(const headless::WindowState& s) {
        return s.client.bottom - s.client.top;
    }
};

// Polls condition until it holds or timeout_ms passes; true when it held.
bool eventually(const std::function<bool()>& condition, int timeout_ms = 3000);

}  // namespace testsupport
