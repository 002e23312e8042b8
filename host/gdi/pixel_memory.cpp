// Pixel memory mapped from the system: zeroed by the system, released whole, and followed by an
// inaccessible page so that a write past the last row faults at once.
#include "host/gdi/pixel_memory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace host::gdi {
namespace {

size_t page_size() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

}  // namespace

PixelMemory::~PixelMemory() {
    if (words_ != nullptr) munmap(words_, mapped_bytes_);
}

bool PixelMemory::allocate(size_t bytes) {
    const size_t page = page_size();
    const size_t data_bytes = (bytes + page - 1) / page * page;
    if (data_bytes < bytes || data_bytes + page < data_bytes) return false;
    const size_t total = data_bytes + page;
    void* base = mmap(nullptr, total, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return false;
    if (mprotect(base, data_bytes, PROT_READ | PROT_WRITE) != 0) {
        munmap(base, total);
        return false;
    }
    words_ = static_cast<uint32_t*>(base);
    mapped_bytes_ = total;
    return true;
}

}  // namespace host::gdi
