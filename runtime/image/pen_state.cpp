// The pen of an image: its colour, style, pattern and thickness, kept in step with the pen
// selected into the image's device context.
#include "runtime/image/colour_word.h"
#include "runtime/image/image_argument.h"
#include "runtime/image/pen_dashes.h"

namespace {

HPEN createuserstyledpen(const IMAGE& image, COLORREF color) {
    const PenDashes dashes = pendashes(image.pen_pattern);
    const LOGBRUSH brush = {BS_SOLID, color, 0};
    return ExtCreatePen(dashes.style, static_cast<DWORD>(image.pen_thickness), &brush, dashes.count,
                        dashes.count > 0 ? dashes.runs : nullptr);
}

// Makes the pen from the stored style, thickness and pattern; a pen that cannot be made leaves
// the previous one selected.
void selectnewpen(IMAGE& image) {
    const COLORREF color = colorrefof(image.pen_color);
    HPEN pen;
    if (image.pen_style == PS_USERSTYLE) {
        pen = createuserstyledpen(image, color);
    } else {
        const LOGPEN description = {
            static_cast<UINT>(image.pen_style), {image.pen_thickness, 0}, color};
        pen = CreatePenIndirect(&description);
    }
    if (pen == nullptr) return;
    HGDIOBJ previous = SelectObject(image.hdc, pen);
    if (previous != nullptr) DeleteObject(previous);
}

}  // namespace

void setpencolor(uint32_t color, PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark);
    if (image == nullptr || image->hdc == nullptr) return;
    image->pen_color = color;
    SetTextColor(image->hdc, colorrefof(color));
    selectnewpen(*image);
}

void setpenstyle(int style, uint16_t pattern, int thickness, PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::keepsmark);
    if (image == nullptr) return;
    image->pen_thickness = thickness;
    image->pen_thickness_f = static_cast<float>(thickness);
    image->pen_style = style;
    image->pen_pattern = pattern;
    if (image->hdc != nullptr) selectnewpen(*image);
}
