// The input ring: push on the UI thread, pop, unpop and walks on the user thread.
#include "runtime/input/event_queue.h"

namespace {

int32_t step_forward(int32_t index) {
    return index == EventQueue::kSlots - 1 ? 0 : index + 1;
}
int32_t step_back(int32_t index) {
    return index == 0 ? EventQueue::kSlots - 1 : index - 1;
}

// Holds the queue's lock for a scope, also when a callback throws.
class QueueLock {
  public:
    explicit QueueLock(CRITICAL_SECTION& lock) : lock_(lock) { EnterCriticalSection(&lock_); }
    ~QueueLock() { LeaveCriticalSection(&lock_); }
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;

  private:
    CRITICAL_SECTION& lock_;
};

}  // namespace

EventQueue::EventQueue() : last_popped{}, head(0), tail(0), pushed(0), reader(0) {
    InitializeCriticalSection(&lock);
}

EventQueue::~EventQueue() {
    DeleteCriticalSection(&lock);
}

void EventQueue::push(const QueuedMessage& entry) {
    QueueLock guard(lock);
    slots[tail] = entry;
    int32_t next = step_forward(tail);
    if (next == head) head = step_forward(head);
    tail = next;
    ++pushed;
}

bool EventQueue::pop(QueuedMessage& out) {
    QueueLock guard(lock);
    if (head == tail) return false;
    out = slots[head];
    last_popped = slots[head];
    head = step_forward(head);
    return true;
}

void EventQueue::unpop() {
    QueueLock guard(lock);
    // With 1023 entries held, stepping back would make the ring look empty: the entry is lost.
    if (head == step_forward(tail)) return;
    head = step_back(head);
}

void EventQueue::forEach(const std::function<void(QueuedMessage*)>& fn) {
    QueueLock guard(lock);
    int32_t held = (tail - head + kSlots) % kSlots;
    for (int32_t k = 0; k < held; ++k) fn(&slots[(head + k) % kSlots]);
}

bool EventQueue::readnext(QueuedMessage& out, bool take) {
    QueueLock guard(lock);
    uint64_t held = static_cast<uint64_t>((tail - head + kSlots) % kSlots);
    uint64_t oldest = pushed - held;
    if (reader < oldest) reader = oldest;
    if (reader == pushed) return false;
    out = slots[(head + static_cast<int32_t>(reader - oldest)) % kSlots];
    if (take) ++reader;
    return true;
}
