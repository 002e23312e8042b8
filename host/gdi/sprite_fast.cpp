// Fast AlphaBlend and TransparentBlt: the area clipped once, each destination row's source read
// in place, gathered or filtered, then composed whole by the vector rows.
#include "host/gdi/sprite_request.h"
#include "host/gdi/sprite_rows.h"
#include "host/gdi/stretch_rows.h"

namespace host::gdi {

void fast_sprite_blt(const SpriteRequest& r) {
    Box area =
        intersect({r.x.dst_low(), r.y.dst_low(), r.x.dst_high(), r.y.dst_high()}, r.dst_clip);
    area = inside_source(r.x, r.y, r.src, area);
    if (area.empty()) return;
    const SpriteRows& rows = sprite_row_variants().widest();
    auto compose = r.kind == SpriteKind::colour_key     ? rows.colour_key
                   : r.kind == SpriteKind::source_alpha ? rows.source_alpha
                                                        : rows.constant_alpha;
    const uint32_t value = r.kind == SpriteKind::colour_key ? r.key : r.constant;
    const int n = static_cast<int>(area.width());
    StretchRows source(r.src, r.x, r.y, area, r.smooth);
    for (int64_t y = area.top; y < area.bottom; ++y)
        compose(r.dst.row(y) + area.left, source.row(y), n, value);
}

}  // namespace host::gdi
