// A UI thread of the test's own on the headless display: it registers a window class whose
// procedure logs every message, creates windows when asked, and pumps messages.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/headless.h"
#include "host/win32.h"

namespace usertest {

struct Logged {
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

// Runs work on the UI thread: posted to a hidden window of its own.
constexpr UINT kRunMessage = WM_USER + 0x300;

class UiThread {
  public:
    // Lets a test answer a message itself; nothing means the default handling.
    using Override = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    explicit UiThread(UINT class_style = CS_HREDRAW | CS_VREDRAW) {
        headless::use();
        static std::atomic<int> instances{0};
        class_name_ = L"UserTest" + std::to_wstring(instances++);
        current() = this;
        std::promise<void> ready;
        thread_ = std::thread([this, class_style, &ready] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof wc;
            wc.style = class_style;
            wc.lpfnWndProc = &UiThread::procedure;
            wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = class_name_.c_str();
            RegisterClassExW(&wc);
            runner_ = CreateWindowExW(0, class_name_.c_str(), L"runner", WS_POPUP, 0, 0, 0, 0,
                                      nullptr, nullptr, nullptr, nullptr);
            ready.set_value();
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        });
        ready.get_future().wait();
        clear_log();
    }

    ~UiThread() {
        run([] { PostQuitMessage(0); });
        thread_.join();
        current() = nullptr;
    }

    const std::wstring& class_name() const { return class_name_; }
    std::thread::id id() const { return thread_.get_id(); }

    // Runs fn on the UI thread and returns its result.
    template <class Fn>
    auto run(Fn fn) -> decltype(fn()) {
        using Result = decltype(fn());
        std::packaged_task<Result()> task(std::move(fn));
        std::future<Result> result = task.get_future();
        std::function<void()> call = [&task] { task(); };
        PostMessageW(runner_, kRunMessage, 0, reinterpret_cast<LPARAM>(&call));
        return result.get();
    }

    HWND create(DWORD style, int x, int y, int width, int height, HWND parent = nullptr,
                DWORD ex_style = 0, const wchar_t* title = L"test window") {
        return run([=, this] {
            return CreateWindowExW(ex_style, class_name_.c_str(), title, style, x, y, width, height,
                                   parent, nullptr, nullptr, nullptr);
        });
    }

    void set_override(Override fn) {
        std::lock_guard lock(mutex_);
        override_ = std::move(fn);
    }

    std::vector<Logged> log() {
        std::lock_guard lock(mutex_);
        return log_;
    }
    void clear_log() {
        std::lock_guard lock(mutex_);
        log_.clear();
    }
    // The logged messages of one kind (all windows), in order.
    std::vector<Logged> logged(UINT message) {
        std::vector<Logged> found;
        for (const Logged& entry : log()) {
            if (entry.message == message) found.push_back(entry);
        }
        return found;
    }
    // The logged message codes, keeping only those listed.
    std::vector<UINT> sequence(std::initializer_list<UINT> wanted) {
        std::vector<UINT> found;
        for (const Logged& entry : log()) {
            for (UINT w : wanted) {
                if (entry.message == w) found.push_back(entry.message);
            }
        }
        return found;
    }

    // Waits until the UI thread has handled everything and asserts that it did in time.
    void settle() { ASSERT_TRUE(headless::wait_idle(5000)); }

  private:
    static UiThread*& current() {
        static UiThread* instance = nullptr;
        return instance;
    }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        UiThread* self = current();
        if (message == kRunMessage) {
            (*reinterpret_cast<std::function<void()>*>(lparam))();
            return 0;
        }
        if (self == nullptr || window == self->runner_) {
            return DefWindowProcW(window, message, wparam, lparam);
        }
        Override hook;
        {
            std::lock_guard lock(self->mutex_);
            self->log_.push_back(Logged{window, message, wparam, lparam});
            hook = self->override_;
        }
        if (hook) {
            if (std::optional<LRESULT> answer = hook(window, message, wparam, lparam)) {
                return *answer;
            }
        }
        return DefWindowProcW(window, message, wparam, lparam);
    }

    std::wstring class_name_;
    std::thread thread_;
    HWND runner_ = nullptr;
    std::mutex mutex_;
    std::vector<Logged> log_;
    Override override_;
};

}  // namespace usertest
