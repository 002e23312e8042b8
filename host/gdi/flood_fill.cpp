// ExtFloodFill: the brush fills the 4-connected area around a point, up to a border colour
// (FLOODFILLBORDER) or as far as a surface colour reaches (FLOODFILLSURFACE), inside the clip.
// Rows are filled whole and their neighbours queued as seeds on the heap, with a bit per pixel
// for what was taken, so neither the stack nor a brush whose colour matches the test can run away.
#include <vector>

#include "host/gdi/colour.h"
#include "host/gdi/dc_access.h"
#include "host/gdi/gdi_api.h"
#include "host/gdi/span_filler.h"
#include "host/kernel/kernel_api.h"

namespace {

using namespace host::gdi;

// Colours compare without their top byte, which a COLORREF does not carry.
constexpr uint32_t kColourBits = 0x00FFFFFFu;

struct Seed {
    int64_t x;
    int64_t y;
};

class FloodFill {
  public:
    FloodFill(const Surface& surface, const SpanFiller& filler, COLORREF colour, bool surface_mode)
        : surface_(surface),
          filler_(filler),
          clip_(filler.clip()),
          colour_(pixel_of(colour) & kColourBits),
          surface_mode_(surface_mode),
          taken_(static_cast<size_t>((clip_.width() * clip_.height() + 63) / 64)) {}

    bool fillable(int64_t x, int64_t y) const {
        if (is_taken(x, y)) return false;
        const bool same = (surface_.at(x, y) & kColourBits) == colour_;
        return surface_mode_ ? same : !same;
    }
    void run(Seed start);

  private:
    size_t bit(int64_t x, int64_t y) const {
        return static_cast<size_t>((y - clip_.top) * clip_.width() + (x - clip_.left));
    }
    bool is_taken(int64_t x, int64_t y) const {
        const size_t i = bit(x, y);
        return ((taken_[i / 64] >> (i % 64)) & 1u) != 0;
    }
    void seed_row(int64_t y, int64_t left, int64_t right);

    const Surface& surface_;
    const SpanFiller& filler_;
    const Box clip_;
    const uint32_t colour_;
    const bool surface_mode_;
    std::vector<uint64_t> taken_;
    std::vector<Seed> seeds_;
};

void FloodFill::run(Seed start) {
    seeds_.push_back(start);
    while (!seeds_.empty()) {
        const Seed seed = seeds_.back();
        seeds_.pop_back();
        const int64_t y = seed.y;
        if (!fillable(seed.x, y)) continue;
        int64_t left = seed.x;
        while (left > clip_.left && fillable(left - 1, y)) --left;
        int64_t right = seed.x + 1;
        while (right < clip_.right && fillable(right, y)) ++right;
        for (int64_t x = left; x < right; ++x) {
            const size_t i = bit(x, y);
            taken_[i / 64] |= uint64_t{1} << (i % 64);
        }
        filler_.fill(y, left, right);
        if (y > clip_.top) seed_row(y - 1, left, right);
        if (y + 1 < clip_.bottom) seed_row(y + 1, left, right);
    }
}

// One seed for each stretch of fillable pixels of row y under [left, right).
void FloodFill::seed_row(int64_t y, int64_t left, int64_t right) {
    bool in_stretch = false;
    for (int64_t x = left; x < right; ++x) {
        const bool open = fillable(x, y);
        if (open && !in_stretch) seeds_.push_back({x, y});
        in_stretch = open;
    }
}

}  // namespace

BOOL WINAPI ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type) {
    DcAccess access(dc);
    if (!access.ok()) return FALSE;
    if (type != FLOODFILLBORDER && type != FLOODFILLSURFACE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DeviceContext& context = access.dst();
    const int64_t px = int64_t{x} + context.origin.x;
    const int64_t py = int64_t{y} + context.origin.y;
    const Box clip = access.dst_clip();
    if (!clip.contains(px, py)) return FALSE;
    const SpanFiller filler(BrushPattern(context), access.dst_surface(), clip);
    FloodFill fill(access.dst_surface(), filler, color, type == FLOODFILLSURFACE);
    // As on the platform, a start on the border (or off the surface colour) fills nothing.
    if (!fill.fillable(px, py)) return FALSE;
    fill.run({px, py});
    return TRUE;
}
