// Message boxes: written to stderr, where they are seen even without a desktop, and shown on
// the desktop as SDL's own modal box.
#include <SDL.h>

#include <cstdio>

#include "host/display/sdl/sdl_back_end.h"
#include "host/unicode/conversions.h"

namespace host {

int SdlDisplay::message_box(HWND, const std::wstring& caption, const std::wstring& text,
                            UINT type) {
    std::string title = unicode::utf8_from_wide(caption);
    std::string body = unicode::utf8_from_wide(text);
    std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
    std::fflush(stderr);
    Uint32 icon = (type & MB_ICONERROR) != 0 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    // Without a desktop this fails; stderr already has the message.
    SDL_ShowSimpleMessageBox(icon, title.c_str(), body.c_str(), nullptr);
    return IDOK;
}

}  // namespace host
