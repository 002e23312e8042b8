// Building an image's surface: its device context and DIB section, the defaults of a new image,
// and the re-creations that keep its settings (createimage, copyimage).
#include <cstring>

#include "runtime/core/graph_context.h"
#include "runtime/image/image_argument.h"
#include "runtime/image/image_validity.h"
#include "runtime/image/stock_objects.h"

StockObjects stockobjects = {};

namespace {

constexpr uint32_t kDefaultPenColor = 0xA8A8A8;

// 32 bits per pixel, rows top-down, one spare row below the image.
BITMAPINFO describesurface(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -static_cast<LONG>(height) - 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4u;
    return info;
}

// A DIB section of the given size, or null with the last error set. Sizes below 1 are refused
// here: the description of a zero or negative height would not be top-down.
HBITMAP createsurface(int width, int height, void** bits) {
    if (width < 1 || height < 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFO info = describesurface(width, height);
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

void savestockobjects(HDC dc, HGDIOBJ default_bitmap) {
    stockobjects.bitmap = default_bitmap;
    stockobjects.brush = GetCurrentObject(dc, OBJ_BRUSH);
    stockobjects.pen = GetCurrentObject(dc, OBJ_PEN);
    stockobjects.font = GetCurrentObject(dc, OBJ_FONT);
}

void applydefaults(IMAGE* image) {
    setpencolor(kDefaultPenColor, image);
    setbackcolor(0, image);
    SetBkMode(image->hdc, OPAQUE);
    setbrushstyle(1, 0, image);
    setpenstyle(0, 0, 1, image);
    settextanchor(0, 2, image);
    setoptionflag(0, image);
}

// The device context a re-creation is made compatible with.
HDC referencefortarget() {
    PIMAGE target = livecurrenttarget();
    if (target == nullptr) {
        const int page = zorcontext->active_page;
        target = page >= 0 && page < 4 ? zorcontext->pages[page] : nullptr;
    }
    return target != nullptr ? target->hdc : nullptr;
}

// What a copy reads of its source, read once: a size read again later could belong to another
// surface than the pixels.
struct SourceSurface {
    int32_t width;
    int32_t height;
    const uint32_t* pixels;
};

void copypixels(IMAGE* to, const SourceSurface& from) {
    if (to->width != from.width || to->height != from.height || from.pixels == nullptr) return;
    const size_t count = static_cast<size_t>(from.width) * static_cast<size_t>(from.height);
    if (count > 0) std::memcpy(to->pixels, from.pixels, count * sizeof(uint32_t));
}

}  // namespace

int IMAGE::buildimage(HDC reference_dc, int new_width, int new_height) {
    view_left = view_top = view_right = view_bottom = 0;
    view_clip = 0;
    HDC reference = reference_dc != nullptr ? reference_dc : hdc;
    if (reference == nullptr) failimagebeforeinitgraph(this);

    const bool is_new = hdc == nullptr;
    HDC dc = hdc;
    if (is_new) {
        dc = CreateCompatibleDC(reference);
        if (dc == nullptr) return static_cast<int>(GetLastError());
    }
    void* bits = nullptr;
    HBITMAP surface = createsurface(new_width, new_height, &bits);
    if (surface == nullptr) {
        const DWORD code = GetLastError();
        if (is_new) DeleteDC(dc);
        return static_cast<int>(code);
    }
    HGDIOBJ previous = SelectObject(dc, surface);
    if (stockobjects.bitmap == nullptr) savestockobjects(dc, previous);
    if (is_new) {
        view_right = new_width;
        view_bottom = new_height;
        view_clip = 1;
    }
    hdc = dc;
    bitmap = surface;
    width = new_width;
    height = new_height;
    pixels = static_cast<uint32_t*>(bits);
    // The record names the new surface before the old one goes.
    if (!is_new) DeleteObject(previous);
    if (is_new) applydefaults(this);
    setviewrect(0, 0, width, height, 1, this);
    // A new surface comes zeroed: only another background colour needs filling in.
    if (back_color != 0) clearimage(this);
    return 0;
}

int IMAGE::createimage(int new_width, int new_height) {
    checkimage(this, L"IMAGE::createimage");
    return buildimage(referencefortarget(), new_width, new_height);
}

void IMAGE::copyimage(IMAGE* src) {
    checkimage(this, L"IMAGE::copyimage");
    const IMAGE* from = resolveimage(src, NullArgument::keepsmark);
    // Without a device context of its own this image has nothing to re-create from.
    if (from == nullptr || from == this || hdc == nullptr) return;
    const SourceSurface source = {from->width, from->height, from->pixels};
    if (source.width != width || source.height != height) {
        if (buildimage(nullptr, source.width, source.height) != 0) return;
    }
    copypixels(this, source);
}
