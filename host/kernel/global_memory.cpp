// Global memory blocks. A movable block is reached through GlobalLock; a fixed block's handle is
// its memory, as on the platform, so a second table finds the block from that address.
#include <sys/sysinfo.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "host/handle.h"
#include "host/kernel/kernel_api.h"

namespace {

class GlobalBlock : public host::Object {
  public:
    static constexpr uint32_t kTag = 0x4B474D42;  // "KGMB"

    GlobalBlock(void* bytes, SIZE_T size) : Object(kTag), bytes(bytes), size(size) {}
    ~GlobalBlock() override { std::free(bytes); }

    void* const bytes;
    const SIZE_T size;
    unsigned lock_count = 0;
};

// One lock over all blocks: look-up, use and free of a handle never interleave.
struct Blocks {
    std::mutex mutex;
    std::unordered_map<const void*, GlobalBlock*> fixed;  // by memory address
};

Blocks& blocks() {
    static Blocks* instance = new Blocks;
    return *instance;
}

GlobalBlock* find_block(HGLOBAL handle) {
    if (GlobalBlock* block = host::lookup<GlobalBlock>(handle)) return block;
    auto it = blocks().fixed.find(handle);
    return it != blocks().fixed.end() ? it->second : nullptr;
}

// Below this, a block is never absurd, and asking the system would cost a call every time.
constexpr SIZE_T kAlwaysPlausible = SIZE_T{16} << 20;

// More than the machine's memory and swap together could never be committed; refusing it up
// front keeps the allocator from being asked for absurd sizes at all.
bool could_commit(SIZE_T bytes) {
    if (bytes <= kAlwaysPlausible) return true;
    struct sysinfo machine;
    if (sysinfo(&machine) != 0) return true;
    unsigned long long units =
        static_cast<unsigned long long>(machine.totalram) + machine.totalswap;
    return bytes / machine.mem_unit <= units;
}

void* allocate(UINT flags, SIZE_T bytes) {
    if (!could_commit(bytes)) return nullptr;
    SIZE_T at_least_one = bytes != 0 ? bytes : 1;  // a distinct address even for 0 bytes
    return (flags & GMEM_ZEROINIT) != 0 ? std::calloc(at_least_one, 1) : std::malloc(at_least_one);
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
    void* memory = allocate(flags, bytes);
    if (memory == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto* block = new (std::nothrow) GlobalBlock(memory, bytes);
    if (block == nullptr) {
        std::free(memory);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if ((flags & GMEM_MOVEABLE) != 0) return block;
    std::lock_guard lock(blocks().mutex);
    blocks().fixed[memory] = block;
    return memory;
}

LPVOID WINAPI GlobalLock(HGLOBAL memory) {
    std::lock_guard lock(blocks().mutex);
    GlobalBlock* block = find_block(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++block->lock_count;
    return block->bytes;
}

// TRUE while the block stays locked; FALSE with ERROR_SUCCESS when this unlock was the last.
BOOL WINAPI GlobalUnlock(HGLOBAL memory) {
    std::lock_guard lock(blocks().mutex);
    GlobalBlock* block = find_block(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (block->lock_count == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--block->lock_count > 0) return TRUE;
    SetLastError(ERROR_SUCCESS);
    return FALSE;
}

// Frees locked blocks too, as the platform does.
HGLOBAL WINAPI GlobalFree(HGLOBAL memory) {
    std::lock_guard lock(blocks().mutex);
    GlobalBlock* block = find_block(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    blocks().fixed.erase(block->bytes);
    delete block;
    return nullptr;
}

SIZE_T WINAPI GlobalSize(HGLOBAL memory) {
    std::lock_guard lock(blocks().mutex);
    GlobalBlock* block = find_block(memory);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return block->size;
}
