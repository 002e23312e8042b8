// The ring of freed image records waiting to be released.
#include "runtime/image/image_quarantine.h"

#include <array>
#include <mutex>

namespace {

struct Quarantine {
    std::mutex lock;
    std::array<IMAGE*, kFreedImagesHeld> held{};
    size_t next = 0;
};

// Never destroyed: images may still be freed while the process exits.
Quarantine& quarantine() {
    static Quarantine* instance = new Quarantine;
    return *instance;
}

}  // namespace

void quarantineimage(IMAGE* image) {
    Quarantine& q = quarantine();
    IMAGE* released = nullptr;
    {
        std::lock_guard guard(q.lock);
        released = q.held[q.next];
        q.held[q.next] = image;
        q.next = (q.next + 1) % kFreedImagesHeld;
    }
    delete released;
}
