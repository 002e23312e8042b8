// The key table: SDL scan code to virtual key and set-1 scan code on a US keyboard.
// Covers letters, digits, F1 to F24, the cursor and page keys, Insert, Delete, Home, End, the
// numeric pad (Num Lock on and off), left and right Shift, Ctrl, Alt and Windows, the menu key,
// the lock keys, Print Screen, Pause, the US punctuation keys, the extra key of 102-key
// boards, Clear, Help, Sleep and the other named keys of the platform, the media, volume,
// browser and launch keys, and the kana, conversion and Korean keys. Leaves out keys the
// platform has no virtual key for, Shift turning the pad into cursor keys, and the prefix
// byte of extended scan codes (media keys give their second byte; the virtual keys tell
// them apart). Keys without a set-1 scan code give 0.
#include "host/display/sdl/sdl_keys.h"

#include <iterator>

#include "host/win32_types.h"

namespace host {
namespace {

struct Entry {
    SDL_Scancode sdl;
    int virtual_key;
    int scan_code;
};

// Letters, digits and F1 to F24 come in runs and are filled in by code_from_runs.
constexpr Entry kNamedKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN, 0x1C},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E},
    {SDL_SCANCODE_TAB, VK_TAB, 0x0F},
    {SDL_SCANCODE_SPACE, VK_SPACE, 0x39},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, VK_OEM_2, 0x35},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0x56},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0x3A},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0x37},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0x46},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45},
    {SDL_SCANCODE_INSERT, VK_INSERT, 0x52},
    {SDL_SCANCODE_HOME, VK_HOME, 0x47},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, 0x49},
    {SDL_SCANCODE_DELETE, VK_DELETE, 0x53},
    {SDL_SCANCODE_END, VK_END, 0x4F},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0x51},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, 0x4D},
    {SDL_SCANCODE_LEFT, VK_LEFT, 0x4B},
    {SDL_SCANCODE_DOWN, VK_DOWN, 0x50},
    {SDL_SCANCODE_UP, VK_UP, 0x48},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0x35},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0x4A},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1, 0x4F},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2, 0x50},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3, 0x51},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4, 0x4B},
    {SDL_SCANCODE_KP_5, VK_NUMPAD5, 0x4C},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6, 0x4D},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7, 0x47},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8, 0x48},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9, 0x49},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 0x53},
    {SDL_SCANCODE_APPLICATION, VK_APPS, 0x5D},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL, 0x1D},
    {SDL_SCANCODE_LSHIFT, VK_LSHIFT, 0x2A},
    {SDL_SCANCODE_LALT, VK_LMENU, 0x38},
    {SDL_SCANCODE_LGUI, VK_LWIN, 0x5B},
    {SDL_SCANCODE_RCTRL, VK_RCONTROL, 0x1D},
    {SDL_SCANCODE_RSHIFT, VK_RSHIFT, 0x36},
    {SDL_SCANCODE_RALT, VK_RMENU, 0x38},
    {SDL_SCANCODE_RGUI, VK_RWIN, 0x5C},
    {SDL_SCANCODE_CLEAR, VK_CLEAR, 0x4C},
    {SDL_SCANCODE_KP_CLEAR, VK_CLEAR, 0x4C},
    {SDL_SCANCODE_CANCEL, VK_CANCEL, 0x46},
    {SDL_SCANCODE_SELECT, VK_SELECT, 0},
    {SDL_SCANCODE_EXECUTE, VK_EXECUTE, 0},
    {SDL_SCANCODE_HELP, VK_HELP, 0x63},
    {SDL_SCANCODE_SLEEP, VK_SLEEP, 0x5F},
    {SDL_SCANCODE_CRSEL, VK_CRSEL, 0},
    {SDL_SCANCODE_EXSEL, VK_EXSEL, 0},
    {SDL_SCANCODE_KP_COMMA, VK_SEPARATOR, 0x7E},
    {SDL_SCANCODE_INTERNATIONAL2, VK_KANA, 0x70},
    {SDL_SCANCODE_INTERNATIONAL4, VK_CONVERT, 0x79},
    {SDL_SCANCODE_INTERNATIONAL5, VK_NONCONVERT, 0x7B},
    {SDL_SCANCODE_LANG1, VK_HANGUL, 0x72},
    {SDL_SCANCODE_LANG2, VK_HANJA, 0x71},
    {SDL_SCANCODE_AC_BACK, VK_BROWSER_BACK, 0x6A},
    {SDL_SCANCODE_AC_FORWARD, VK_BROWSER_FORWARD, 0x69},
    {SDL_SCANCODE_AC_REFRESH, VK_BROWSER_REFRESH, 0x67},
    {SDL_SCANCODE_AC_STOP, VK_BROWSER_STOP, 0x68},
    {SDL_SCANCODE_AC_SEARCH, VK_BROWSER_SEARCH, 0x65},
    {SDL_SCANCODE_AC_BOOKMARKS, VK_BROWSER_FAVORITES, 0x66},
    {SDL_SCANCODE_AC_HOME, VK_BROWSER_HOME, 0x32},
    {SDL_SCANCODE_AUDIOMUTE, VK_VOLUME_MUTE, 0x20},
    {SDL_SCANCODE_MUTE, VK_VOLUME_MUTE, 0x20},
    {SDL_SCANCODE_VOLUMEDOWN, VK_VOLUME_DOWN, 0x2E},
    {SDL_SCANCODE_VOLUMEUP, VK_VOLUME_UP, 0x30},
    {SDL_SCANCODE_AUDIONEXT, VK_MEDIA_NEXT_TRACK, 0x19},
    {SDL_SCANCODE_AUDIOPREV, VK_MEDIA_PREV_TRACK, 0x10},
    {SDL_SCANCODE_AUDIOSTOP, VK_MEDIA_STOP, 0x24},
    {SDL_SCANCODE_AUDIOPLAY, VK_MEDIA_PLAY_PAUSE, 0x22},
    {SDL_SCANCODE_MAIL, VK_LAUNCH_MAIL, 0x6C},
    {SDL_SCANCODE_MEDIASELECT, VK_LAUNCH_MEDIA_SELECT, 0x6D},
    {SDL_SCANCODE_COMPUTER, VK_LAUNCH_APP1, 0x6B},
    {SDL_SCANCODE_CALCULATOR, VK_LAUNCH_APP2, 0x21},
};

// The numeric pad with Num Lock off: SDL scan code, then the cursor key it stands for.
constexpr Entry kPadWithoutNumLock[] = {
    {SDL_SCANCODE_KP_0, VK_INSERT, 0x52},      {SDL_SCANCODE_KP_1, VK_END, 0x4F},
    {SDL_SCANCODE_KP_2, VK_DOWN, 0x50},        {SDL_SCANCODE_KP_3, VK_NEXT, 0x51},
    {SDL_SCANCODE_KP_4, VK_LEFT, 0x4B},        {SDL_SCANCODE_KP_5, VK_CLEAR, 0x4C},
    {SDL_SCANCODE_KP_6, VK_RIGHT, 0x4D},       {SDL_SCANCODE_KP_7, VK_HOME, 0x47},
    {SDL_SCANCODE_KP_8, VK_UP, 0x48},          {SDL_SCANCODE_KP_9, VK_PRIOR, 0x49},
    {SDL_SCANCODE_KP_PERIOD, VK_DELETE, 0x53},
};

// Set-1 scan codes of the letters A to Z, in alphabetical order.
constexpr int kLetterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Set-1 scan codes of F13 to F24.
constexpr int kHighFunctionScanCodes[12] = {0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
                                            0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x76};

int letter_scan_code(char upper) {
    return kLetterScanCodes[upper - 'A'];
}

// Digits 1..9 then 0 sit on the top row from scan code 2.
int digit_scan_code(char digit) {
    return digit == '0' ? 0x0B : 0x02 + (digit - '1');
}

KeyCodes function_key(int index) {  // index 0 is F1
    int scan_code = index < 10   ? 0x3B + index
                    : index < 12 ? 0x57 + (index - 10)
                                 : kHighFunctionScanCodes[index - 12];
    return KeyCodes{VK_F1 + index, scan_code};
}

// The key by its place: letters, digits and function keys, or none.
KeyCodes code_from_runs(SDL_Scancode sdl) {
    if (sdl >= SDL_SCANCODE_A && sdl <= SDL_SCANCODE_Z) {
        char upper = static_cast<char>('A' + (sdl - SDL_SCANCODE_A));
        return KeyCodes{upper, letter_scan_code(upper)};
    }
    if (sdl >= SDL_SCANCODE_1 && sdl <= SDL_SCANCODE_0) {
        char digit = sdl == SDL_SCANCODE_0 ? '0' : static_cast<char>('1' + (sdl - SDL_SCANCODE_1));
        return KeyCodes{digit, digit_scan_code(digit)};
    }
    if (sdl >= SDL_SCANCODE_F1 && sdl <= SDL_SCANCODE_F12)
        return function_key(sdl - SDL_SCANCODE_F1);
    if (sdl >= SDL_SCANCODE_F13 && sdl <= SDL_SCANCODE_F24) {
        return function_key(12 + (sdl - SDL_SCANCODE_F13));
    }
    return KeyCodes{0, 0};
}

KeyCodes find_in(const Entry* begin, const Entry* end, SDL_Scancode sdl) {
    for (const Entry* entry = begin; entry != end; ++entry) {
        if (entry->sdl == sdl) return KeyCodes{entry->virtual_key, entry->scan_code};
    }
    return KeyCodes{0, 0};
}

KeyCodes code_by_place(const SDL_Keysym& key) {
    if ((key.mod & KMOD_NUM) == 0) {
        KeyCodes pad =
            find_in(std::begin(kPadWithoutNumLock), std::end(kPadWithoutNumLock), key.scancode);
        if (pad.virtual_key != 0) return pad;
    }
    KeyCodes named = find_in(std::begin(kNamedKeys), std::end(kNamedKeys), key.scancode);
    return named.virtual_key != 0 ? named : code_from_runs(key.scancode);
}

}  // namespace

KeyCodes key_codes_for(const SDL_Keysym& key) {
    KeyCodes codes = code_by_place(key);
    // A letter or digit of the active layout names the key, wherever it sits.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        char upper = static_cast<char>('A' + (key.sym - SDLK_a));
        codes.virtual_key = upper;
        if (codes.scan_code == 0) codes.scan_code = letter_scan_code(upper);
    } else if (key.sym >= SDLK_0 && key.sym <= SDLK_9) {
        char digit = static_cast<char>(key.sym);
        codes.virtual_key = digit;
        if (codes.scan_code == 0) codes.scan_code = digit_scan_code(digit);
    }
    return codes;
}

}  // namespace host
