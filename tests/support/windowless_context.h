// A graph context prepared directly, without a window, for tests, benchmarks and the fuzz target:
// the context zeroed, a reference device context, then page 0 as active page, current target and
// visual page, as the set-up makes them. Header only, so that targets without the test library
// can use it.
#pragma once

#include <cstring>

#include "host/headless.h"
#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"

namespace testsupport {

// Returns the reference device context (null when none could be made).
inline HDC preparewindowlesscontext(int width, int height) {
    headless::use();
    std::memset(static_cast<void*>(zorcontext), 0, sizeof(GraphContext));
    HDC reference = CreateCompatibleDC(nullptr);
    zorcontext->active_dc = reference;
    zorcontext->width = width;
    zorcontext->height = height;
    setdrawpage(0);
    setdrawtarget(nullptr);
    setshowpage(0);
    return reference;
}

}  // namespace testsupport
