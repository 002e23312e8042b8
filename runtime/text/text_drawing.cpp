// Drawing and measuring text through the platform's text calls, with the image's anchors
// turned into the device context's text alignment.
#include <climits>
#include <cwchar>

#include "runtime/image/image_argument.h"
#include "runtime/text/wide_text.h"

namespace {

UINT horizontalalign(int h) {
    switch (h) {
        case TEXT_CENTER:
            return TA_CENTER;
        case TEXT_RIGHT:
            return TA_RIGHT;
        default:
            return TA_LEFT;
    }
}

// The alignment for the vertical anchor, and how far y moves first: the platform has no
// middle alignment, so the middle is the top half a line higher.
UINT verticalalign(int v, HDC dc, int* shift) {
    *shift = 0;
    switch (v) {
        case TEXT_BOTTOM:
            return TA_BOTTOM;
        case TEXT_BASELINE:
            return TA_BASELINE;
        case TEXT_MIDDLE: {
            TEXTMETRICW metrics = {};
            if (GetTextMetricsW(dc, &metrics)) *shift = -(metrics.tmHeight / 2);
            return TA_TOP;
        }
        default:
            return TA_TOP;
    }
}

int textlength(const wchar_t* text) {
    const size_t length = std::wcslen(text);
    return length > INT_MAX ? INT_MAX : static_cast<int>(length);
}

// The extent of text on the image pimg names, or a failure code.
int measure(const wchar_t* text, PIMAGE pimg, SIZE* extent,
            const char* caller = __builtin_FUNCTION()) {
    const IMAGE* image = resolveimage(pimg, NullArgument::keepsmark, caller);
    if (image == nullptr || image->hdc == nullptr) return TEXT_NO_IMAGE;
    if (text == nullptr) return TEXT_BAD_ARGUMENT;
    if (!GetTextExtentPoint32W(image->hdc, text, textlength(text), extent)) return TEXT_FAILED;
    return 0;
}

}  // namespace

int drawtext(int x, int y, const wchar_t* text, PIMAGE pimg) {
    const IMAGE* image = resolveimage(pimg, NullArgument::lowersmark);
    if (image == nullptr || image->hdc == nullptr) return TEXT_NO_IMAGE;
    if (text == nullptr) return TEXT_BAD_ARGUMENT;
    int shift = 0;
    const UINT align = horizontalalign(image->text_anchor_h) |
                       verticalalign(image->text_anchor_v, image->hdc, &shift);
    SetTextAlign(image->hdc, align);
    const long long top = static_cast<long long>(y) + shift;
    if (!TextOutW(image->hdc, x, static_cast<int>(top), text, textlength(text))) {
        return TEXT_FAILED;
    }
    return 0;
}

int drawtext(int x, int y, const char* utf8, PIMAGE pimg) {
    if (utf8 == nullptr) {
        const IMAGE* image = resolveimage(pimg, NullArgument::lowersmark);
        return image == nullptr || image->hdc == nullptr ? TEXT_NO_IMAGE : TEXT_BAD_ARGUMENT;
    }
    return drawtext(x, y, widetext(utf8).c_str(), pimg);
}

int textwidth(const wchar_t* text, PIMAGE pimg) {
    SIZE extent = {};
    const int result = measure(text, pimg, &extent);
    return result < 0 ? result : extent.cx;
}

int textwidth(const char* utf8, PIMAGE pimg) {
    if (utf8 == nullptr) return measure(nullptr, pimg, nullptr);
    return textwidth(widetext(utf8).c_str(), pimg);
}

int textheight(const wchar_t* text, PIMAGE pimg) {
    SIZE extent = {};
    const int result = measure(text, pimg, &extent);
    return result < 0 ? result : extent.cy;
}

int textheight(const char* utf8, PIMAGE pimg) {
    if (utf8 == nullptr) return measure(nullptr, pimg, nullptr);
    return textheight(widetext(utf8).c_str(), pimg);
}
