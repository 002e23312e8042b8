// OleLoadPicture and the IPicture it returns: the decoded picture lives in a 32-bit top-down
// DIB section selected into a memory device context, and Render blits it with the public GDI.
// Drawn whole and unscaled, it hands its pixels on rather than copying them beside itself.
#include <algorithm>
#include <new>
#include <vector>

#include "host/gdi/dib_section.h"
#include "host/gdi/gdi_api.h"
#include "host/kernel/kernel_api.h"
#include "host/ole/com_ids.h"
#include "host/ole/com_object.h"
#include "host/ole/himetric.h"
#include "host/ole/ole_api.h"
#include "host/ole/page_release.h"
#include "host/ole/picture_decoders.h"

namespace {

// Pictures from this size on hand their rows on when drawn whole. Smaller ones are cheaper to
// copy than to fault in again: freed pixel memory of their size is reused as it is.
constexpr size_t kHandOnBytes = size_t{64} << 20;
// Rows handed on at a time: about a megabyte, so that little more than one copy of the picture
// is held while it is handed on.
constexpr size_t kBandBytes = size_t{1} << 20;

class OlePicture final : public host::ComObject<IPicture, IID_IPicture>, public host::PixelSink {
  public:
    explicit OlePicture(std::vector<uint8_t> encoded) : encoded_(std::move(encoded)) {}

    // Decodes the picture. The encoded bytes are kept, to decode again after a hand-on, only
    // by a large picture and only where they are small beside its pixels.
    bool load() {
        if (!host::decode_picture(encoded_, *this)) return false;
        if (surface_bytes() < kHandOnBytes || encoded_.size() > surface_bytes() / 2)
            std::vector<uint8_t>().swap(encoded_);
        return true;
    }

    HRESULT WINAPI get_Width(OLE_XSIZE_HIMETRIC* width) override {
        if (width == nullptr) return E_POINTER;
        *width = host::pixels_to_himetric(width_);
        return S_OK;
    }
    HRESULT WINAPI get_Height(OLE_YSIZE_HIMETRIC* height) override {
        if (height == nullptr) return E_POINTER;
        *height = host::pixels_to_himetric(height_);
        return S_OK;
    }

    // HIMETRIC y grows upwards from the picture's bottom edge, so the usual source rectangle
    // (0, height, width, -height) is the picture upright, top row first.
    HRESULT WINAPI Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC x_src,
                          OLE_YPOS_HIMETRIC y_src, OLE_XSIZE_HIMETRIC cx_src,
                          OLE_YSIZE_HIMETRIC cy_src, LPCRECT) override {
        if (dc == nullptr) return E_INVALIDARG;
        if (!restore()) return E_FAIL;
        const LONG hm_width = host::pixels_to_himetric(width_);
        const LONG hm_height = host::pixels_to_himetric(height_);
        const int sx = MulDiv(x_src, width_, hm_width);
        const int sw = MulDiv(cx_src, width_, hm_width);
        const int sy = MulDiv(hm_height - y_src, height_, hm_height);
        const int sh = MulDiv(-cy_src, height_, hm_height);
        const bool whole = sx == 0 && sy == 0 && sw == width_ && sh == height_;
        if (whole && cx == width_ && cy == height_ && can_hand_on(dc))
            return hand_on(dc, x, y) ? S_OK : E_FAIL;
        if (sw == cx && sh == cy)
            return BitBlt(dc, x, y, cx, cy, dc_, sx, sy, SRCCOPY) ? S_OK : E_FAIL;
        const int previous_mode = SetStretchBltMode(dc, COLORONCOLOR);
        const BOOL drawn = StretchBlt(dc, x, y, cx, cy, dc_, sx, sy, sw, sh, SRCCOPY);
        SetStretchBltMode(dc, previous_mode);
        return drawn ? S_OK : E_FAIL;
    }

    // The decoder's surface: a DIB section, kept selected in our own context. Asked again by
    // the decode that restores pixels handed on, it is the same one.
    uint32_t* surface(int width, int height, Start start) override {
        if (dc_ != nullptr) return width == width_ && height == height_ ? bits_ : nullptr;
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        const auto initial = start == Start::zeros ? host::gdi::InitialPixels::zero
                                                   : host::gdi::InitialPixels::unspecified;
        bitmap_ =
            host::gdi::create_dib_section(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, initial);
        if (bitmap_ == nullptr) return nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        if (dc_ == nullptr) return nullptr;
        previous_bitmap_ = SelectObject(dc_, bitmap_);
        bits_ = static_cast<uint32_t*>(bits);
        width_ = width;
        height_ = height;
        return bits_;
    }

  private:
    ~OlePicture() override {
        if (dc_ != nullptr) {
            SelectObject(dc_, previous_bitmap_);
            DeleteDC(dc_);
        }
        if (bitmap_ != nullptr) DeleteObject(bitmap_);
    }

    size_t surface_bytes() const { return size_t(width_) * size_t(height_) * sizeof(uint32_t); }

    // Into a bitmap only: a window is shown as it is drawn, and should not show a band at a
    // time.
    bool can_hand_on(HDC dc) const {
        return !encoded_.empty() && GetCurrentObject(dc, OBJ_BITMAP) != nullptr;
    }

    // The whole picture drawn unscaled is most often its last use (an image takes it over):
    // the rows are copied a band at a time and their memory given back behind them, so the
    // picture and its copy are not held whole together. Should it be drawn again, it is decoded
    // again, once; from then on it keeps its pixels.
    bool hand_on(HDC dc, int x, int y) {
        handed_on_ = true;
        host::PageRelease release(bits_);
        const int band = static_cast<int>(std::max<size_t>(1, kBandBytes / (size_t(width_) * 4)));
        for (int top = 0; top < height_; top += band) {
            const int rows = std::min(band, height_ - top);
            if (!BitBlt(dc, x, y + top, width_, rows, dc_, 0, top, SRCCOPY)) return false;
            release.up_to(bits_ + size_t(top + rows) * size_t(width_));
        }
        return true;
    }

    // The pixels back after they were handed on; the encoded bytes are of no more use then.
    bool restore() {
        if (!handed_on_) return true;
        if (!host::decode_picture(encoded_, *this)) return false;
        handed_on_ = false;
        std::vector<uint8_t>().swap(encoded_);
        return true;
    }

    std::vector<uint8_t> encoded_;
    bool handed_on_ = false;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ previous_bitmap_ = nullptr;
    uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

constexpr ULONG kChunk = 1u << 16;

// The first `size` bytes of the stream, or all that is left of it when size is 0 or less.
// Read a chunk at a time, so a size larger than the stream costs no larger allocation.
std::vector<uint8_t> read_stream(IStream& stream, LONG size) {
    std::vector<uint8_t> bytes;
    const uint64_t wanted = size > 0 ? static_cast<uint64_t>(size) : UINT64_MAX;
    while (bytes.size() < wanted) {
        const ULONG ask = static_cast<ULONG>(std::min<uint64_t>(kChunk, wanted - bytes.size()));
        const size_t before = bytes.size();
        bytes.resize(before + ask);
        ULONG read = 0;
        const HRESULT result = stream.Read(bytes.data() + before, ask, &read);
        bytes.resize(before + std::min(read, ask));
        if (FAILED(result) || read < ask) break;
    }
    return bytes;
}

}  // namespace

HRESULT WINAPI OleLoadPicture(LPSTREAM stream, LONG size, BOOL, REFIID iid, LPVOID* picture) {
    if (picture == nullptr) return E_POINTER;
    *picture = nullptr;
    if (stream == nullptr) return E_INVALIDARG;
    auto* loaded = new (std::nothrow) OlePicture(read_stream(*stream, size));
    if (loaded == nullptr) return E_OUTOFMEMORY;
    if (!loaded->load()) {
        loaded->Release();
        return CTL_E_INVALIDPICTURE;
    }
    const HRESULT result = loaded->QueryInterface(iid, picture);
    loaded->Release();
    return result;
}
