// Polylines and polygons from arrays of points, with either fill rule, and the flood fill.
#include "runtime/image/colour_word.h"
#include "runtime/image/hollow_selection.h"
#include "runtime/image/image_argument.h"

namespace {

// Result codes shared by these functions: 0 when drawn, -1 when there is no image or it has no
// device context, -2 when the points are refused or the GDI call fails.
constexpr int kDrawn = 0;
constexpr int kNoImage = -1;
constexpr int kRefused = -2;

// Outline draws only the pen, inside only the brush, and both draws pen and brush together.
enum class Parts { outline, inside, both };

// A polygon needs at least two points. The fill rule is set for this call only and put back
// afterwards; a previous mode of 0 means the set failed, so there is nothing to restore.
int drawpoints(const POINT* points, int n, bool winding, Parts parts, PIMAGE pimg,
               const char* caller) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark, caller);
    if (image == nullptr || image->hdc == nullptr) return kNoImage;
    if (points == nullptr || n < 2) return kRefused;
    HDC dc = image->hdc;
    const int previous_mode = SetPolyFillMode(dc, winding ? WINDING : ALTERNATE);
    BOOL drawn;
    if (parts == Parts::both) {
        drawn = Polygon(dc, points, n);
    } else {
        // Outline hollows the brush so only the pen shows; inside hollows the pen so only the
        // brush fills.
        const HollowSelection hollow(
            dc, parts == Parts::outline ? HollowSelection::brush : HollowSelection::pen);
        drawn = Polygon(dc, points, n);
    }
    if (previous_mode != 0) SetPolyFillMode(dc, previous_mode);
    return drawn ? kDrawn : kRefused;
}

}  // namespace

// Unlike the polygons, one point is accepted here: it reports drawn without calling Polyline.
int drawpolyline(const POINT* points, int n, PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark);
    if (image == nullptr || image->hdc == nullptr) return kNoImage;
    if (points == nullptr || n < 1) return kRefused;
    // A single point is a line of no length: nothing to draw.
    if (n == 1) return kDrawn;
    return Polyline(image->hdc, points, n) ? kDrawn : kRefused;
}

int drawpolygon(const POINT* points, int n, PIMAGE pimg) {
    return drawpoints(points, n, false, Parts::outline, pimg, __func__);
}

int fillpolygon(const POINT* points, int n, bool winding, PIMAGE pimg) {
    return drawpoints(points, n, winding, Parts::inside, pimg, __func__);
}

int solidpolygon(const POINT* points, int n, bool winding, PIMAGE pimg) {
    return drawpoints(points, n, winding, Parts::both, pimg, __func__);
}

// Fills outward from (x, y) with the selected brush until it meets border_color; a failed
// ExtFloodFill gives -2.
int floodfill(int x, int y, uint32_t border_color, PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark);
    if (image == nullptr || image->hdc == nullptr) return kNoImage;
    return ExtFloodFill(image->hdc, x, y, colorrefof(border_color), FLOODFILLBORDER) ? kDrawn
                                                                                     : kRefused;
}
