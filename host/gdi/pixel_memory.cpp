// Pixel memory mapped from the system, followed by an inaccessible page so that a write past the
// last row faults at once. Freed mappings are kept for a while and handed out again (zeroed
// unless the caller will overwrite them): a fresh page costs a fault each, which makes
// re-creating a large surface several times slower than clearing one already in place.
#include "host/gdi/pixel_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <iterator>
#include <mutex>

namespace host::gdi {
namespace {

// What the kept mappings may hold together: a few full-screen surfaces.
constexpr size_t kKeptBytesLimit = size_t{48} << 20;

size_t page_size() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

struct Mapping {
    void* base;
    size_t data_bytes;
};

class KeptMappings {
  public:
    // A kept mapping of exactly data_bytes, or null. The one freed last is likeliest to be
    // still in the cache.
    void* take(size_t data_bytes, InitialPixels initial) {
        void* base = nullptr;
        {
            std::lock_guard lock(mutex_);
            for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
                if (it->data_bytes != data_bytes) continue;
                base = it->base;
                kept_bytes_ -= data_bytes;
                kept_.erase(std::next(it).base());
                break;
            }
        }
        if (base != nullptr && initial == InitialPixels::zero) std::memset(base, 0, data_bytes);
        return base;
    }

    // Keeps the mapping, unmapping the oldest ones kept to make room; unmaps it when it is too
    // large to keep.
    void give(void* base, size_t data_bytes) {
        std::deque<Mapping> dropped;
        {
            std::lock_guard lock(mutex_);
            if (data_bytes > kKeptBytesLimit) {
                dropped.push_back({base, data_bytes});
            } else {
                while (kept_bytes_ + data_bytes > kKeptBytesLimit) {
                    dropped.push_back(kept_.front());
                    kept_bytes_ -= kept_.front().data_bytes;
                    kept_.pop_front();
                }
                kept_.push_back({base, data_bytes});
                kept_bytes_ += data_bytes;
            }
        }
        for (const Mapping& m : dropped) munmap(m.base, m.data_bytes + page_size());
    }

  private:
    std::mutex mutex_;
    std::deque<Mapping> kept_;
    size_t kept_bytes_ = 0;
};

// Never destroyed: surfaces may be freed by static destructors after this unit's own ran.
KeptMappings& kept_mappings() {
    static KeptMappings* kept = new KeptMappings;
    return *kept;
}

void* map_fresh(size_t data_bytes) {
    const size_t total = data_bytes + page_size();
    void* base = mmap(nullptr, total, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return nullptr;
    if (mprotect(base, data_bytes, PROT_READ | PROT_WRITE) != 0) {
        munmap(base, total);
        return nullptr;
    }
    return base;
}

}  // namespace

PixelMemory::~PixelMemory() {
    if (words_ != nullptr) kept_mappings().give(words_, data_bytes_);
}

bool PixelMemory::allocate(size_t bytes, InitialPixels initial) {
    const size_t page = page_size();
    const size_t data_bytes = (bytes + page - 1) / page * page;
    if (data_bytes < bytes || data_bytes + page < data_bytes) return false;
    void* base = kept_mappings().take(data_bytes, initial);
    if (base == nullptr) base = map_fresh(data_bytes);
    if (base == nullptr) return false;
    words_ = static_cast<uint32_t*>(base);
    data_bytes_ = data_bytes;
    return true;
}

}  // namespace host::gdi
