// Pixels, lines, rectangles, ellipses and pies on an image through its device context: the pen
// the image keeps draws outlines, its brush fills.
#include <algorithm>

#include "runtime/image/arc_corners.h"
#include "runtime/image/colour_word.h"
#include "runtime/image/hollow_selection.h"
#include "runtime/image/image_argument.h"

namespace {

// The device context of the image pimg names, or null; drawing lowers the update mark.
HDC drawingdc(PIMAGE pimg, const char* caller = __builtin_FUNCTION()) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark, caller);
    return image != nullptr ? image->hdc : nullptr;
}

enum class Parts { outline, inside, both };

// Rectangle or Ellipse with the pen, the brush or both.
template <class Shape>
void drawbox(Shape shape, int left, int top, int right, int bottom, Parts parts, HDC dc) {
    if (dc == nullptr) return;
    if (parts == Parts::both) {
        shape(dc, left, top, right, bottom);
        return;
    }
    const HollowSelection hollow(
        dc, parts == Parts::outline ? HollowSelection::brush : HollowSelection::pen);
    shape(dc, left, top, right, bottom);
}

void drawpieparts(int x, int y, int start, int end, int rx, int ry, Parts parts, HDC dc) {
    auto pie = [&](HDC target, int, int, int, int) {
        const ArcCorners c = arccorners(x, y, start, end, rx, ry);
        Pie(target, c.left, c.top, c.right, c.bottom, c.x_start, c.y_start, c.x_end, c.y_end);
    };
    drawbox(pie, 0, 0, 0, 0, parts, dc);
}

}  // namespace

void putpixelat(int x, int y, uint32_t color, PIMAGE pimg) {
    HDC dc = drawingdc(pimg);
    if (dc != nullptr) SetPixelV(dc, x, y, colorrefof(color));
}

void drawline(int x1, int y1, int x2, int y2, PIMAGE pimg) {
    HDC dc = drawingdc(pimg);
    if (dc == nullptr) return;
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void drawrect(int left, int top, int right, int bottom, PIMAGE pimg) {
    drawbox(Rectangle, left, top, right, bottom, Parts::outline, drawingdc(pimg));
}

// FillRect, with the corners taken in any order as the other boxes are.
void fillrect(int left, int top, int right, int bottom, PIMAGE pimg) {
    HDC dc = drawingdc(pimg);
    if (dc == nullptr) return;
    const RECT box = {std::min(left, right), std::min(top, bottom), std::max(left, right),
                      std::max(top, bottom)};
    FillRect(dc, &box, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
}

void solidrect(int left, int top, int right, int bottom, PIMAGE pimg) {
    drawbox(Rectangle, left, top, right, bottom, Parts::both, drawingdc(pimg));
}

void drawellipse(int left, int top, int right, int bottom, PIMAGE pimg) {
    drawbox(Ellipse, left, top, right, bottom, Parts::outline, drawingdc(pimg));
}

void fillellipse(int left, int top, int right, int bottom, PIMAGE pimg) {
    drawbox(Ellipse, left, top, right, bottom, Parts::inside, drawingdc(pimg));
}

void solidellipse(int left, int top, int right, int bottom, PIMAGE pimg) {
    drawbox(Ellipse, left, top, right, bottom, Parts::both, drawingdc(pimg));
}

// The disc inside the ring drawcircle draws for the same centre and radius.
void fillcircle(int x, int y, int r, PIMAGE pimg) {
    const ArcCorners c = arccorners(x, y, 0, 0, r, r);
    drawbox(Ellipse, c.left, c.top, c.right, c.bottom, Parts::inside, drawingdc(pimg));
}

void solidcircle(int x, int y, int r, PIMAGE pimg) {
    const ArcCorners c = arccorners(x, y, 0, 0, r, r);
    drawbox(Ellipse, c.left, c.top, c.right, c.bottom, Parts::both, drawingdc(pimg));
}

void drawpie(int x, int y, int start, int end, int rx, int ry, PIMAGE pimg) {
    drawpieparts(x, y, start, end, rx, ry, Parts::outline, drawingdc(pimg));
}

void fillpie(int x, int y, int start, int end, int rx, int ry, PIMAGE pimg) {
    drawpieparts(x, y, start, end, rx, ry, Parts::inside, drawingdc(pimg));
}

void solidpie(int x, int y, int start, int end, int rx, int ry, PIMAGE pimg) {
    drawpieparts(x, y, start, end, rx, ry, Parts::both, drawingdc(pimg));
}
