// Shared by the control tests: a prepared runtime context without a window, and a control
// that records every handler call it receives.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "runtime/controls/control_base.h"
#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "runtime/input/event_queue.h"

namespace controltest {

// The calls seen by all probes of one test, in order, as "name.handler args".
struct Recorder {
    // Every probe in a test appends to this one log, so entries keep the global call order.
    std::vector<std::string> log;
    // Keyed by address. Entries are never erased, and a later control at the same address
    // overwrites the name.
    std::map<const zor::zorControlBase*, std::string> names;

    // A control still under construction has no name yet.
    std::string nameOf(const zor::zorControlBase* control) const {
        auto found = names.find(control);
        // Unknown controls print as "?", as seen in "root.attached ?" during construction.
        return found == names.end() ? "?" : found->second;
    }
    void add(const std::string& entry) { log.push_back(entry); }
};

inline std::string hex(int32_t value) {
    char text[16];
    // The value is printed as unsigned hex, so hex(17) gives "0x11" and a negative value shows its
    // two's-complement bits.
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
    return text;
}

class Probe : public zor::zorControlBase {
  public:
    // The base constructor runs first and may notify the parent before the name is registered on
    // the next line.
    Probe(Recorder& recorder, std::string name, zor::zorControlBase* parentControl = nullptr)
        : zorControlBase(parentControl), recorder(recorder), name(std::move(name)) {
        recorder.names[this] = this->name;
    }

    int32_t handleMouse(int32_t px, int32_t py, int32_t flags) override {
        recorder.add(name + ".mouse " + std::to_string(px) + " " + std::to_string(py) + " " +
                     hex(flags));
        // Records the draw target in effect during the handler, so tests can check that dispatch
        // switched to this control's canvas.
        handlerTarget = getdrawtarget();
        return mouseResult;
    }
    int32_t handleKeyPress(int32_t key, int32_t flags) override {
        recorder.add(name + ".keypress " + std::to_string(key) + " " + std::to_string(flags));
        handlerTarget = getdrawtarget();
        return keyPressResult;
    }
    int32_t handleKeyRelease(int32_t key, int32_t flags) override {
        recorder.add(name + ".keyrelease " + std::to_string(key) + " " + std::to_string(flags));
        return 1;  // ignored by the dispatch
    }
    int32_t handleCharInput(int32_t key, int32_t flags) override {
        recorder.add(name + ".char " + std::to_string(key) + " " + std::to_string(flags));
        return 1;  // ignored by the dispatch
    }
    int32_t handleUpdate() override {
        recorder.add(name + ".update");
        handlerTarget = getdrawtarget();
        // Lets a test inject behaviour into the update pass after the call is logged.
        if (onUpdate) onUpdate();
        return 0;
    }
    int32_t handleFocusRequest() override {
        recorder.add(name + ".focusrequest");
        return focusResult;
    }
    void handleFocusLoss() override { recorder.add(name + ".focusloss"); }
    void handleDraw(IMAGE* target) override {
        recorder.add(name + ".draw");
        drawnOn = target;
        handlerTarget = getdrawtarget();
        // Lets a test draw or check state during the draw call, after drawnOn is recorded.
        if (onDraw) onDraw(target);
    }
    void handleChildAttached(zorControlBase* child) override {
        recorder.add(name + ".attached " + recorder.nameOf(child));
    }
    void handleChildDetached(zorControlBase* child) override {
        recorder.add(name + ".detached " + recorder.nameOf(child));
    }

    Recorder& recorder;
    std::string name;
    // The results start at 0, meaning the event is not consumed and focus is not refused; a
    // focusResult of 1 makes the probe refuse focus.
    int32_t mouseResult = 0;
    int32_t keyPressResult = 0;
    int32_t focusResult = 0;
    std::function<void(IMAGE*)> onDraw;
    std::function<void()> onUpdate;
    IMAGE* drawnOn = nullptr;
    IMAGE* handlerTarget = nullptr;
};

using QueuePtr = std::unique_ptr<EventQueue>;

// The runtime context as initialisation leaves it, minus the window: page 0 of 640 x 480
// active, shown and current target, two empty queues, and a recording root control.
class ControlTest : public ::testing::Test {
  protected:
    // Destroys and re-creates the global context in place, so no state from an earlier test
    // survives.
    void SetUp() override {
        zorcontext->~GraphContext();
        new (zorcontext) GraphContext{};
        // CreateCompatibleDC(nullptr) gives a memory DC compatible with the screen, and it becomes
        // the active DC, so no window is needed.
        referenceDc = CreateCompatibleDC(nullptr);
        zorcontext->active_dc = referenceDc;
        zorcontext->width = 640;
        zorcontext->height = 480;
        // Width and height are set before the page calls, so page 0 is 640 x 480. A null target
        // selects the current page, which later tests compare against after handlers return.
        setdrawpage(0);
        setdrawtarget(nullptr);
        setshowpage(0);
        keyQueue.reset(new EventQueue);
        mouseQueue.reset(new EventQueue);
        zorcontext->key_queue = keyQueue.get();
        zorcontext->mouse_queue = mouseQueue.get();
        // Built last, when the context is ready. As the first control it becomes root_control.
        root = std::make_unique<Probe>(recorder, "root");
    }

    void TearDown() override {
        // The root goes first, while the pages and the DC it may rely on still exist.
        root.reset();
        zorcontext->key_queue = nullptr;
        zorcontext->mouse_queue = nullptr;
        // Each slot is nulled after freeing, so the next SetUp's destructor call never sees a
        // freed image.
        for (PIMAGE& page : zorcontext->pages) {
            freeimage(page);
            page = nullptr;
        }
        DeleteDC(referenceDc);
    }

    PIMAGE page() const { return zorcontext->pages[0]; }
    std::vector<std::string>& log() { return recorder.log; }

    Recorder recorder;
    std::unique_ptr<Probe> root;
    QueuePtr keyQueue;
    QueuePtr mouseQueue;
    HDC referenceDc = nullptr;
};

// The children of a control bottom to top, by name.
inline std::vector<std::string> stacking(const Recorder& recorder,
                                         const zor::zorControlBase& control) {
    std::vector<std::string> names;
    // A control that never had children has no array and yields an empty list.
    if (!control.childArray) return names;
    for (uint32_t slot = 0; slot < control.childArray->count; ++slot) {
        names.push_back(recorder.nameOf(control.childArray->items[slot]));
    }
    return names;
}

}  // namespace controltest
