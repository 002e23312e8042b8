// Polygon fills: the reference asks every pixel of the bounding box for its winding number, the
// fast path sorts the crossings of the edges active in each row. Crossings are compared exactly in
// integers.
#include "host/gdi/polygon_fill.h"

#include <algorithm>

#include "host/gdi/nearly_sorted.h"
#include "host/pixels/fast_paths.h"

namespace host::gdi {
namespace {

// An edge from its upper end (top, x_top) to its lower end, and +1 or -1 for its direction.
struct Edge {
    int64_t top;
    int64_t bottom;  // exclusive
    int64_t x_top;
    int64_t x_bottom;
    int direction;

    bool in_row(int64_t y) const { return y >= top && y < bottom; }
    // Whether the edge crosses row y at or left of column x.
    bool crosses_by(int64_t y, int64_t x) const {
        const int64_t dy = bottom - top;
        return x_top * dy + (y - top) * (x_bottom - x_top) <= x * dy;
    }
    // The crossing with row y as a column times the height: x = numerator(y) / height().
    int64_t height() const { return bottom - top; }
    int64_t numerator(int64_t y) const { return x_top * height() + (y - top) * (x_bottom - x_top); }
    // The first column at or right of the crossing with row y.
    int64_t first_column(int64_t y) const {
        const int64_t n = numerator(y);
        const int64_t dy = height();
        return n >= 0 ? (n + dy - 1) / dy : -((-n) / dy);
    }
};

// An edge's first column on successive rows without a division per row: the column steps by
// whole columns plus a remainder that carries, as in a line drawer.
class EdgeWalker {
  public:
    EdgeWalker(const Edge& edge, int64_t y)
        : edge_(&edge),
          column_(edge.first_column(y)),
          carry_(column_ * edge.height() - edge.numerator(y)) {
        const int64_t dx = edge.x_bottom - edge.x_top;
        const int64_t dy = edge.height();
        step_ = dx >= 0 ? dx / dy : -((-dx + dy - 1) / dy);  // floor
        rest_ = dx - step_ * dy;                             // in [0, dy)
    }
    const Edge& edge() const { return *edge_; }
    int64_t column() const { return column_; }
    void next_row() {
        column_ += step_;
        carry_ -= rest_;
        if (carry_ < 0) {
            ++column_;
            carry_ += edge_->height();
        }
    }

  private:
    const Edge* edge_;
    int64_t column_;
    int64_t carry_;  // column * height - numerator, in [0, height)
    int64_t step_ = 0;
    int64_t rest_ = 0;
};

std::vector<Edge> edges_of(const std::vector<DevicePoint>& points) {
    std::vector<Edge> edges;
    for (size_t i = 0; i < points.size(); ++i) {
        const DevicePoint a = points[i];
        const DevicePoint b = points[(i + 1) % points.size()];
        if (a.y == b.y) continue;
        if (a.y < b.y) {
            edges.push_back({a.y, b.y, a.x, b.x, 1});
        } else {
            edges.push_back({b.y, a.y, b.x, a.x, -1});
        }
    }
    return edges;
}

bool inside(int winding, int mode) {
    return mode == WINDING ? winding != 0 : (winding & 1) != 0;
}

Box bounds_of(const std::vector<DevicePoint>& points) {
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const DevicePoint& p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x + 1);
        box.bottom = std::max(box.bottom, p.y + 1);
    }
    return box;
}

void fill_by_pixel(const std::vector<Edge>& edges, int mode, const Box& area,
                   const SpanFiller& filler) {
    for (int64_t y = area.top; y < area.bottom; ++y) {
        for (int64_t x = area.left; x < area.right; ++x) {
            int winding = 0;
            for (const Edge& e : edges) {
                if (e.in_row(y) && e.crosses_by(y, x)) winding += e.direction;
            }
            if (inside(winding, mode)) filler.fill(y, x, x + 1);
        }
    }
}

// Edges in order of their upper ends enter the active list at their first row and leave it after
// their last, so a row looks only at the edges crossing it. The list is kept in column order:
// from one row to the next only edges that cross each other change places.
void fill_by_row(std::vector<Edge> edges, int mode, const Box& area, const SpanFiller& filler) {
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.top < b.top; });
    std::vector<EdgeWalker> active;
    size_t next = 0;
    for (int64_t y = area.top; y < area.bottom; ++y) {
        std::erase_if(active, [y](const EdgeWalker& e) { return e.edge().bottom <= y; });
        for (; next < edges.size() && edges[next].top <= y; ++next) {
            if (edges[next].bottom > y) active.emplace_back(edges[next], y);
        }
        sort_nearly_sorted(active, [](const EdgeWalker& a, const EdgeWalker& b) {
            return a.column() < b.column();
        });
        int winding = 0;
        for (size_t i = 0; i + 1 < active.size(); ++i) {
            winding += active[i].edge().direction;
            if (inside(winding, mode)) filler.fill(y, active[i].column(), active[i + 1].column());
        }
        for (EdgeWalker& e : active) e.next_row();
    }
}

}  // namespace

void fill_polygon(const std::vector<DevicePoint>& points, int mode, const SpanFiller& filler) {
    if (points.size() < 3 || filler.paints_nothing()) return;
    const Box area = intersect(bounds_of(points), filler.clip());
    if (area.empty()) return;
    std::vector<Edge> edges = edges_of(points);
    if (pixels::fast_paths_enabled()) {
        fill_by_row(std::move(edges), mode, area, filler);
    } else {
        fill_by_pixel(edges, mode, area, filler);
    }
}

}  // namespace host::gdi
