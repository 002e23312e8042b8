// The objects behind GDI handles: bitmaps, pens, brushes, fonts and regions, all tagged as GDI
// objects and told apart by their kind.
#pragma once

#include <cstdint>
#include <vector>

#include "host/gdi/box.h"
#include "host/gdi/pixel_memory.h"
#include "host/gdi/surface.h"
#include "host/handle.h"
#include "host/win32_types.h"

namespace host::gdi {

enum class Kind { bitmap, pen, brush, font, region };

class GdiObject : public Object {
  public:
    static constexpr uint32_t kTag = 0x4F494447;  // "GDIO"
    GdiObject(Kind kind, bool stock) : Object(kTag), kind(kind), stock(stock) {}

    const Kind kind;
    // Stock objects live for the whole process and are never deleted.
    const bool stock;
    // How many device contexts have it selected; a selected object is not deleted.
    int selections = 0;
};

// The live GDI object of type T at handle, or null for anything else.
template <class T>
T* find_object_of(const void* handle) {
    GdiObject* object = lookup<GdiObject>(handle);
    return object != nullptr && object->kind == T::kKind ? static_cast<T*>(object) : nullptr;
}

// The handle of an object: the address the registry knows it by.
template <class Handle>
Handle handle_of(Object* object) {
    return reinterpret_cast<Handle>(object);
}

class Bitmap : public GdiObject {
  public:
    static constexpr Kind kKind = Kind::bitmap;
    // rows: the height of the DIB; negative is top-down as on the platform.
    Bitmap(bool stock, int width, int rows) : GdiObject(kKind, stock), width(width), rows(rows) {}

    Surface surface() const;

    const int width;
    const int rows;
    uint32_t* bits = nullptr;  // the first word in memory
    PixelMemory memory;
};

// How a line ends, at the ends of an open arc and of each dash.
enum class Cap { round, square, flat };

class Pen : public GdiObject {
  public:
    static constexpr Kind kKind = Kind::pen;
    explicit Pen(bool stock = false) : GdiObject(kKind, stock) {}

    bool draws = true;          // false for PS_NULL
    bool inside_frame = false;  // PS_INSIDEFRAME: the whole line stays inside the box
    int width = 1;              // in pixels, at least 1
    uint32_t pixel = 0;         // colour word written
    Cap cap = Cap::round;
    // Alternating on and off lengths in pixels, starting with on; empty for a solid line.
    std::vector<uint32_t> dashes;
};

enum class BrushStyle { solid, hatched, hollow };

class Brush : public GdiObject {
  public:
    static constexpr Kind kKind = Kind::brush;
    explicit Brush(bool stock = false) : GdiObject(kKind, stock) {}

    BrushStyle style = BrushStyle::solid;
    int hatch = 0;  // HS_* for a hatched brush
    uint32_t pixel = 0;
};

class Font : public GdiObject {
  public:
    static constexpr Kind kKind = Kind::font;
    // The stock font describes nothing: the default face at the default height.
    explicit Font(bool stock, const LOGFONTW& description = {})
        : GdiObject(kKind, stock), description(description) {}

    const LOGFONTW description;
};

class Region : public GdiObject {
  public:
    static constexpr Kind kKind = Kind::region;
    explicit Region(const Box& box) : GdiObject(kKind, false), box(box) {}

    const Box box;
};

// What every new device context starts with.
struct StockObjects {
    Bitmap* bitmap;  // 1 x 1
    Pen* black_pen;
    Brush* white_brush;
    Font* default_font;
};
const StockObjects& stock_objects();

}  // namespace host::gdi
