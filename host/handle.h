// Host objects behind handles: a live-object registry, so that a stale or foreign handle is
// refused instead of followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace host {

// How many deleted objects keep their memory before it goes back to the heap: a handle value is
// not handed out again until that many later objects have been deleted.
constexpr size_t kDeletedObjectsHeld = 4096;

// Base of every object a handle points to. Registered while alive.
class Object {
  public:
    explicit Object(uint32_t tag);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Holds the memory back (see kDeletedObjectsHeld), so that a stale copy of the handle is
    // refused rather than taken for a newer object at the same address.
    static void operator delete(void* memory, size_t size);
    // The heap's own allocation, declared beside the delete that holds memory back.
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* memory, const std::nothrow_t&) noexcept;

    uint32_t tag() const { return tag_; }

  private:
    uint32_t tag_;
};

// The live object at handle with the given tag, or null.
Object* find_object(const void* handle, uint32_t tag);

// The live T at handle, or null; T declares `static constexpr uint32_t kTag`.
template <class T>
T* lookup(const void* handle) {
    return static_cast<T*>(find_object(handle, T::kTag));
}

}  // namespace host
