// Scan codes of a US keyboard layout by virtual key.
#include "host/display/headless/scan_codes.h"

#include <cstring>

#include "host/win32_types.h"

namespace host {
namespace {

// Rows of the main block, each starting at a scan code.
struct Row {
    const char* keys;
    int first_scan_code;
};

// Keys in a row have consecutive scan codes: 'E' is at index 2 of "QWERTYUIOP", giving 0x10 + 2 =
// 0x12.
constexpr Row kRows[] = {
    {"1234567890", 0x02}, {"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x1E}, {"ZXCVBNM", 0x2C}};

struct Named {
    int virtual_key;
    int scan_code;
};

constexpr Named kNamed[] = {
    {VK_ESCAPE, 0x01},  {VK_BACK, 0x0E},     {VK_TAB, 0x0F},      {VK_RETURN, 0x1C},
    {VK_CONTROL, 0x1D}, {VK_LCONTROL, 0x1D}, {VK_RCONTROL, 0x1D}, {VK_SHIFT, 0x2A},
    {VK_LSHIFT, 0x2A},  {VK_RSHIFT, 0x36},   {VK_MENU, 0x38},     {VK_LMENU, 0x38},
    {VK_RMENU, 0x38},   {VK_SPACE, 0x39},    {VK_HOME, 0x47},     {VK_UP, 0x48},
    {VK_PRIOR, 0x49},   {VK_LEFT, 0x4B},     {VK_RIGHT, 0x4D},    {VK_END, 0x4F},
    {VK_DOWN, 0x50},    {VK_NEXT, 0x51},     {VK_INSERT, 0x52},   {VK_DELETE, 0x53},
};

}  // namespace

int scan_code_for(int virtual_key) {
    // F1 to F10 run consecutively from 0x3B; F11 and F12 are in neither table and give 0.
    if (virtual_key >= VK_F1 && virtual_key <= VK_F10) return 0x3B + (virtual_key - VK_F1);
    for (const Row& row : kRows) {
        // The range check keeps the char cast meaningful and excludes 0, which strchr would match
        // against each string's terminating null.
        const char* at = virtual_key > 0 && virtual_key < 128
                             ? std::strchr(row.keys, static_cast<char>(virtual_key))
                             : nullptr;
        if (at != nullptr) return row.first_scan_code + static_cast<int>(at - row.keys);
    }
    // The left, right and plain forms of Control and Alt share one code; only right Shift differs
    // from left.
    for (const Named& named : kNamed) {
        if (named.virtual_key == virtual_key) return named.scan_code;
    }
    return 0;
}

}  // namespace host
