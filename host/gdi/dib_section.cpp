// CreateDIBSection: 32-bit BI_RGB bitmaps whose memory the caller writes directly.
#include <cstdint>
#include <mutex>

#include "host/gdi/dib_section.h"
#include "host/gdi/device_context.h"
#include "host/gdi/gdi_api.h"
#include "host/kernel/kernel_api.h"

namespace {

bool describes_32_bit_rgb(const BITMAPINFOHEADER& header) {
    return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biPlanes == 1 &&
           header.biBitCount == 32 && header.biCompression == BI_RGB;
}

// Rows and columns the bitmap can have: a positive width and a nonzero height whose byte size
// fits the platform's signed 32-bit image size.
bool size_is_representable(LONG width, LONG height, size_t& bytes) {
    if (width < 1 || height == 0 || height == INT32_MIN) return false;
    const uint64_t rows =
        static_cast<uint64_t>(height < 0 ? -static_cast<int64_t>(height) : height);
    const uint64_t total = static_cast<uint64_t>(width) * 4u * rows;
    if (total > static_cast<uint64_t>(INT32_MAX)) return false;
    bytes = static_cast<size_t>(total);
    return true;
}

HBITMAP fail(DWORD error) {
    SetLastError(error);
    return nullptr;
}

}  // namespace

namespace host::gdi {

HBITMAP create_dib_section(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                           InitialPixels initial) {
    if (bits != nullptr) *bits = nullptr;
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    size_t bytes = 0;
    if (!describes_32_bit_rgb(header) ||
        !size_is_representable(header.biWidth, header.biHeight, bytes)) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    std::lock_guard lock(gdi_mutex());
    // The reference context only matters for palette colours, which 32-bit bitmaps have none of.
    if (dc != nullptr && find_dc(dc) == nullptr) return nullptr;
    auto* bitmap = new Bitmap(false, header.biWidth, header.biHeight);
    if (!bitmap->memory.allocate(bytes, initial)) {
        delete bitmap;
        return fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    bitmap->bits = bitmap->memory.words();
    if (bits != nullptr) *bits = bitmap->bits;
    return handle_of<HBITMAP>(bitmap);
}

}  // namespace host::gdi

HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                HANDLE section, DWORD /*offset*/) {
    return host::gdi::create_dib_section(dc, info, usage, bits, section,
                                         host::gdi::InitialPixels::zero);
}
