// Block clipping of the alpha blends, in 64-bit arithmetic so extreme arguments cannot overflow.
#include "runtime/image/blend_block.h"

namespace {

// Written out rather than std::min: the platform's headers may define min as a macro.
long long smaller(long long a, long long b) {
    return a < b ? a : b;
}

// One axis of the block: destination start, source start, length.
struct Span {
    long long d, s, n;
};

// Cuts what lies before the start of the source or of the destination.
void cutleading(Span& span) {
    if (span.s < 0) {
        span.n += span.s;
        span.d -= span.s;
        span.s = 0;
    }
    if (span.d < 0) {
        span.s -= span.d;
        span.n += span.d;
        span.d = 0;
    }
}

void cuttrailing(Span& span, long long dst_size, long long src_size) {
    span.n = smaller(span.n, dst_size - span.d);
    span.n = smaller(span.n, src_size - span.s);
}

}  // namespace

bool clipblendblock(BlendBlock& block, const IMAGE& dst, const IMAGE& src, const IMAGE* opacity) {
    long long w = block.w;
    long long h = block.h;
    if (w == 0) {
        w = src.width;
        h = src.height;
    }
    Span x = {block.dx, block.sx, smaller(w, src.width)};
    Span y = {block.dy, block.sy, smaller(h, src.height)};
    cutleading(x);
    cutleading(y);
    cuttrailing(x, dst.width, src.width);
    cuttrailing(y, dst.height, src.height);
    if (opacity != nullptr) {
        x.n = smaller(x.n, opacity->width - x.s);
        y.n = smaller(y.n, opacity->height - y.s);
    }
    if (x.n <= 0 || y.n <= 0) return false;
    block = {static_cast<int>(x.d), static_cast<int>(y.d), static_cast<int>(x.s),
             static_cast<int>(y.s), static_cast<int>(x.n), static_cast<int>(y.n)};
    return true;
}
