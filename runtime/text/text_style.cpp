// The text settings of an image, all kept in its device context: the selected font, the text
// colour and the background mode.
#include <algorithm>
#include <cwchar>

#include "runtime/image/colour_word.h"
#include "runtime/image/image_argument.h"
#include "runtime/text/wide_text.h"

namespace {

// Any flag outside these three makes settextfont refuse the call.
constexpr int kAllStyles = TEXT_BOLD | TEXT_ITALIC | TEXT_UNDERLINE;
// settextfont accepts heights from 1 up to this.
constexpr int kLargestHeight = 1024;

// The image whose device context a text setting changes, or null.
IMAGE* styledimage(PIMAGE pimg, const char* caller = __builtin_FUNCTION()) {
    IMAGE* image = resolveimage(pimg, NullArgument::keepsmark, caller);
    // An image without a device context has nowhere to keep text settings, so it counts as none.
    return image != nullptr && image->hdc != nullptr ? image : nullptr;
}

// A positive lfHeight asks the font mapper for that cell height; with a null face the name stays
// empty and the mapper picks the face.
LOGFONTW describefont(int height, const char* face, int flags) {
    LOGFONTW font = {};
    font.lfHeight = height;
    font.lfWeight = (flags & TEXT_BOLD) != 0 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (flags & TEXT_ITALIC) != 0;
    font.lfUnderline = (flags & TEXT_UNDERLINE) != 0;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = ANTIALIASED_QUALITY;
    if (face != nullptr) {
        const std::wstring name = widetext(face);
        // At most LF_FACESIZE - 1 characters are copied, so the zero-filled last element ends the
        // name; a longer face is cut.
        const size_t kept = std::min<size_t>(name.size(), LF_FACESIZE - 1);
        std::wmemcpy(font.lfFaceName, name.data(), kept);
    }
    return font;
}

}  // namespace

int settextfont(int height, const char* face, int flags, PIMAGE pimg) {
    IMAGE* image = styledimage(pimg);
    if (image == nullptr) return TEXT_NO_IMAGE;
    if (height < 1 || height > kLargestHeight || (flags & ~kAllStyles) != 0) {
        return TEXT_BAD_ARGUMENT;
    }
    const LOGFONTW description = describefont(height, face, flags);
    HFONT font = CreateFontIndirectW(&description);
    if (font == nullptr) return TEXT_FAILED;
    // SelectObject hands back the font it replaced; null means the selection failed, so the new
    // font is freed and the old one stays selected.
    HGDIOBJ previous = SelectObject(image->hdc, font);
    if (previous == nullptr) {
        DeleteObject(font);
        return TEXT_FAILED;
    }
    // The replaced font is deleted here; deleting a stock font, such as a context's first one,
    // does nothing.
    DeleteObject(previous);
    return 0;
}

int settextcolor(uint32_t color, PIMAGE pimg) {
    IMAGE* image = styledimage(pimg);
    if (image == nullptr) return TEXT_NO_IMAGE;
    // The colour stays in the context and applies to every later drawtext on this image.
    SetTextColor(image->hdc, colorrefof(color));
    return 0;
}

int settextbackground(bool opaque, PIMAGE pimg) {
    IMAGE* image = styledimage(pimg);
    if (image == nullptr) return TEXT_NO_IMAGE;
    // OPAQUE fills each text cell with the context's background colour; TRANSPARENT leaves the
    // pixels behind the glyphs.
    SetBkMode(image->hdc, opaque ? OPAQUE : TRANSPARENT);
    return 0;
}
