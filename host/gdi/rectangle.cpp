// Rectangle and FillRect. The right and bottom edges are exclusive: Rectangle fills the box with
// the brush and outlines its outermost pixels with the pen (a wide pen centred on them, or
// inside them for PS_INSIDEFRAME); FillRect paints the box with the given brush and no pen.
#include "host/gdi/dc_access.h"
#include "host/gdi/device_points.h"
#include "host/gdi/gdi_api.h"
#include "host/gdi/span_filler.h"
#include "host/kernel/kernel_api.h"

namespace {

using namespace host::gdi;

BOOL refuse() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// The device box between two logical corners, or none when a corner is out of range.
std::optional<Box> device_box(const DeviceContext& dc, int left, int top, int right, int bottom) {
    const auto a = device_point(dc, left, top);
    const auto b = device_point(dc, right, bottom);
    if (!a || !b) return std::nullopt;
    return ordered_box(a->x, a->y, b->x, b->y);
}

void outline_box(const Box& box, const Pen& pen, const PenPlotter& plotter) {
    const int64_t inset = pen.inside_frame ? pen.width / 2 : 0;
    const int64_t l = box.left + inset;
    const int64_t t = box.top + inset;
    const int64_t r = std::max(l, box.right - 1 - inset);
    const int64_t b = std::max(t, box.bottom - 1 - inset);
    LineStroke(pen, plotter).figure({{l, t}, {r, t}, {r, b}, {l, b}}, true);
}

}  // namespace

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    DcAccess access(dc);
    if (!access.ok()) return FALSE;
    const DeviceContext& context = access.dst();
    const std::optional<Box> box = device_box(context, left, top, right, bottom);
    if (!box) return refuse();
    if (box->empty()) return TRUE;
    SpanFiller(BrushPattern(context), access.dst_surface(), access.dst_clip()).fill_box(*box);
    const Pen& pen = *context.pen;
    if (pen.draws) {
        outline_box(*box, pen, PenPlotter{access.dst_surface(), access.dst_clip(), pen.pixel});
    }
    return TRUE;
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DcAccess access(dc);
    if (!access.ok()) return 0;
    const Brush* object = find_object_of<Brush>(brush);
    if (rect == nullptr || object == nullptr) return refuse();
    const DeviceContext& context = access.dst();
    const std::optional<Box> box =
        device_box(context, rect->left, rect->top, rect->right, rect->bottom);
    if (!box) return refuse();
    // As on the platform, a rectangle given right to left or bottom to top is empty.
    if (rect->right <= rect->left || rect->bottom <= rect->top) return TRUE;
    SpanFiller(BrushPattern(context, *object), access.dst_surface(), access.dst_clip())
        .fill_box(*box);
    return TRUE;
}
