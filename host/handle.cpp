// The registry of live host objects.
#include "host/handle.h"

#include <mutex>
#include <unordered_map>

namespace host {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<const void*, uint32_t> live;
};

// Never destroyed: handles may be looked up while the process exits.
Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

}  // namespace

Object::Object(uint32_t tag) : tag_(tag) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.live[this] = tag;
}

Object::~Object() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.live.erase(this);
}

Object* find_object(const void* handle, uint32_t tag) {
    if (handle == nullptr) return nullptr;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.live.find(handle);
    if (it == r.live.end() || it->second != tag) return nullptr;
    return static_cast<Object*>(const_cast<void*>(handle));
}

}  // namespace host
