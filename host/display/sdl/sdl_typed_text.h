// Text typed into an SDL window as the platform's UTF-16 code units.
#pragma once

#include <SDL.h>

#include <string>

namespace host {

// SDL's UTF-8, with each ill-formed part one U+FFFD, as the platform's text calls decode it.
std::u16string typed_text(const SDL_TextInputEvent& event);

}  // namespace host
