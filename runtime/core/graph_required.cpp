// The fatal error of an operation called before initgraph.
#include "runtime/core/graph_required.h"

#include "runtime/core/graph_context.h"

namespace {

constexpr UINT kFatalExitCode = static_cast<UINT>(-11);

}  // namespace

void requiregraph(const wchar_t* operation) {
    // The UI thread publishes the window and the queues with this release store.
    if (zorcontext->window_ready.load(std::memory_order_acquire) != 0) return;
    wchar_t text[192];
    wsprintfW(text, L"Fatal error: no graph window. At function '%s', called before 'initgraph'?",
              operation);
    MessageBoxW(nullptr, text, L"ERROR message", MB_ICONERROR);
    ExitProcess(kFatalExitCode);
}
