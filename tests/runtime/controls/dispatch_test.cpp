// Queued keyboard and mouse entries reaching the controls: once each, along the focus path
// for keys, to the topmost control under the pointer for the mouse.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "runtime/controls/dispatch.h"
#include "runtime/window/frame_step.h"
#include "tests/runtime/controls/control_fixture.h"

namespace {

using controltest::ControlTest;
using controltest::Probe;
using controltest::stacking;
using zor::zorControlBase;

QueuedMessage entry(uint32_t message, uint32_t wparam, int32_t lparam) {
    // The entry has no window and a dispatched mark of 0, so the dispatcher will accept it.
    return QueuedMessage{nullptr, message, wparam, lparam, 0, 0, 0};
}

QueuedMessage mouseAt(uint32_t message, int x, int y) {
    // MAKELPARAM packs x into the low 16 bits and y into the high 16 bits; negative values survive
    // as signed halves.
    return entry(message, 0, static_cast<int32_t>(MAKELPARAM(x, y)));
}

class Dispatch : public ControlTest {
  protected:
    // As the logs show, a flush sends unmarked key entries first, then mouse entries, then one
    // update to the root.
    void flush() { flushcontrolevents(); }
    void dispatchMouse(uint32_t message, int x, int y) {
        QueuedMessage e = mouseAt(message, x, y);
        dispatchtocontrols(&e);
    }
    // A child of the root covering (x, y, width, height).
    std::unique_ptr<Probe> child(const char* name, int x, int y, int width, int height,
                                 zorControlBase* parentControl = nullptr) {
        auto probe = std::make_unique<Probe>(recorder, name, parentControl);
        probe->x = x;
        probe->y = y;
        probe->width = width;
        probe->height = height;
        return probe;
    }
    std::vector<uint32_t> marks(EventQueue& queue) {
        std::vector<uint32_t> seen;
        // Collects each entry's dispatched mark, in queue order.
        queue.forEach([&](QueuedMessage* m) { seen.push_back(m->dispatched); });
        return seen;
    }
};

TEST_F(Dispatch, EachEntryReachesTheControlsOnceAcrossFlushes) {
    keyQueue->push(entry(WM_KEYDOWN, 65, 0));
    mouseQueue->push(mouseAt(WM_MOUSEMOVE, 3, 4));
    flush();
    // Only this new entry reaches the controls on the second flush, because the first flush marked
    // the earlier ones.
    keyQueue->push(entry(WM_CHAR, 97, 0));
    flush();
    EXPECT_EQ(log(), (std::vector<std::string>{"root.keypress 65 0", "root.mouse 3 4 0x40",
                                               "root.update", "root.char 97 0", "root.update"}));
    EXPECT_EQ(marks(*keyQueue), (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(marks(*mouseQueue), std::vector<uint32_t>{1});
}

TEST_F(Dispatch, KeyEntriesGoToTheMatchingHandler) {
    for (auto [message, expected] :
         {std::pair{WM_KEYDOWN, "root.keypress 13 0"}, std::pair{WM_KEYUP, "root.keyrelease 13 0"},
          std::pair{WM_CHAR, "root.char 13 0"}}) {
        log().clear();
        // The non-zero lparam does not reach the handler, which the expected logs show receiving
        // flags 0.
        QueuedMessage e = entry(message, 13, 0x1c0001);
        dispatchtocontrols(&e);
        EXPECT_EQ(log(), std::vector<std::string>{expected});
        EXPECT_EQ(e.dispatched, 1u);
    }
}

TEST_F(Dispatch, MouseMessagesMapToFlagWords) {
    struct Case {
        uint32_t message;
        const char* expected;
    };
    for (Case c :
         {Case{WM_LBUTTONDOWN, "root.mouse 7 9 0x11"}, Case{WM_LBUTTONUP, "root.mouse 7 9 0x21"},
          Case{WM_RBUTTONDOWN, "root.mouse 7 9 0x12"}, Case{WM_RBUTTONUP, "root.mouse 7 9 0x22"},
          Case{WM_MOUSEMOVE, "root.mouse 7 9 0x40"}}) {
        log().clear();
        QueuedMessage e = mouseAt(c.message, 7, 9);
        dispatchtocontrols(&e);
        EXPECT_EQ(log(), std::vector<std::string>{c.expected});
    }
}

TEST_F(Dispatch, OtherKindsAreMarkedButReachNoControl) {
    for (uint32_t message :
         std::initializer_list<uint32_t>{WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN,
                                         WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_MOUSEWHEEL, 0x0400u}) {
        // Every entry of these kinds is still marked, so a later flush will not offer it again,
        // yet only the root's update is logged.
        mouseQueue->push(mouseAt(message, 1, 1));
    }
    flush();
    EXPECT_EQ(log(), std::vector<std::string>{"root.update"});
    EXPECT_EQ(marks(*mouseQueue), std::vector<uint32_t>(7, 1));
}

TEST_F(Dispatch, AMarkedEntryIsPassedOver) {
    QueuedMessage e = entry(WM_KEYDOWN, 65, 0);
    e.dispatched = 1;
    // An entry already marked is dropped without calling any handler.
    dispatchtocontrols(&e);
    EXPECT_TRUE(log().empty());
}

TEST_F(Dispatch, MoveFlagsAreReadWhenTheEntryIsDispatched) {
    struct Case {
        int32_t left, right;
        const char* expected;
    };
    for (Case c : {Case{0, 0, "root.mouse 1 2 0x40"}, Case{1, 0, "root.mouse 1 2 0x41"},
                   Case{0, 1, "root.mouse 1 2 0x42"}, Case{1, 1, "root.mouse 1 2 0x43"}}) {
        log().clear();
        // The left button is held when the move is queued, then key_state is overwritten. The
        // flags follow the later state: 0x40 plus 1 for left and 2 for right.
        zorcontext->key_state[VK_LBUTTON] = 1;  // held when the move was queued
        mouseQueue->push(mouseAt(WM_MOUSEMOVE, 1, 2));
        zorcontext->key_state[VK_LBUTTON] = c.left;
        zorcontext->key_state[VK_RBUTTON] = c.right;
        // forEach also visits entries from earlier iterations, but those are marked, so only the
        // new move is logged.
        mouseQueue->forEach(dispatchtocontrols);
        EXPECT_EQ(log(), std::vector<std::string>{c.expected});
    }
}

TEST_F(Dispatch, PointerCoordinatesAreSignedSixteenBitHalves) {
    // -5 and -300 fit in a signed 16-bit half and come back negative.
    QueuedMessage e = mouseAt(WM_MOUSEMOVE, -5, -300);
    dispatchtocontrols(&e);
    EXPECT_EQ(log(), std::vector<std::string>{"root.mouse -5 -300 0x40"});
}

TEST_F(Dispatch, TheTopmostChildUnderThePointerTakesTheEventAlone) {
    auto lower = child("lower", 0, 0, 50, 50);
    auto upper = child("upper", 20, 20, 50, 50);
    log().clear();
    // Upper was created later and stacks above lower, so it alone gets (30,30), shifted by its
    // position to (10,10).
    dispatchMouse(WM_MOUSEMOVE, 30, 30);  // over both
    dispatchMouse(WM_MOUSEMOVE, 10, 10);  // over lower only
    // Upper spans 20..69, so 70 falls outside; lower ends at 49, so only the root sees this move.
    dispatchMouse(WM_MOUSEMOVE, 70, 70);  // just outside upper
    EXPECT_EQ(log(), (std::vector<std::string>{"root.mouse 30 30 0x40", "upper.mouse 10 10 0x40",
                                               "root.mouse 10 10 0x40", "lower.mouse 10 10 0x40",
                                               "root.mouse 70 70 0x40"}));
}

TEST_F(Dispatch, AHigherLayerWinsOverALaterChild) {
    auto high = child("high", 0, 0, 50, 50);
    auto later = child("later", 0, 0, 50, 50);
    high->zLayer = 1;
    // Changing zLayer alone does not reorder the children; the explicit sort moves high above
    // later.
    root->sortChildren();
    log().clear();
    dispatchMouse(WM_MOUSEMOVE, 5, 5);
    EXPECT_EQ(log(), (std::vector<std::string>{"root.mouse 5 5 0x40", "high.mouse 5 5 0x40"}));
}

TEST_F(Dispatch, HiddenOrDisabledChildrenAreNotHit) {
    auto lower = child("lower", 0, 0, 50, 50);
    auto upper = child("upper", 0, 0, 50, 50);
    for (auto [visible, enabled] : {std::pair{0, 1}, std::pair{1, 0}}) {
        upper->visible = visible;
        upper->enabled = enabled;
        log().clear();
        dispatchMouse(WM_MOUSEMOVE, 5, 5);
        // With upper hidden or disabled, the pointer falls through to lower below it.
        EXPECT_EQ(log(), (std::vector<std::string>{"root.mouse 5 5 0x40", "lower.mouse 5 5 0x40"}));
    }
}

TEST_F(Dispatch, TheMaskDecidesTheHitOfABlendedChild) {
    auto lower = child("lower", 0, 0, 50, 50);
    auto upper = child("upper", 10, 10, 4, 4);
    upper->mask->createimage(4, 4);
    // Row 1 of a 4-wide mask starts at index 4, so index 6 is (2,1). The pointer (12,11) minus the
    // position (10,10) lands on it.
    upper->mask->pixels[1 * 4 + 2] = 0x000000FF;  // mask pixel (2, 1)
    struct Case {
        int32_t blendMode, directDraw;
        int px, py;
        const char* receiver;
    };
    const Case cases[] = {
        {0, 0, 10, 10, "upper"},  // blitted: the rectangle alone decides
        {1, 0, 12, 11, "upper"},  // on the mask's one set pixel
        {1, 0, 10, 10, "lower"},  // mask 0 lets the pointer through
        {2, 0, 10, 10, "lower"},  // any non-zero blend mode tests the mask
        {1, 1, 10, 10, "upper"},  // direct drawing skips the mask test
    };
    for (const Case& c : cases) {
        upper->blendMode = c.blendMode;
        upper->directDraw = c.directDraw;
        log().clear();
        dispatchMouse(WM_MOUSEMOVE, c.px, c.py);
        // Expects exactly the root's entry and one receiver; the name is the text before the first
        // dot.
        ASSERT_EQ(log().size(), 2u);
        EXPECT_EQ(log()[1].substr(0, log()[1].find('.')), c.receiver)
            << "blend " << c.blendMode << " direct " << c.directDraw << " at " << c.px << ","
            << c.py;
    }
}

TEST_F(Dispatch, AnAllZeroMaskIsNeverHit) {
    auto lower = child("lower", 0, 0, 50, 50);
    auto upper = child("upper", 0, 0, 50, 50);
    upper->mask->createimage(50, 50);
    // Cleared to all zeros with blending on, upper lets the pointer through at its corner, centre
    // and far edge.
    upper->clearMask();
    upper->blendMode = 1;
    for (int at : {0, 25, 49}) {
        log().clear();
        dispatchMouse(WM_MOUSEMOVE, at, at);
        EXPECT_EQ(log().back(),
                  "lower.mouse " + std::to_string(at) + " " + std::to_string(at) + " 0x40");
    }
}

TEST_F(Dispatch, ACapturingChildTakesEveryEventAndEndsTheLevel) {
    auto capturer = child("capturer", 100, 100, 10, 10);
    auto above = child("above", 0, 0, 50, 50);
    capturer->capturesMouse = 1;
    capturer->visible = 0;
    capturer->enabled = 0;
    log().clear();
    // The capturer gets the press although it is hidden, disabled and not under the pointer. Its
    // coordinates are relative, so 5 - 100 = -95. "above" never sees it.
    dispatchMouse(WM_LBUTTONDOWN, 5, 5);  // over "above", far from the capturer
    dispatchMouse(WM_LBUTTONDOWN, 105, 105);
    EXPECT_EQ(log(),
              (std::vector<std::string>{"root.mouse 5 5 0x11", "capturer.mouse -95 -95 0x11",
                                        "root.mouse 105 105 0x11", "capturer.mouse 5 5 0x11"}));
    // No focus request is logged for the capturer, and the focus stays empty.
    EXPECT_EQ(zorcontext->focused_control, nullptr);
}

TEST_F(Dispatch, AConsumingHandlerKeepsTheEventFromTheChildren) {
    auto button = child("button", 0, 0, 50, 50);
    // The root reports the press as consumed, so no child is visited.
    root->mouseResult = 1;
    log().clear();
    dispatchMouse(WM_LBUTTONDOWN, 5, 5);
    EXPECT_EQ(log(), std::vector<std::string>{"root.mouse 5 5 0x11"});
}

TEST_F(Dispatch, AGrandchildSeesThePointerMinusBothPositions) {
    auto panel = child("panel", 100, 50, 200, 200);
    auto button = child("button", 10, 20, 30, 30, panel.get());
    log().clear();
    // 115 - 100 = 15 and 75 - 50 = 25 for panel; subtracting button's (10,20) then gives (5,5).
    dispatchMouse(WM_MOUSEMOVE, 115, 75);
    EXPECT_EQ(log(), (std::vector<std::string>{"root.mouse 115 75 0x40", "panel.mouse 15 25 0x40",
                                               "button.mouse 5 5 0x40"}));
}

TEST_F(Dispatch, HandlersDrawOnTheirCanvasAndTheTargetIsRestored) {
    auto button = child("button", 0, 0, 50, 50);
    PIMAGE own = newimage(4, 4);
    setdrawtarget(own);
    dispatchMouse(WM_MOUSEMOVE, 5, 5);
    QueuedMessage key = entry(WM_KEYDOWN, 65, 0);
    // Button is not focused, so this key reaches only the root; button's handlerTarget still comes
    // from the mouse dispatch.
    dispatchtocontrols(&key);
    EXPECT_EQ(button->handlerTarget, button->canvas);
    EXPECT_EQ(root->handlerTarget, root->canvas);
    // The target set before dispatch is back in place afterwards.
    EXPECT_EQ(getdrawtarget(), own);
    setdrawtarget(nullptr);
    freeimage(own);
}

class ThrowingProbe : public Probe {
  public:
    using Probe::Probe;
    int32_t handleMouse(int32_t, int32_t, int32_t) override { throw std::runtime_error("boom"); }
};

TEST_F(Dispatch, AThrowingHandlerRestoresTheTargetAndLeavesTheRestForTheNextFlush) {
    ThrowingProbe thrower(recorder, "thrower");
    thrower.width = 50;
    thrower.height = 50;
    mouseQueue->push(mouseAt(WM_MOUSEMOVE, 5, 5));
    mouseQueue->push(mouseAt(WM_MOUSEMOVE, 6, 6));
    log().clear();
    // The thrower is on top at (5,5), so its handler throws during the first entry.
    EXPECT_THROW(flush(), std::runtime_error);
    EXPECT_EQ(getdrawtarget(), nullptr);
    // The first entry was marked before its handler threw; the second was never reached and stays
    // unmarked.
    EXPECT_EQ(marks(*mouseQueue), (std::vector<uint32_t>{1, 0}));
    // Hiding the thrower lets the next flush deliver the remaining entry to the root alone.
    thrower.visible = 0;
    flush();
    EXPECT_EQ(marks(*mouseQueue), (std::vector<uint32_t>{1, 1}));
}

// ---- focus ----

TEST_F(Dispatch, APressThatIsAcceptedMovesTheFocusAndRaisesTheChild) {
    auto a = child("A", 0, 0, 100, 50);  // sticks out to the right of B
    auto b = child("B", 0, 0, 50, 50);
    auto c = child("C", 200, 0, 50, 50);
    log().clear();
    // Nothing was focused, so C's request is followed by no focus loss, and then by C's own mouse
    // call.
    dispatchMouse(WM_LBUTTONDOWN, 210, 10);
    EXPECT_EQ(log(), (std::vector<std::string>{"root.mouse 210 10 0x11", "C.focusrequest",
                                               "C.mouse 10 10 0x11"}));
    EXPECT_EQ(c->focused, 1);
    EXPECT_EQ(zorcontext->focused_control, c.get());
    dispatchMouse(WM_MOUSEMOVE, 10, 10);
    // C was raised, but it does not overlap B, which still tops A at (10,10).
    EXPECT_EQ(log().back(), "B.mouse 10 10 0x40");

    log().clear();
    // At x = 70 only A is under the pointer, because B ends at 49. A asks for focus, C loses it,
    // and A is raised above B and C.
    dispatchMouse(WM_LBUTTONDOWN, 70, 10);
    EXPECT_EQ(log(), (std::vector<std::string>{"root.mouse 70 10 0x11", "A.focusrequest",
                                               "C.focusloss", "A.mouse 70 10 0x11"}));
    EXPECT_EQ(stacking(recorder, *root), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(zorcontext->focused_control, a.get());
    EXPECT_EQ(c->focused, 0);
    dispatchMouse(WM_MOUSEMOVE, 10, 10);
    // A now stacks above B, so it takes the move at (10,10).
    EXPECT_EQ(log().back(), "A.mouse 10 10 0x40");
}

TEST_F(Dispatch, AFocusedChildReceivesKeysAfterTheRoot) {
    auto a = child("A", 0, 0, 50, 50);
    auto b = child("B", 100, 0, 50, 50);
    // The press on A gives it the focus, so A is on the key path while B is not.
    dispatchMouse(WM_LBUTTONDOWN, 5, 5);
    log().clear();
    keyQueue->push(entry(WM_KEYDOWN, 65, 0));
    keyQueue->push(entry(WM_CHAR, 97, 0));
    keyQueue->push(entry(WM_KEYUP, 65, 0));
    keyQueue->forEach(dispatchtocontrols);
    EXPECT_EQ(log(), (std::vector<std::string>{"root.keypress 65 0", "A.keypress 65 0",
                                               "root.char 97 0", "A.char 97 0",
                                               "root.keyrelease 65 0", "A.keyrelease 65 0"}));
}

TEST_F(Dispatch, AConsumedKeyPressStopsButReleasesAndCharactersGoOn) {
    auto a = child("A", 0, 0, 50, 50);
    a->focused = 1;
    // The root consumes the key press, so A never sees it. Releases and characters ignore the
    // result and still reach A.
    root->keyPressResult = 1;
    for (uint32_t message : {WM_KEYDOWN, WM_KEYUP, WM_CHAR}) {
        keyQueue->push(entry(message, 65, 0));
    }
    log().clear();
    keyQueue->forEach(dispatchtocontrols);
    EXPECT_EQ(log(),
              (std::vector<std::string>{"root.keypress 65 0", "root.keyrelease 65 0",
                                        "A.keyrelease 65 0", "root.char 65 0", "A.char 65 0"}));
}

TEST_F(Dispatch, KeysVisitEveryFocusedVisibleEnabledChildInDescendingAddressOrder) {
    std::vector<std::unique_ptr<Probe>> children;
    for (const char* name : {"p", "q", "r", "s"}) children.push_back(child(name, 0, 0, 1, 1));
    for (auto& c : children) c->focused = 1;
    // q is hidden and r disabled, so only p and s remain eligible.
    children[1]->visible = 0;
    children[2]->enabled = 0;
    std::vector<Probe*> receivers = {children[0].get(), children[3].get()};
    // The receivers are visited in descending address order, so the expected order is computed
    // from the actual pointers.
    std::sort(receivers.begin(), receivers.end(), std::greater<>());
    log().clear();
    root->dispatchKeyPress(32, 0);
    std::vector<std::string> expected = {"root.keypress 32 0"};
    for (Probe* p : receivers) expected.push_back(p->name + ".keypress 32 0");
    EXPECT_EQ(log(), expected);
}

TEST_F(Dispatch, ARefusingChildStillGetsTheEventAndTheFocusStays) {
    auto a = child("A", 0, 0, 50, 50);
    auto b = child("B", 100, 0, 50, 50);
    dispatchMouse(WM_LBUTTONDOWN, 5, 5);
    // B now refuses focus requests.
    b->focusResult = 1;
    log().clear();
    dispatchMouse(WM_LBUTTONDOWN, 105, 5);
    // A refused focus still delivers the press, and A keeps the focus with no loss logged.
    EXPECT_EQ(log(), (std::vector<std::string>{"root.mouse 105 5 0x11", "B.focusrequest",
                                               "B.mouse 5 5 0x11"}));
    EXPECT_EQ(zorcontext->focused_control, a.get());
    EXPECT_EQ(a->focused, 1);
    EXPECT_EQ(b->focused, 0);
}

TEST_F(Dispatch, OnlyPressesAskForFocus) {
    auto a = child("A", 0, 0, 50, 50);
    for (uint32_t message : {WM_LBUTTONUP, WM_RBUTTONUP, WM_MOUSEMOVE}) {
        // Releases and moves never ask for focus.
        dispatchMouse(message, 5, 5);
    }
    EXPECT_EQ(std::count(log().begin(), log().end(), "A.focusrequest"), 0);
    EXPECT_EQ(zorcontext->focused_control, nullptr);
    // A right press asks for focus just as a left one does.
    dispatchMouse(WM_RBUTTONDOWN, 5, 5);
    EXPECT_EQ(zorcontext->focused_control, a.get());
}

TEST_F(Dispatch, FocusLossWalksTheOldPathUpToTheRoot) {
    auto a = child("A", 0, 0, 100, 100);
    auto a1 = child("A1", 10, 10, 20, 20, a.get());
    auto b = child("B", 200, 0, 50, 50);
    // (15,15) hits A1 inside A. Focusing A1 also marks A focused, as asserted.
    dispatchMouse(WM_LBUTTONDOWN, 15, 15);
    ASSERT_EQ(zorcontext->focused_control, a1.get());
    ASSERT_EQ(a->focused, 1);
    log().clear();
    dispatchMouse(WM_LBUTTONDOWN, 205, 5);
    // The losses run from the old focused control upward, A1 then A, before B gets the press.
    EXPECT_EQ(log(), (std::vector<std::string>{"root.mouse 205 5 0x11", "B.focusrequest",
                                               "A1.focusloss", "A.focusloss", "B.mouse 5 5 0x11"}));
    EXPECT_EQ(a->focused, 0);
    EXPECT_EQ(a1->focused, 0);
    EXPECT_EQ(b->focused, 1);
    EXPECT_EQ(zorcontext->focused_control, b.get());
}

TEST_F(Dispatch, FocusLossStopsAtTheNewlyFocusedAncestor) {
    auto a = child("A", 0, 0, 100, 100);
    auto a1 = child("A1", 10, 10, 20, 20, a.get());
    dispatchMouse(WM_LBUTTONDOWN, 15, 15);
    log().clear();
    dispatchMouse(WM_LBUTTONDOWN, 60, 60);  // on A, outside A1
    // A is on the old path but gains the focus, so the loss walk stops below it and A gets no
    // focus loss.
    EXPECT_EQ(log(), (std::vector<std::string>{"root.mouse 60 60 0x11", "A.focusrequest",
                                               "A1.focusloss", "A.mouse 60 60 0x11"}));
    EXPECT_EQ(a->focused, 1);
    EXPECT_EQ(a1->focused, 0);
    EXPECT_EQ(zorcontext->focused_control, a.get());
}

TEST_F(Dispatch, TakingZOrderForFocusRenumbersAtTheLimit) {
    auto a = child("A", 0, 0, 50, 50);
    auto b = child("B", 0, 0, 50, 50);
    // The counter is preset so that taking focus renumbers the children.
    root->nextZOrder = 0x800001;
    dispatchMouse(WM_LBUTTONDOWN, 5, 5);  // B is on top and takes the focus
    EXPECT_EQ(a->zOrder, 1);
    // After renumbering, A holds 1 and B holds 3, keeping their stacking order.
    EXPECT_EQ(b->zOrder, 3);
    EXPECT_EQ(stacking(recorder, *root), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
