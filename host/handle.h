// Host objects behind handles: a live-object registry, so that a stale or foreign handle is
// refused instead of followed.
#pragma once

#include <cstdint>

namespace host {

// Base of every object a handle points to. Registered while alive.
class Object {
public:
    explicit Object(uint32_t tag);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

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
