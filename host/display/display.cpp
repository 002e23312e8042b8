// The table of back ends and the choice of the process's display.
#include "host/display/display.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "host/display/headless/headless_display.h"
#include "host/display/scaled_display.h"
#include "host/display/sdl/sdl_display.h"

namespace host {
namespace {

// Entries are added here as back ends are built; the SDL one goes first.
const DisplayEntry kEntries[] = {
#ifdef ZOR_WITH_SDL
    {"sdl", create_sdl_display},
#endif
    {"headless", create_headless_display},
};

// Linear search by exact, case-sensitive name in table order; returns nullptr when nothing
// matches.
const DisplayEntry* find_entry(const char* name) {
    for (const DisplayEntry& entry : kEntries) {
        if (std::strcmp(entry.name, name) == 0) return &entry;
    }
    return nullptr;
}

// Lists every entry's name in table order, comma-separated, so the message shows the valid
// choices, then ends the process with status 1.
[[noreturn]] void refuse_unknown(const char* name) {
    std::string names;
    for (const DisplayEntry& entry : kEntries)
        names += std::string(names.empty() ? "" : ", ") + entry.name;
    std::fprintf(stderr,
                 "ZOR: ZOR_DISPLAY=%s names no display back end; set it to one of %s, or unset "
                 "it for the default.\n",
                 name, names.c_str());
    std::exit(1);
}

// Once `display` is set it is read without the lock. The mutex serialises creating and replacing
// displays, and `kept` owns every one of them.
struct Current {
    std::mutex mutex;
    std::atomic<ScaledDisplay*> display{nullptr};
    // Every display ever made stays alive until the process ends.
    std::vector<std::unique_ptr<ScaledDisplay>> kept;
};

Current& current() {
    // Allocated and never deleted, so the instance and every display it keeps are never destroyed,
    // not even during static destruction at exit.
    static Current* instance = new Current;
    return *instance;
}

}  // namespace

std::span<const DisplayEntry> display_entries() {
    return kEntries;
}

const char* default_display_name() {
    return ZOR_DISPLAY_DEFAULT;
}

std::unique_ptr<Display> create_display(const char* requested) {
    // A null or empty request falls back to the build's default name.
    if (requested == nullptr || *requested == '\0') requested = default_display_name();
    const DisplayEntry* entry = find_entry(requested);
    // An unknown name ends the process, so `entry` is never null past this line.
    if (entry == nullptr) refuse_unknown(requested);
    return entry->create();
}

namespace {

ScaledDisplay& scaled_display() {
    Current& c = current();
    // Fast path: this acquire load pairs with the release stores below and in install_display, so
    // a display seen here is fully built.
    if (ScaledDisplay* ready = c.display.load(std::memory_order_acquire)) return *ready;
    std::lock_guard lock(c.mutex);
    // Checked again under the lock: a thread that lost the race to create finds the pointer set
    // and makes nothing.
    if (c.display.load(std::memory_order_relaxed) == nullptr) {
        c.kept.push_back(
            std::make_unique<ScaledDisplay>(create_display(std::getenv("ZOR_DISPLAY"))));
        c.display.store(c.kept.back().get(), std::memory_order_release);
    }
    return *c.display.load(std::memory_order_relaxed);
}

}  // namespace

// This accessor and the three after it make the display on first call if none exists yet.
Display& display() {
    return scaled_display();
}

Display& display_back_end() {
    return scaled_display().back_end();
}

int display_scale() {
    return scaled_display().factor();
}

InputSink& display_input() {
    return scaled_display().native_input();
}

void forget_display_scale() {
    scaled_display().forget_factor();
}

// Earlier displays stay in `kept`, so references handed out before the replacement remain valid.
void install_display(std::unique_ptr<Display> replacement) {
    Current& c = current();
    std::lock_guard lock(c.mutex);
    c.kept.push_back(std::make_unique<ScaledDisplay>(std::move(replacement)));
    c.display.store(c.kept.back().get(), std::memory_order_release);
}

}  // namespace host
