// The registry of live host objects.
#include "host/handle.h"

#include <array>
#include <mutex>
#include <new>
#include <unordered_map>

namespace host {
namespace {

// Each live object's address mapped to the tag it was built with; find_object answers only from
// this map, under the mutex.
struct Registry {
    std::mutex mutex;
    std::unordered_map<const void*, uint32_t> live;
};

// Never destroyed: handles may be looked up while the process exits.
Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

// A ring of freed blocks: held holds kDeletedObjectsHeld slots, all null at first, and next is the
// slot the following deletion takes over.
struct DeletedObjects {
    std::mutex mutex;
    std::array<void*, kDeletedObjectsHeld> held{};
    size_t next = 0;
};

DeletedObjects& deleted_objects() {
    static DeletedObjects* instance = new DeletedObjects;
    return *instance;
}

}  // namespace

void* Object::operator new(size_t size) {
    return ::operator new(size);
}

void* Object::operator new(size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}

// Only reached when a constructor throws: the memory was never a handle.
void Object::operator delete(void* memory, const std::nothrow_t&) noexcept {
    ::operator delete(memory);
}

// The new block replaces the oldest one in the ring, and only that older block goes back to the
// heap, outside the lock. For the first kDeletedObjectsHeld deletions the slot is null, and
// deleting null does nothing.
void Object::operator delete(void* memory, size_t) {
    DeletedObjects& d = deleted_objects();
    void* released;
    {
        std::lock_guard lock(d.mutex);
        released = d.held[d.next];
        d.held[d.next] = memory;
        d.next = (d.next + 1) % kDeletedObjectsHeld;
    }
    ::operator delete(released);
}

// The object becomes findable as soon as its base is built, under the tag it was given.
Object::Object(uint32_t tag) : tag_(tag) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.live[this] = tag;
}

// Runs before operator delete, so the address is no longer registered by the time its memory
// enters the ring.
Object::~Object() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.live.erase(this);
}

// A handle is accepted only when it is a registered address with the same tag; a live object of
// another kind gives null.
Object* find_object(const void* handle, uint32_t tag) {
    if (handle == nullptr) return nullptr;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.live.find(handle);
    if (it == r.live.end() || it->second != tag) return nullptr;
    return static_cast<Object*>(const_cast<void*>(handle));
}

}  // namespace host
