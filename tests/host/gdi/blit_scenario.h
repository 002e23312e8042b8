// Random settings around a BitBlt or StretchBlt call (surfaces, brush, background, origins,
// clip), a way to run the call both through the fast paths and the reference, and the pieces of
// a one-pixel-at-a-time model of what the call must do.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "tests/host/gdi/gdi_test_support.h"
#include "tests/support/fast_paths.h"

namespace gditest {

enum class BrushKind { solid, hatched, hollow };

struct Surroundings {
    int dst_width = 1;
    int dst_height = 1;
    bool dst_bottom_up = false;
    bool same_dc = false;  // the source is the destination
    int src_width = 1;
    int src_height = 1;
    bool src_bottom_up = false;
    BrushKind brush = BrushKind::solid;
    int hatch = 0;
    COLORREF brush_colour = 0;
    COLORREF background = 0;
    int background_mode = OPAQUE;
    POINT dst_origin = {0, 0};
    POINT src_origin = {0, 0};
    std::optional<RECT> clip;  // device coordinates
    uint32_t seed = 0;

    int source_width() const { return same_dc ? dst_width : src_width; }
    int source_height() const { return same_dc ? dst_height : src_height; }
};

inline Surroundings random_surroundings(std::mt19937& random) {
    Surroundings s;
    s.dst_width = random_between(random, 1, 24);
    s.dst_height = random_between(random, 1, 24);
    s.dst_bottom_up = random_between(random, 0, 3) == 0;
    s.same_dc = random_between(random, 0, 3) == 0;
    s.src_width = random_between(random, 1, 24);
    s.src_height = random_between(random, 1, 24);
    s.src_bottom_up = random_between(random, 0, 3) == 0;
    const int brush = random_between(random, 0, 7);
    s.brush = brush == 0 ? BrushKind::solid : brush == 7 ? BrushKind::hollow : BrushKind::hatched;
    s.hatch = brush % 6;
    s.brush_colour = static_cast<COLORREF>(random());
    s.background = static_cast<COLORREF>(random());
    s.background_mode = random_between(random, 0, 1) == 0 ? OPAQUE : TRANSPARENT;
    s.dst_origin = {random_between(random, -3, 3), random_between(random, -3, 3)};
    s.src_origin = {random_between(random, -3, 3), random_between(random, -3, 3)};
    if (random_between(random, 0, 2) == 0) {
        const int left = random_between(random, -4, s.dst_width / 2);
        const int top = random_between(random, -4, s.dst_height / 2);
        s.clip = RECT{left, top, left + random_between(random, 0, s.dst_width + 4),
                      top + random_between(random, 0, s.dst_height + 4)};
    }
    s.seed = static_cast<uint32_t>(random());
    return s;
}

// The pixels the surfaces start with, rows from the top.
struct Images {
    std::vector<uint32_t> dst;
    std::vector<uint32_t> src;
};

inline Images initial_images(const Surroundings& s) {
    std::mt19937 random(s.seed);
    Images images;
    images.dst =
        testsupport::random_pixels(random, static_cast<size_t>(s.dst_width) * s.dst_height);
    images.src = s.same_dc ? images.dst
                           : testsupport::random_pixels(
                                 random, static_cast<size_t>(s.src_width) * s.src_height);
    return images;
}

inline HBRUSH make_brush(const Surroundings& s) {
    LOGBRUSH description = {BS_SOLID, s.brush_colour, 0};
    if (s.brush == BrushKind::hatched)
        description = {BS_HATCHED, s.brush_colour, static_cast<ULONG_PTR>(s.hatch)};
    if (s.brush == BrushKind::hollow) description = {BS_NULL, 0, 0};
    return CreateBrushIndirect(&description);
}

// Sets everything up, makes the call with the fast paths on or off, and returns the destination.
inline std::vector<uint32_t> run_call(const Surroundings& s, bool fast,
                                      const std::function<void(HDC dst, HDC src)>& call) {
    const Images images = initial_images(s);
    Canvas dst(s.dst_width, s.dst_height, s.dst_bottom_up);
    dst.load(images.dst);
    std::optional<Canvas> src;
    if (!s.same_dc) {
        src.emplace(s.src_width, s.src_height, s.src_bottom_up);
        src->load(images.src);
    }
    HDC src_dc = s.same_dc ? dst.dc() : src->dc();
    Selected brush(dst.dc(), make_brush(s));
    SetBkColor(dst.dc(), s.background);
    SetBkMode(dst.dc(), s.background_mode);
    SetViewportOrgEx(dst.dc(), s.dst_origin.x, s.dst_origin.y, nullptr);
    if (!s.same_dc) SetViewportOrgEx(src_dc, s.src_origin.x, s.src_origin.y, nullptr);
    if (s.clip) {
        HRGN region = CreateRectRgn(s.clip->left, s.clip->top, s.clip->right, s.clip->bottom);
        SelectClipRgn(dst.dc(), region);
        DeleteObject(region);
    }
    {
        testsupport::ScopedFastPaths fast_paths(fast);
        call(dst.dc(), src_dc);
    }
    return dst.snapshot();
}

// The source's viewport origin as the call sees it.
inline POINT source_origin(const Surroundings& s) {
    return s.same_dc ? s.dst_origin : s.src_origin;
}

// Whether the raster operation's truth table depends on an input: 4 for P, 2 for S, 1 for D.
inline bool reads(uint8_t rop, int input) {
    for (int minterm = 0; minterm < 8; ++minterm) {
        if (((rop >> minterm) & 1) != ((rop >> (minterm ^ input)) & 1)) return true;
    }
    return false;
}

// Bit by bit: result bit = bit (p << 2 | s << 1 | d) of the index.
inline uint32_t apply_rop(uint8_t rop, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t result = 0;
    for (int bit = 0; bit < 32; ++bit) {
        const int row =
            static_cast<int>(((p >> bit) & 1) << 2 | ((s >> bit) & 1) << 1 | ((d >> bit) & 1));
        result |= static_cast<uint32_t>((rop >> row) & 1) << bit;
    }
    return result;
}

inline uint32_t pixel_of(COLORREF c) {
    return (c & 0xFF00FF00u) | ((c & 0xFF) << 16) | ((c >> 16) & 0xFF);
}

// The brush at device pixel (x, y); false where the brush leaves the pixel alone.
inline bool pattern_at(const Surroundings& s, int x, int y, uint32_t& p) {
    if (s.brush == BrushKind::hollow) return false;
    if (s.brush == BrushKind::solid) {
        p = pixel_of(s.brush_colour);
        return true;
    }
    const bool line = hatch_line(s.hatch, x, y);
    if (!line && s.background_mode == TRANSPARENT) return false;
    p = pixel_of(line ? s.brush_colour : s.background);
    return true;
}

// The one-pixel reference: destination pixel (x, y) after the operation with source pixel
// (sx, sy) of the source's memory. Where it reads a source or pattern pixel that is not there, the
// destination stays as it was.
inline void apply_one_pixel(const Surroundings& s, const Images& before, uint8_t rop, int x, int y,
                            int sx, int sy, std::vector<uint32_t>& after) {
    uint32_t src = 0;
    if (reads(rop, 2)) {
        if (sx < 0 || sy < 0 || sx >= s.source_width() || sy >= s.source_height()) return;
        src = before.src[static_cast<size_t>(sy) * s.source_width() + sx];
    }
    uint32_t pattern = 0;
    if (reads(rop, 4) && !pattern_at(s, x, y, pattern)) return;
    uint32_t& d = after[static_cast<size_t>(y) * s.dst_width + x];
    d = apply_rop(rop, pattern, src, d);
}

inline bool inside_clip(const Surroundings& s, int x, int y) {
    return !s.clip ||
           (x >= s.clip->left && x < s.clip->right && y >= s.clip->top && y < s.clip->bottom);
}

// Runs the same call through the fast paths and the reference: the pixels must be identical.
inline void expect_fast_matches_reference(const Surroundings& s,
                                          const std::function<void(HDC, HDC)>& call,
                                          const std::string& label) {
    const std::vector<uint32_t> fast = run_call(s, true, call);
    const std::vector<uint32_t> reference = run_call(s, false, call);
    ASSERT_EQ(fast, reference) << label;
}

}  // namespace gditest
