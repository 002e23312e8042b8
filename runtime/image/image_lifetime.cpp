// Birth and death of images: the constructors, newimage, freeimage and the size queries.
#include <cstring>

#include "runtime/core/graph_context.h"
#include "runtime/image/image_argument.h"
#include "runtime/image/image_quarantine.h"
#include "runtime/image/image_validity.h"
#include "runtime/image/stock_objects.h"

namespace {

// The context new images are made compatible with: the current target's, else the active one.
HDC referenceforconstruction() {
    PIMAGE target = livecurrenttarget();
    return target != nullptr && target->hdc != nullptr ? target->hdc : zorcontext->active_dc;
}

void clearrecord(IMAGE* image) {
    std::memset(static_cast<void*>(image), 0, sizeof(IMAGE));
    image->type_tag = IMAGE_TYPE_TAG;
}

// Selects replacement into dc and deletes what it pushed out (one of the image's own objects).
void swapoutanddelete(HDC dc, HGDIOBJ replacement) {
    HGDIOBJ own = SelectObject(dc, replacement);
    if (own != nullptr && own != replacement) DeleteObject(own);
}

void releaseattachments(IMAGE* image) {
    delete image->owned_object;
    image->owned_object = nullptr;
    const int kind = image->attached_kind;
    if (kind >= 1 && kind <= 3) delete image->attached_object;
    image->attached_object = nullptr;
}

}  // namespace

IMAGE::IMAGE() {
    clearrecord(this);
    buildimage(referenceforconstruction(), 1, 1);
}

IMAGE::IMAGE(int new_width, int new_height) {
    clearrecord(this);
    buildimage(referenceforconstruction(), new_width, new_height);
}

PIMAGE newimage() {
    return new IMAGE(1, 1);
}

PIMAGE newimage(int width, int height) {
    return new IMAGE(width < 1 ? 1 : width, height < 1 ? 1 : height);
}

void freeimage(PIMAGE pimg) {
    // Page values are not images of the caller's: they are never freed.
    if (!isrealimage(pimg)) return;
    // A stale or doubly freed record has lost its tag: it must not release another image's
    // objects.
    checkimage(pimg, L"freeimage");
    pimg->type_tag = 0;
    releaseattachments(pimg);
    if (pimg->hdc != nullptr) {
        swapoutanddelete(pimg->hdc, stockobjects.bitmap);
        swapoutanddelete(pimg->hdc, stockobjects.brush);
        swapoutanddelete(pimg->hdc, stockobjects.pen);
        swapoutanddelete(pimg->hdc, stockobjects.font);
        DeleteDC(pimg->hdc);
        pimg->hdc = nullptr;
    }
    quarantineimage(pimg);
}

int imagewidth(PIMAGE pimg) {
    const IMAGE* image = resolveimage(pimg, NullArgument::keepsmark);
    return image != nullptr ? image->width : 0;
}

int imageheight(PIMAGE pimg) {
    const IMAGE* image = resolveimage(pimg, NullArgument::keepsmark);
    return image != nullptr ? image->height : 0;
}
