// The gate, the program thread, and the wrappers that the example's waits are renamed to.
#include "tests/examples/program_gate.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "host/headless.h"
#include "runtime/input/refresh_step.h"
#include "runtime/window/presentation.h"

// The example defines one of the two forms; the other stays null.
[[gnu::weak]] int zorexample_main();
[[gnu::weak]] int zorexample_main(int argc, char** argv);

namespace examples {
namespace {

struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    int reached = 0;
    int allowed = 0;
    bool open = false;
    bool finished = false;
    int result = 0;
    std::thread program;
};

Gate& gate() {
    static Gate g;
    return g;
}

bool windowclosed() {
    return zorcontext->window_closed.load() != 0;
}

bool runsfree() {
    std::lock_guard<std::mutex> hold(gate().lock);
    return gate().open;
}

// A key wait would block when `ready` finds no key: show what was drawn, as the wait's first
// pass would, and hold the program there until the script has given it something.
void untilkey(const std::function<bool()>& ready) {
    while (!runsfree() && !windowclosed() && !ready()) {
        refreshstep();
        passgate();
    }
}

}  // namespace

void passgate() {
    // A timer refresh that copied the page while the program drew on it may land after the
    // program's own presentation (the design allows it): once the UI thread is idle, present
    // again, so the window shows what the program drew.
    if (!windowclosed() && !runsfree()) {
        headless::wait_idle();
        presentframe();
    }
    Gate& g = gate();
    std::unique_lock<std::mutex> hold(g.lock);
    ++g.reached;
    g.changed.notify_all();
    g.changed.wait(hold, [&] { return g.open || g.allowed >= g.reached; });
}

bool awaitgate(int count, int timeout_ms) {
    Gate& g = gate();
    std::unique_lock<std::mutex> hold(g.lock);
    return g.changed.wait_for(hold, std::chrono::milliseconds(timeout_ms),
                              [&] { return g.finished || g.reached >= count; });
}

void opengate(int count) {
    std::lock_guard<std::mutex> hold(gate().lock);
    gate().allowed = count;
    gate().changed.notify_all();
}

void opengatefully() {
    std::lock_guard<std::mutex> hold(gate().lock);
    gate().open = true;
    gate().changed.notify_all();
}

int gatesreached() {
    std::lock_guard<std::mutex> hold(gate().lock);
    return gate().reached;
}

namespace {

// Calls the example's main in whichever form it has.
int runmain(std::vector<std::string> arguments) {
    int (*plain)() = zorexample_main;
    if (plain != nullptr) return plain();
    arguments.insert(arguments.begin(), "example");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return zorexample_main(int(arguments.size()), argv.data());
}

}  // namespace

void startprogram(const std::vector<std::string>& arguments) {
    gate().program = std::thread([arguments] {
        int result = runmain(arguments);
        std::lock_guard<std::mutex> hold(gate().lock);
        gate().result = result;
        gate().finished = true;
        gate().changed.notify_all();
    });
}

bool awaitprogram(int timeout_ms, int* result) {
    Gate& g = gate();
    {
        std::unique_lock<std::mutex> hold(g.lock);
        if (!g.changed.wait_for(hold, std::chrono::milliseconds(timeout_ms),
                                [&] { return g.finished; })) {
            return false;
        }
        *result = g.result;
    }
    g.program.join();
    return true;
}

}  // namespace examples

// The example's waits, renamed to these by compile definitions.
void zorexample_waitfps(double fps) {
    waitfps(fps);
    examples::passgate();
}

void zorexample_waitfps(int fps) {
    waitfps(fps);
    examples::passgate();
}

void zorexample_waitms(int ms) {
    waitms(ms);
    examples::passgate();
}

int zorexample_waitkey() {
    examples::untilkey([] { return peekkey() != 0; });
    return waitkey();
}

int zorexample_waitkeyfiltered(int filter) {
    examples::untilkey([&] { return (filter ? peekkeyfiltered(filter) : peekkey()) != 0; });
    return waitkeyfiltered(filter);
}

KeyEvent zorexample_readkeyevent() {
    examples::untilkey([] { return peekkeyfiltered(3) != 0; });
    return readkeyevent();
}
