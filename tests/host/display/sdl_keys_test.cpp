// The SDL back end's key table: SDL's keys to the platform's virtual keys and scan codes.
#include <gtest/gtest.h>

#ifdef ZOR_WITH_SDL

#include "host/display/sdl/sdl_keys.h"
#include "host/win32_types.h"

namespace {

// `scancode` is the physical key, `sym` is what the layout makes of it, and `mod` is the modifier
// state. A 0 in either expected field means none.
struct KeyCase {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
    int virtual_key;
    int scan_code;
};

// This is the Num Lock state. Keypad 7 gives VK_NUMPAD7 with it and VK_HOME without it, while its
// scan code stays the same.
constexpr Uint16 kNum = KMOD_NUM;

// In the second row, the virtual key follows the letter the layout gives and the scan code follows
// the physical key. SELECT shows that a key can have a virtual key without a scan code. POWER and
// KP_EQUALS give neither. INTERNATIONAL4 and LANG1 have a 0 sym, so the scancode alone decides
// them.
const KeyCase kCases[] = {
    {SDL_SCANCODE_A, SDLK_a, 0, 'A', 0x1E},
    {SDL_SCANCODE_Q, SDLK_a, 0, 'A', 0x10},  // a French layout: the key's letter names it
    {SDL_SCANCODE_0, SDLK_0, 0, '0', 0x0B},
    {SDL_SCANCODE_F1, SDLK_F1, 0, VK_F1, 0x3B},
    {SDL_SCANCODE_F12, SDLK_F12, 0, VK_F12, 0x58},
    {SDL_SCANCODE_F24, SDLK_F24, 0, VK_F24, 0x76},
    {SDL_SCANCODE_KP_7, SDLK_KP_7, kNum, VK_NUMPAD7, 0x47},
    {SDL_SCANCODE_KP_7, SDLK_KP_7, 0, VK_HOME, 0x47},
    {SDL_SCANCODE_KP_5, SDLK_KP_5, 0, VK_CLEAR, 0x4C},
    {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, kNum, VK_DIVIDE, 0x35},
    {SDL_SCANCODE_KP_COMMA, SDLK_KP_COMMA, kNum, VK_SEPARATOR, 0x7E},
    {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0, VK_OEM_1, 0x27},
    {SDL_SCANCODE_SLASH, SDLK_SLASH, 0, VK_OEM_2, 0x35},
    {SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, 0, VK_OEM_102, 0x56},
    {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0, VK_LSHIFT, 0x2A},
    {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0, VK_RSHIFT, 0x36},
    {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0, VK_RCONTROL, 0x1D},
    {SDL_SCANCODE_RALT, SDLK_RALT, 0, VK_RMENU, 0x38},
    {SDL_SCANCODE_LGUI, SDLK_LGUI, 0, VK_LWIN, 0x5B},
    {SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0, VK_APPS, 0x5D},
    {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0, VK_CAPITAL, 0x3A},
    {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0, VK_SNAPSHOT, 0x37},
    {SDL_SCANCODE_HELP, SDLK_HELP, 0, VK_HELP, 0x63},
    {SDL_SCANCODE_SLEEP, SDLK_SLEEP, 0, VK_SLEEP, 0x5F},
    {SDL_SCANCODE_SELECT, SDLK_SELECT, 0, VK_SELECT, 0},
    {SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY, 0, VK_MEDIA_PLAY_PAUSE, 0x22},
    {SDL_SCANCODE_AUDIONEXT, SDLK_AUDIONEXT, 0, VK_MEDIA_NEXT_TRACK, 0x19},
    {SDL_SCANCODE_AUDIOPREV, SDLK_AUDIOPREV, 0, VK_MEDIA_PREV_TRACK, 0x10},
    {SDL_SCANCODE_AUDIOSTOP, SDLK_AUDIOSTOP, 0, VK_MEDIA_STOP, 0x24},
    {SDL_SCANCODE_AUDIOMUTE, SDLK_AUDIOMUTE, 0, VK_VOLUME_MUTE, 0x20},
    {SDL_SCANCODE_VOLUMEUP, SDLK_VOLUMEUP, 0, VK_VOLUME_UP, 0x30},
    {SDL_SCANCODE_VOLUMEDOWN, SDLK_VOLUMEDOWN, 0, VK_VOLUME_DOWN, 0x2E},
    {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, 0, VK_BROWSER_BACK, 0x6A},
    {SDL_SCANCODE_AC_HOME, SDLK_AC_HOME, 0, VK_BROWSER_HOME, 0x32},
    {SDL_SCANCODE_AC_BOOKMARKS, SDLK_AC_BOOKMARKS, 0, VK_BROWSER_FAVORITES, 0x66},
    {SDL_SCANCODE_MAIL, SDLK_MAIL, 0, VK_LAUNCH_MAIL, 0x6C},
    {SDL_SCANCODE_CALCULATOR, SDLK_CALCULATOR, 0, VK_LAUNCH_APP2, 0x21},
    {SDL_SCANCODE_INTERNATIONAL4, 0, 0, VK_CONVERT, 0x79},
    {SDL_SCANCODE_LANG1, 0, 0, VK_HANGUL, 0x72},
    {SDL_SCANCODE_POWER, SDLK_POWER, 0, 0, 0},  // no virtual key: left out
    {SDL_SCANCODE_KP_EQUALS, SDLK_KP_EQUALS, kNum, 0, 0},
};

// The trace names the failing key. The keysym is zeroed so that any field a case leaves unset is
// 0.
TEST(SdlKeys, TableOfKeys) {
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        SDL_Keysym key = {};
        key.scancode = c.scancode;
        key.sym = c.sym;
        key.mod = c.mod;
        host::KeyCodes codes = host::key_codes_for(key);
        EXPECT_EQ(codes.virtual_key, c.virtual_key);
        EXPECT_EQ(codes.scan_code, c.scan_code);
    }
}

// Every virtual key the table gives is one the platform names (nonzero, below 256), and the
// plain modifiers never come from SDL: it always tells the side.
TEST(SdlKeys, EveryScanCodeGivesAPlatformKeyOrNone) {
    // Each scancode SDL defines is tried with Num Lock on and a 0 sym.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        SDL_Keysym key = {};
        key.scancode = static_cast<SDL_Scancode>(code);
        key.mod = kNum;
        int vk = host::key_codes_for(key).virtual_key;
        // A virtual key of 0 passes here, because "none" is an allowed answer.
        EXPECT_TRUE(vk >= 0 && vk < 256) << code;
        EXPECT_NE(vk, VK_SHIFT);
        EXPECT_NE(vk, VK_CONTROL);
        EXPECT_NE(vk, VK_MENU);
    }
}

}  // namespace

#endif
