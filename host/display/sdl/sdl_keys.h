// The platform's virtual-key codes and set-1 scan codes for SDL's keys.
#pragma once

#include <SDL.h>

namespace host {

struct KeyCodes {
    int virtual_key;  // 0: a key this mapping leaves out
    int scan_code;
};

// Letters and digits follow the active layout, as the platform's virtual keys do; every other
// key is named by its place on a US keyboard. The numeric pad gives cursor keys while Num Lock
// is off.
KeyCodes key_codes_for(const SDL_Keysym& key);

}  // namespace host
