// Sprite blits through the platform: the source's own premultiplied alpha (AlphaBlend), a
// transparent colour key (TransparentBlt) and smooth stretching (HALFTONE), members and free forms.
#include "runtime/image/colour_word.h"
#include "runtime/image/image_argument.h"
#include "runtime/image/image_validity.h"

namespace {

// One axis of a sprite blit, logical coordinates of each image.
struct Run {
    int d, dn;  // destination start and length
    int s, sn;  // source start and length
};

// The platform refuses source rectangles outside the source: the source run is cut to the
// source's pixels (origin: its viewport origin) and the destination run in proportion, rounded
// to the nearest pixel. False when nothing is left.
bool cuttosource(Run& run, int origin, int size) {
    const long long start = static_cast<long long>(run.s) + origin;
    const long long low = start > 0 ? start : 0;
    const long long end = start + run.sn;
    const long long high = end < size ? end : size;
    if (low >= high) return false;
    // round(part * dn / sn) with part <= sn: fits 64 unsigned bits whatever the ints.
    auto scaled = [&](long long part) {
        const auto twice =
            2ull * static_cast<unsigned long long>(part) * static_cast<unsigned long long>(run.dn);
        return static_cast<long long>((twice + static_cast<unsigned long long>(run.sn)) /
                                      (2ull * static_cast<unsigned long long>(run.sn)));
    };
    const long long d_low = run.d + scaled(low - start);
    const long long d_high = run.d + scaled(high - start);
    if (d_low >= d_high) return false;
    run = {static_cast<int>(d_low), static_cast<int>(d_high - d_low),
           static_cast<int>(low - origin), static_cast<int>(high - low)};
    return true;
}

// Resolves, checks and fits the rectangles, then makes the platform call: a result code.
template <class Draw>
int spriteblit(IMAGE& src, IMAGE* dst, const wchar_t* method, Run x, Run y, Draw draw) {
    checkimage(&src, method);
    IMAGE* target = resolveimage(dst, NullArgument::lowersmark);
    if (target == nullptr) return SPRITE_NO_IMAGE;
    if (x.dn < 0 || y.dn < 0 || x.sn < 0 || y.sn < 0) return SPRITE_BAD_SIZE;
    if (x.dn == 0 || y.dn == 0 || x.sn == 0 || y.sn == 0) return 0;
    POINT origin = {0, 0};
    GetViewportOrgEx(src.hdc, &origin);
    if (!cuttosource(x, origin.x, src.width) || !cuttosource(y, origin.y, src.height)) return 0;
    return draw(*target, x, y) ? 0 : SPRITE_REFUSED;
}

// w = 0 asks for the whole source, as in the alpha blends.
Run blockrun(int d, int s, int n, int whole) {
    return {d, n, s, n == 0 ? whole : n};
}

// Keeps the destination's stretch mode as the caller left it.
class StretchMode {
  public:
    StretchMode(HDC dc, int mode) : dc_(dc), previous_(SetStretchBltMode(dc, mode)) {}
    ~StretchMode() {
        if (previous_ != 0) SetStretchBltMode(dc_, previous_);
    }
    StretchMode(const StretchMode&) = delete;
    StretchMode& operator=(const StretchMode&) = delete;

  private:
    HDC dc_;
    int previous_;
};

}  // namespace

int IMAGE::putimage_smooth(IMAGE* dst, int xd, int yd, int wd, int hd, int xs, int ys, int ws,
                           int hs, uint32_t rop) {
    checkimage(this, L"IMAGE::putimage_smooth");
    IMAGE* target = resolveimage(dst, NullArgument::lowersmark);
    if (target == nullptr) return SPRITE_NO_IMAGE;
    const StretchMode mode(target->hdc, HALFTONE);
    return StretchBlt(target->hdc, xd, yd, wd, hd, hdc, xs, ys, ws, hs, rop) ? 0 : SPRITE_REFUSED;
}

int IMAGE::putimage_srcalpha(IMAGE* dst, int xd, int yd, int wd, int hd, int xs, int ys, int ws,
                             int hs, unsigned char alpha, bool smooth) {
    return spriteblit(*this, dst, L"IMAGE::putimage_srcalpha", {xd, wd, xs, ws}, {yd, hd, ys, hs},
                      [&](IMAGE& target, const Run& x, const Run& y) {
                          const StretchMode mode(target.hdc, smooth ? HALFTONE : COLORONCOLOR);
                          const BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
                          return AlphaBlend(target.hdc, x.d, y.d, x.dn, y.dn, hdc, x.s, y.s, x.sn,
                                            y.sn, blend);
                      });
}

int IMAGE::putimage_srcalpha(IMAGE* dst, int dx, int dy, unsigned char alpha, int sx, int sy, int w,
                             int h) {
    const Run x = blockrun(dx, sx, w, width);
    const Run y = blockrun(dy, sy, w == 0 ? 0 : h, height);
    return putimage_srcalpha(dst, x.d, y.d, x.sn, y.sn, x.s, y.s, x.sn, y.sn, alpha, false);
}

int IMAGE::putimage_transparent(IMAGE* dst, int xd, int yd, int wd, int hd, int xs, int ys, int ws,
                                int hs, uint32_t key) {
    // The key is a colour word 0x00RRGGBB; the platform takes it as a COLORREF.
    const COLORREF colorref = colorrefof(key & 0x00FFFFFFu);
    return spriteblit(*this, dst, L"IMAGE::putimage_transparent", {xd, wd, xs, ws},
                      {yd, hd, ys, hs}, [&](IMAGE& target, const Run& x, const Run& y) {
                          return TransparentBlt(target.hdc, x.d, y.d, x.dn, y.dn, hdc, x.s, y.s,
                                                x.sn, y.sn, colorref);
                      });
}

int IMAGE::putimage_transparent(IMAGE* dst, int dx, int dy, uint32_t key, int sx, int sy, int w,
                                int h) {
    const Run x = blockrun(dx, sx, w, width);
    const Run y = blockrun(dy, sy, w == 0 ? 0 : h, height);
    return putimage_transparent(dst, x.d, y.d, x.sn, y.sn, x.s, y.s, x.sn, y.sn, key);
}

int putimage_smooth(PIMAGE dst, int xd, int yd, int wd, int hd, PIMAGE src, int xs, int ys, int ws,
                    int hs, uint32_t rop) {
    if (!isrealimage(src)) return SPRITE_NO_IMAGE;
    return src->putimage_smooth(dst, xd, yd, wd, hd, xs, ys, ws, hs, rop);
}

int putimage_srcalpha(PIMAGE dst, PIMAGE src, int dx, int dy, unsigned char alpha, int sx, int sy,
                      int w, int h) {
    if (!isrealimage(src)) return SPRITE_NO_IMAGE;
    return src->putimage_srcalpha(dst, dx, dy, alpha, sx, sy, w, h);
}

int putimage_srcalpha(PIMAGE dst, int xd, int yd, int wd, int hd, PIMAGE src, int xs, int ys,
                      int ws, int hs, unsigned char alpha, bool smooth) {
    if (!isrealimage(src)) return SPRITE_NO_IMAGE;
    return src->putimage_srcalpha(dst, xd, yd, wd, hd, xs, ys, ws, hs, alpha, smooth);
}

int putimage_transparent(PIMAGE dst, PIMAGE src, int dx, int dy, uint32_t key, int sx, int sy,
                         int w, int h) {
    if (!isrealimage(src)) return SPRITE_NO_IMAGE;
    return src->putimage_transparent(dst, dx, dy, key, sx, sy, w, h);
}

int putimage_transparent(PIMAGE dst, int xd, int yd, int wd, int hd, PIMAGE src, int xs, int ys,
                         int ws, int hs, uint32_t key) {
    if (!isrealimage(src)) return SPRITE_NO_IMAGE;
    return src->putimage_transparent(dst, xd, yd, wd, hd, xs, ys, ws, hs, key);
}
