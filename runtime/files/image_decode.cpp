// IMAGE::getimage: an encoded picture held in memory becomes the image's pixels, through the
// platform's memory stream and OLE picture loader, at the picture's size in pixels.
#include <cstring>

#include "runtime/image/image_argument.h"
#include "runtime/image/image_validity.h"

namespace {

constexpr int kNotAPicture = -12;
constexpr int kNoStream = 20;
constexpr int kNoMemory = 21;
constexpr int kHimetricPerInch = 2540;

// A movable block holding a copy of the bytes, or null.
HGLOBAL copytoblock(const void* data, unsigned size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr) return nullptr;
    void* memory = GlobalLock(block);
    if (memory == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    if (size != 0) std::memcpy(memory, data, size);
    GlobalUnlock(block);
    return block;
}

IPicture* loadpicture(IStream* stream, unsigned size) {
    IPicture* picture = nullptr;
    const HRESULT result = OleLoadPicture(stream, static_cast<LONG>(size), TRUE, IID_IPicture,
                                          reinterpret_cast<void**>(&picture));
    return SUCCEEDED(result) ? picture : nullptr;
}

// The screen resolution comes from the current drawing target, as the picture will be shown.
HDC resolutionreference(const IMAGE* image) {
    const PIMAGE target = resolveimage(nullptr, NullArgument::keepsmark);
    return target != nullptr && target->hdc != nullptr ? target->hdc : image->hdc;
}

}  // namespace

int IMAGE::getimage(const void* data, unsigned size) {
    checkimage(this, L"IMAGE::getimage");
    if (data == nullptr) return kNotAPicture;
    HGLOBAL block = copytoblock(data, size);
    if (block == nullptr) return kNoMemory;
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK) {
        GlobalFree(block);  // no stream took it over
        return kNoStream;
    }
    IPicture* picture = loadpicture(stream, size);
    // The stream owns the block: releasing it frees the block, once.
    stream->Release();
    if (picture == nullptr) return kNotAPicture;

    LONG hm_width = 0, hm_height = 0;
    picture->get_Width(&hm_width);
    picture->get_Height(&hm_height);
    HDC reference = resolutionreference(this);
    const int pixel_width =
        MulDiv(hm_width, GetDeviceCaps(reference, LOGPIXELSX), kHimetricPerInch);
    const int pixel_height =
        MulDiv(hm_height, GetDeviceCaps(reference, LOGPIXELSY), kHimetricPerInch);
    createimage(pixel_width, pixel_height);
    picture->Render(hdc, 0, 0, pixel_width, pixel_height, 0, hm_height, hm_width, -hm_height,
                    nullptr);
    picture->Release();
    return 0;
}
