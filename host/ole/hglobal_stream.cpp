// CreateStreamOnHGlobal: a read stream over a global memory block. A stream that owns its block
// frees it with GlobalFree when its last reference goes, and only then.
#include <algorithm>
#include <cstring>
#include <new>

#include "host/kernel/kernel_api.h"
#include "host/ole/com_ids.h"
#include "host/ole/com_object.h"
#include "host/ole/ole_api.h"

namespace {

class HGlobalStream final : public host::ComObject<IStream, IID_IStream> {
  public:
    HGlobalStream(HGLOBAL block, bool owns_block) : block_(block), owns_block_(owns_block) {}

    // Reads from the current position up to the end of the block.
    HRESULT WINAPI Read(void* buffer, ULONG bytes, ULONG* read) override {
        if (read != nullptr) *read = 0;
        if (buffer == nullptr) return E_POINTER;
        const SIZE_T size = GlobalSize(block_);
        auto* memory = static_cast<const uint8_t*>(GlobalLock(block_));
        if (memory == nullptr) return E_FAIL;
        const SIZE_T available = size > position_ ? size - position_ : 0;
        const ULONG taken = static_cast<ULONG>(std::min<SIZE_T>(bytes, available));
        std::memcpy(buffer, memory + position_, taken);
        GlobalUnlock(block_);
        position_ += taken;
        if (read != nullptr) *read = taken;
        return taken == bytes ? S_OK : S_FALSE;
    }

  private:
    ~HGlobalStream() override {
        if (owns_block_) GlobalFree(block_);
    }

    HGLOBAL block_;
    bool owns_block_;
    SIZE_T position_ = 0;
};

}  // namespace

// A null block would ask for a new, empty one; a read stream over nothing has no use here.
HRESULT WINAPI CreateStreamOnHGlobal(HGLOBAL memory, BOOL delete_on_release, LPSTREAM* stream) {
    if (stream == nullptr) return E_POINTER;
    *stream = nullptr;
    if (memory == nullptr || GlobalLock(memory) == nullptr) return E_INVALIDARG;
    GlobalUnlock(memory);
    auto* created = new (std::nothrow) HGlobalStream(memory, delete_on_release != FALSE);
    if (created == nullptr) return E_OUTOFMEMORY;
    *stream = created;
    return S_OK;
}
