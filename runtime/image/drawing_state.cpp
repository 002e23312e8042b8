// The brush, background, viewport and stored settings of an image, kept in step with its
// device context.
#include "runtime/image/colour_word.h"
#include "runtime/image/image_argument.h"
#include "runtime/image/pixel_loops.h"

namespace {

struct BrushPattern {
    UINT style;
    ULONG_PTR hatch;
};

// Pattern 0 or below gives a solid brush and 1 or 12 and above give a solid brush with hatch 0;
// 2..11 index the table from its start, so pattern 5 takes kHatched[3], a forward-diagonal hatch.
BrushPattern brushpattern(int pattern) {
    static constexpr BrushPattern kHatched[] = {
        {BS_HATCHED, HS_VERTICAL},  {BS_HATCHED, HS_BDIAGONAL}, {BS_HATCHED, HS_BDIAGONAL},
        {BS_HATCHED, HS_FDIAGONAL}, {BS_HATCHED, HS_FDIAGONAL}, {BS_HATCHED, HS_CROSS},
        {BS_HATCHED, HS_DIAGCROSS}, {BS_HATCHED, HS_VERTICAL},  {BS_HATCHED, HS_DIAGCROSS},
        {BS_HATCHED, HS_DIAGCROSS},
    };
    if (pattern <= 0) return {BS_SOLID, 1};
    if (pattern >= 2 && pattern <= 11) return kHatched[pattern - 2];
    return {BS_SOLID, 0};
}

// Only pulls each edge inside the image, so a right of 800 on a 640-wide image becomes 640; it
// does not check that left stays below right.
void clamptoimage(IMAGE& image) {
    if (image.view_left < 0) image.view_left = 0;
    if (image.view_top < 0) image.view_top = 0;
    if (image.view_right > image.width) image.view_right = image.width;
    if (image.view_bottom > image.height) image.view_bottom = image.height;
}

// Clip region (viewport or whole image) and origin from the stored viewport.
void applyviewport(IMAGE& image) {
    HRGN region = image.view_clip != 0 ? CreateRectRgn(image.view_left, image.view_top,
                                                       image.view_right, image.view_bottom)
                                       : CreateRectRgn(0, 0, image.width, image.height);
    // SelectClipRgn takes a copy of the region, so the handle can be deleted on the next line.
    SelectClipRgn(image.hdc, region);
    DeleteObject(region);
    // Moving the origin to the viewport's corner makes later drawing coordinates relative to the
    // viewport.
    SetViewportOrgEx(image.hdc, image.view_left, image.view_top, nullptr);
}

// The caller default is taken at each call site, so resolveimage reports setbackcolor or
// setbackcolorraw rather than this helper. The old colour is written out only when an image with a
// device context is found.
IMAGE* backgroundtarget(uint32_t color, PIMAGE pimg, uint32_t* old_color,
                        const char* caller = __builtin_FUNCTION()) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark, caller);
    if (image == nullptr || image->hdc == nullptr) return nullptr;
    *old_color = image->back_color;
    image->back_color = color;
    SetBkColor(image->hdc, colorrefof(color));
    return image;
}

}  // namespace

void setbrushstyle(int pattern, uint32_t color, PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::keepsmark);
    if (image == nullptr) return;
    image->fill_color = color;
    if (image->hdc == nullptr) return;
    // Storing fill_color before the device-context check means an image without one still records
    // its colour.
    const BrushPattern kind = brushpattern(pattern);
    const LOGBRUSH description = {kind.style, colorrefof(color), kind.hatch};
    HBRUSH brush = CreateBrushIndirect(&description);
    if (brush == nullptr) return;
    HGDIOBJ previous = SelectObject(image->hdc, brush);
    if (previous != nullptr) DeleteObject(previous);
}

void setbackcolor(uint32_t color, PIMAGE pimg) {
    uint32_t old_color = 0;
    IMAGE* image = backgroundtarget(color, pimg, &old_color);
    if (image == nullptr) return;
    // The width and height are multiplied as size_t so large images cannot overflow int; every
    // pixel equal to the old background then takes the new one.
    const size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    pixelloops().replace(image->pixels, count, old_color, color);
}

void setbackcolorraw(uint32_t color, PIMAGE pimg) {
    uint32_t old_color = 0;
    // Unlike setbackcolor, the pixels already drawn keep the old background.
    backgroundtarget(color, pimg, &old_color);
}

void setviewrect(int left, int top, int right, int bottom, int clip, PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark);
    if (image == nullptr) return;
    if (image->hdc != nullptr) SetViewportOrgEx(image->hdc, 0, 0, nullptr);
    image->view_left = left;
    image->view_top = top;
    image->view_right = right;
    image->view_bottom = bottom;
    image->view_clip = clip;
    // The stored viewport is clamped before it is applied, so the clip region never reaches
    // outside the surface.
    clamptoimage(*image);
    if (image->hdc != nullptr) applyviewport(*image);
}

void settextanchor(int h, int v, PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::keepsmark);
    if (image == nullptr) return;
    image->text_anchor_h = h;
    image->text_anchor_v = v;
}

void setoptionflag(uint8_t flag, PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark);
    if (image != nullptr) image->option_flag = flag;
}
