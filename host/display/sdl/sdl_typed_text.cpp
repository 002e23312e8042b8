// Typed text from SDL's text events.
#include "host/display/sdl/sdl_typed_text.h"

#include <string_view>

#include "host/unicode/conversions.h"

namespace host {

std::u16string typed_text(const SDL_TextInputEvent& event) {
    // SDL ends the text with a null; should it ever fill the field, the field's size is the end.
    const std::string_view field(event.text, sizeof event.text);
    return unicode::utf16_from_utf8(field.substr(0, field.find('\0')));
}

}  // namespace host
