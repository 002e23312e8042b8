// Ellipse, Pie and Chord: the brush fills the ellipse of the box (or the part of it cut off by
// the two radii or by the chord), the pen draws its outline as Arc does, and the straight edges
// as lines to the points where the rays meet the ellipse.
#include <cmath>
#include <limits>

#include "host/gdi/arc_rasterisers.h"
#include "host/gdi/dc_access.h"
#include "host/gdi/device_points.h"
#include "host/gdi/filled_ellipse.h"
#include "host/gdi/gdi_api.h"
#include "host/gdi/span_filler.h"
#include "host/kernel/kernel_api.h"

namespace {

using namespace host::gdi;

enum class Closure { whole, pie, chord };

struct DoubledPoint {
    double x;
    double y;
};

// Where a ray meets the ellipse, relative to the centre in doubled, y-up coordinates.
DoubledPoint on_ellipse(const ArcGeometry& arc, const RayVector& ray) {
    // Terms of the ellipse equation (x / axis_x2)^2 + (y / axis_y2)^2, since the doubled semi-axes
    // are axis_x2 and axis_y2. A nonzero component along a zero axis gives infinity, so that ray
    // maps to the centre.
    auto part = [](double v, int64_t axis) {
        if (v == 0.0) return 0.0;
        if (axis == 0) return std::numeric_limits<double>::infinity();
        return (v / static_cast<double>(axis)) * (v / static_cast<double>(axis));
    };
    const double vx = static_cast<double>(ray.x);
    const double vy = static_cast<double>(ray.y);
    // Example: axis_x2 10, axis_y2 6 and ray (3, 0) give q = 0.09 and s = 1 / 0.3, so the point is
    // (10, 0), the right end of the ellipse.
    const double q = part(vx, arc.axis_x2) + part(vy, arc.axis_y2);
    const double s = std::isinf(q) ? 0.0 : 1.0 / std::sqrt(q);
    return {vx * s, vy * s};
}

// Halves the doubled sum back to pixels and rounds to nearest, halves upward. y is subtracted
// because the point is y-up and the device is y-down. Example: centre_x2 21 and p.x 10 give
// floor(15.5 + 0.5) = 16.
DevicePoint device_pixel(const ArcGeometry& arc, DoubledPoint p) {
    return {
        static_cast<int64_t>(std::floor((static_cast<double>(arc.centre_x2) + p.x) / 2.0 + 0.5)),
        static_cast<int64_t>(std::floor((static_cast<double>(arc.centre_y2) - p.y) / 2.0 + 0.5))};
}

class EllipseShape {
  public:
    EllipseShape(const ArcGeometry& arc, Closure closure)
        : arc_(arc),
          closure_(closure),
          start_(on_ellipse(arc, arc.start)),
          end_(on_ellipse(arc, arc.end)) {}

    void fill(const SpanFiller& filler) const;
    void outline(const Pen& pen, const PenPlotter& plotter) const;

  private:
    bool inside(int64_t x, int64_t y) const;

    // Held by reference, so the ArcGeometry must outlive the shape, as the local in
    // draw_ellipse_shape does.
    const ArcGeometry& arc_;
    Closure closure_;
    DoubledPoint start_;
    DoubledPoint end_;
};

// Only called for pie and chord rows. v is the doubled, y-up vector from the centre to the pixel
// centre, the same frame that start_ and end_ use.
bool EllipseShape::inside(int64_t x, int64_t y) const {
    const RayVector v{2 * x - arc_.centre_x2, arc_.centre_y2 - 2 * y};
    if (closure_ == Closure::pie) return on_arc(arc_, v);
    // The arc runs counterclockwise from start to end: its side of the chord is the right.
    const double cx = end_.x - start_.x;
    const double cy = end_.y - start_.y;
    const double px = static_cast<double>(v.x) - start_.x;
    const double py = static_cast<double>(v.y) - start_.y;
    // A negative or zero cross product of the chord direction with the point's offset puts the
    // point on the right of the chord, or on it, so pixels on the chord are filled.
    return cx * py - cy * px <= 0.0;
}

void EllipseShape::fill(const SpanFiller& filler) const {
    if (filler.paints_nothing()) return;
    const FilledEllipse rows(arc_);
    const Box& clip = filler.clip();
    const int64_t top = std::max(rows.top(), clip.top);
    const int64_t bottom = std::min(rows.bottom(), clip.bottom);
    for (int64_t y = top; y < bottom; ++y) {
        const int64_t left = std::max(rows.left(y), clip.left);
        const int64_t right = std::min(rows.right(y), clip.right);
        // A full arc leaves nothing cut off, so even a pie or chord fills whole rows.
        if (closure_ == Closure::whole || arc_.full) {
            filler.fill(y, left, right);
            continue;
        }
        // Pixels outside the pie or chord split the row into spans. Each non-inside x flushes
        // [run, x) and skips itself. Forcing x == right to flush ends the last span. Example: left
        // 0, right 4, with x = 2 outside, fills [0, 2) and [3, 4).
        int64_t run = left;
        for (int64_t x = left; x <= right; ++x) {
            if (x < right && inside(x, y)) continue;
            filler.fill(y, run, x);
            run = x + 1;
        }
    }
}

void EllipseShape::outline(const Pen& pen, const PenPlotter& plotter) const {
    // Widths up to 1 take the thin one-pixel ring, wider pens the wide rasteriser. The straight
    // edges then go through LineStroke with the same pen.
    if (pen.width <= 1) {
        draw_thin_arc(arc_, pen, plotter);
    } else {
        draw_wide_arc(arc_, pen, plotter);
    }
    const DevicePoint start = device_pixel(arc_, start_);
    const DevicePoint end = device_pixel(arc_, end_);
    if (closure_ == Closure::chord) {
        // The chord's edge runs from the end point back to the start point, closing the
        // counterclockwise arc.
        LineStroke(pen, plotter).segment(end, start);
    } else if (closure_ == Closure::pie) {
        const DevicePoint centre = device_pixel(arc_, {0.0, 0.0});
        // An open figure from the end through the centre to the start. The arc itself closes it.
        LineStroke(pen, plotter).figure({end, centre, start}, false);
    }
}

BOOL refuse() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

BOOL draw_ellipse_shape(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start,
                        int x_end, int y_end, Closure closure) {
    DcAccess access(dc);
    if (!access.ok()) return FALSE;
    const DeviceContext& context = access.dst();
    const auto a = device_point(context, left, top);
    const auto b = device_point(context, right, bottom);
    const auto s = device_point(context, x_start, y_start);
    const auto e = device_point(context, x_end, y_end);
    // Any of the four points failing to map to device space is an invalid parameter.
    if (!a || !b || !s || !e) return refuse();
    const Box box = ordered_box(a->x, a->y, b->x, b->y);
    if (box.width() > kLargestBoxSide || box.height() > kLargestBoxSide) return refuse();
    // A zero-area box succeeds with nothing drawn, brush or pen.
    if (box.empty()) return TRUE;
    const ArcGeometry arc = make_arc_geometry(box, s->x, s->y, e->x, e->y);
    const EllipseShape shape(arc, closure);
    // The fill comes before the outline, so the pen draws over the brush where they meet.
    shape.fill(SpanFiller(BrushPattern(context), access.dst_surface(), access.dst_clip()));
    const Pen& pen = *context.pen;
    if (pen.draws)
        shape.outline(pen, PenPlotter{access.dst_surface(), access.dst_clip(), pen.pixel});
    return TRUE;
}

}  // namespace

// The whole ellipse, its outline starting at the right end of the horizontal axis.
BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom) {
    // Summed in 64 bits so that top + bottom cannot overflow int.
    const int y = static_cast<int>((int64_t{top} + bottom) / 2);
    return draw_ellipse_shape(dc, left, top, right, bottom, right, y, right, y, Closure::whole);
}

BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start,
                int x_end, int y_end) {
    return draw_ellipse_shape(dc, left, top, right, bottom, x_start, y_start, x_end, y_end,
                              Closure::pie);
}

BOOL WINAPI Chord(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start,
                  int x_end, int y_end) {
    return draw_ellipse_shape(dc, left, top, right, bottom, x_start, y_start, x_end, y_end,
                              Closure::chord);
}
