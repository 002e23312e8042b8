// GdipCreateBitmapFromScan0 and GdipDisposeImage for the two 32-bit formats the runtime saves.
#include "host/ole/gdiplus_bitmap.h"

#include <mutex>
#include <new>
#include <unordered_set>

namespace host {
namespace {

// Allocated once and never deleted, so the lock still exists for calls made while static objects
// are being destroyed.
std::mutex& registry_mutex() {
    static std::mutex* instance = new std::mutex;
    return *instance;
}
// Addresses of every bitmap made by GdipCreateBitmapFromScan0 and not yet disposed, guarded by
// registry_mutex().
std::unordered_set<const Gdiplus::GpImage*>& live_bitmaps() {
    static auto* instance = new std::unordered_set<const Gdiplus::GpImage*>;
    return *instance;
}

}  // namespace

// Only an address found in the set is cast back; a foreign or disposed image gives null.
const Bitmap* find_bitmap(const Gdiplus::GpImage* image) {
    std::lock_guard lock(registry_mutex());
    return live_bitmaps().contains(image) ? static_cast<const Bitmap*>(image) : nullptr;
}

}  // namespace host

namespace Gdiplus::DllExports {

// Over the caller's pixels when scan0 is given (a negative stride walks upwards from it),
// otherwise over new zeroed memory.
GpStatus WINAPI GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format,
                                          BYTE* scan0, GpBitmap** bitmap) {
    // The output is cleared right after this check, so every later failure leaves it null.
    if (bitmap == nullptr) return InvalidParameter;
    *bitmap = nullptr;
    const bool known = format == PixelFormat32bppRGB || format == PixelFormat32bppARGB;
    const int64_t row_bytes = int64_t{width} * 4;
    // The width is checked in 64 bits: width 600000000 gives 2.4e9 row bytes, above INT32_MAX, so
    // it is refused.
    if (!known || width <= 0 || height <= 0 || row_bytes > INT32_MAX) return InvalidParameter;
    // The stride rules apply only to caller memory. With width 100, a stride of -400 passes
    // because 400 ≥ 400.
    if (scan0 != nullptr &&
        (stride % 4 != 0 || (stride < 0 ? -int64_t{stride} : stride) < row_bytes))
        return InvalidParameter;
    try {
        auto* made = new host::Bitmap;
        made->width = width;
        made->height = height;
        made->format = format;
        if (scan0 != nullptr) {
            made->scan0 = scan0;
            made->stride = stride;
        } else {
            // Own memory is zeroed and packed, with stride equal to row_bytes.
            made->owned.assign(static_cast<size_t>(row_bytes) * static_cast<size_t>(height), 0);
            made->scan0 = made->owned.data();
            made->stride = static_cast<ptrdiff_t>(row_bytes);
        }
        // The bitmap becomes findable only once it is fully built.
        std::lock_guard lock(host::registry_mutex());
        host::live_bitmaps().insert(made);
        *bitmap = made;
        return Ok;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

GpStatus WINAPI GdipDisposeImage(GpImage* image) {
    if (image == nullptr) return InvalidParameter;
    {
        std::lock_guard lock(host::registry_mutex());
        // Erasing under the lock makes a second dispose of the same image, or a foreign pointer,
        // return InvalidParameter.
        if (host::live_bitmaps().erase(image) == 0) return InvalidParameter;
    }
    // Deleted outside the lock, once no lookup can find it.
    delete static_cast<host::Bitmap*>(image);
    return Ok;
}

}  // namespace Gdiplus::DllExports
