// Bitmap surfaces and the stock objects.
#include "host/gdi/gdi_objects.h"

namespace host::gdi {

Surface Bitmap::surface() const {
    const int height = rows < 0 ? -rows : rows;
    Surface s;
    s.width = width;
    s.height = height;
    if (rows < 0) {
        s.top_row = bits;
        s.stride = width;
    } else {
        s.top_row = bits + static_cast<ptrdiff_t>(height - 1) * width;
        s.stride = -static_cast<ptrdiff_t>(width);
    }
    return s;
}

namespace {

StockObjects make_stock_objects() {
    static uint32_t stock_pixel = 0;
    auto* bitmap = new Bitmap(true, 1, -1);
    bitmap->bits = &stock_pixel;
    auto* pen = new Pen(true);
    pen->pixel = 0;
    auto* brush = new Brush(true);
    brush->pixel = 0x00FFFFFFu;
    return {bitmap, pen, brush, new Font(true)};
}

}  // namespace

// Never destroyed: handles to them may be used while the process exits.
const StockObjects& stock_objects() {
    static const StockObjects* objects = new StockObjects(make_stock_objects());
    return *objects;
}

}  // namespace host::gdi
