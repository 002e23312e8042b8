#include "host/ole/page_release.h"

#include <sys/mman.h>
#include <unistd.h>

namespace host {
namespace {

uintptr_t page_size() {
    static const auto size = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    return size;
}

}  // namespace

PageRelease::PageRelease(void* block) : next_(reinterpret_cast<uintptr_t>(block)) {}

void PageRelease::up_to(const void* end) {
    const uintptr_t last = reinterpret_cast<uintptr_t>(end) / page_size() * page_size();
    if (last <= next_) return;
    // Not released is only not saved: the pixels were handed on either way.
    madvise(reinterpret_cast<void*>(next_), last - next_, MADV_DONTNEED);
    next_ = last;
}

}  // namespace host
