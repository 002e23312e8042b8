// Handles of the kernel's shared objects (threads, events, timers): a registered shell around
// state that a call in progress keeps alive, so closing a handle cannot free it under a wait.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include "host/handle.h"
#include "host/kernel/kernel_api.h"

namespace host {

template <class StateType, uint32_t Tag>
class KernelHandle : public Object {
  public:
    using State = StateType;
    static constexpr uint32_t kTag = Tag;

    explicit KernelHandle(std::shared_ptr<State> state) : Object(kTag), state_(std::move(state)) {}

    const std::shared_ptr<State>& state() const { return state_; }

  private:
    std::shared_ptr<State> state_;
};

// Orders look-ups against CloseHandle, so a handle is either found whole or not at all.
std::mutex& kernel_handle_mutex();

// The state behind a live handle of kind H, shared with the caller, or null.
template <class H>
std::shared_ptr<typename H::State> share_state(const void* handle) {
    std::lock_guard lock(kernel_handle_mutex());
    H* found = lookup<H>(handle);
    return found != nullptr ? found->state() : nullptr;
}

// A new handle of kind H over new state; null with ERROR_NOT_ENOUGH_MEMORY when memory runs out.
template <class H, class... Args>
H* create_handle(Args&&... args) {
    try {
        return new H(std::make_shared<typename H::State>(std::forward<Args>(args)...));
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

}  // namespace host
