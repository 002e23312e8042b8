// The ring of captured window messages that carries input from the UI thread to the user
// thread: 1024 slots, one re-entrant lock, a push into a full ring drops the oldest entry.
#pragma once

#include <cstdint>
#include <functional>

#include "host/win32.h"

struct QueuedMessage {
    HWND hwnd;
    uint32_t message;
    uint32_t wparam;
    int32_t lparam;
    uint32_t time;
    uint32_t buttons;
    uint32_t dispatched;
};

struct EventQueue {
    static constexpr int32_t kSlots = 1024;

    CRITICAL_SECTION lock;
    QueuedMessage slots[kSlots];
    QueuedMessage last_popped;
    int32_t head;
    int32_t tail;
    // Entries ever pushed, and the sequence number of the next entry for the queue's own
    // reader, which pop, unpop and the dispatch walk do not move.
    uint64_t pushed;
    uint64_t reader;

    EventQueue();
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    void push(const QueuedMessage& entry);
    bool pop(QueuedMessage& out);
    void unpop();
    // Visits every held entry, oldest first, under the lock; fn may change entries in place
    // and may call this queue's operations (the lock is re-entrant).
    void forEach(const std::function<void(QueuedMessage*)>& fn);
    // The own reader's oldest entry not yet taken (entries dropped before it got to them are
    // passed over); false when it has seen everything. take: move the reader past it.
    bool readnext(QueuedMessage& out, bool take);
};
