// Block and stretched copies between images through GDI: the IMAGE::putimage methods and their
// free forms.
#include "runtime/image/block_copy.h"
#include "runtime/image/image_argument.h"
#include "runtime/image/image_validity.h"

void IMAGE::putimage(IMAGE* dst, int x, int y, uint32_t rop) {
    putimage(dst, x, y, width, height, 0, 0, rop);
}

void IMAGE::putimage(IMAGE* dst, int x, int y, int w, int h, int sx, int sy, uint32_t rop) {
    checkimage(this, L"IMAGE::putimage");
    IMAGE* target = resolveimage(dst, NullArgument::lowersmark);
    if (target == nullptr) return;
    if (rop == SRCCOPY && copyblockdirectly(*target, x, y, w, h, *this, sx, sy)) return;
    BitBlt(target->hdc, x, y, w, h, hdc, sx, sy, rop);
}

void IMAGE::putimage(IMAGE* dst, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs,
                     uint32_t rop) {
    checkimage(this, L"IMAGE::putimage");
    IMAGE* target = resolveimage(dst, NullArgument::lowersmark);
    if (target == nullptr) return;
    SetStretchBltMode(target->hdc, COLORONCOLOR);
    StretchBlt(target->hdc, xd, yd, wd, hd, hdc, xs, ys, ws, hs, rop);
}

void putimage(int x, int y, PIMAGE pimg, uint32_t rop) {
    // Resolved here, so the method finds a real image and lowers the mark no second time.
    PIMAGE target = resolveimage(nullptr, NullArgument::lowersmark);
    if (!isrealimage(pimg) || target == nullptr) return;
    pimg->putimage(target, x, y, pimg->width, pimg->height, 0, 0, rop);
}

void putimage(PIMAGE dst, int xd, int yd, int wd, int hd, PIMAGE src, int xs, int ys, int ws,
              int hs, uint32_t rop) {
    if (isrealimage(src)) src->putimage(dst, xd, yd, wd, hd, xs, ys, ws, hs, rop);
}
