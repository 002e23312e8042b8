// A keyboard echo: typed characters (UTF-16, surrogate pairs included, from keys or an input
// method) are echoed as UTF-8 on standard output and shown as one coloured cell each; the
// lamps below show the bits of the last key event. The input method's composition window
// follows the caret. Escape ends the program.
#include <cstdio>
#include <vector>

#include "runtime/graphics.h"

static const int kColumns = 16;

// Fills a block of an image with its brush: a PATCOPY blit reads no source pixels.
static void fillblock(PIMAGE image, int x, int y, int w, int h, uint32_t colour) {
    setbrushstyle(1, colour, image);
    image->putimage(image, x, y, w, h, 0, 0, PATCOPY);
}

static void echo(char32_t c) {
    char out[5] = {};
    if (c < 0x80) {
        out[0] = char(c);
    } else if (c < 0x800) {
        out[0] = char(0xC0 | c >> 6), out[1] = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out[0] = char(0xE0 | c >> 12), out[1] = char(0x80 | (c >> 6 & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
    } else {
        out[0] = char(0xF0 | c >> 18), out[1] = char(0x80 | (c >> 12 & 0x3F));
        out[2] = char(0x80 | (c >> 6 & 0x3F)), out[3] = char(0x80 | (c & 0x3F));
    }
    std::fputs(out, stdout);
    std::fflush(stdout);
}

// A colour of its own for each character.
static uint32_t cellcolour(char32_t c) {
    uint32_t h = uint32_t(c) * 2654435761u;
    return 0x404040 | (h >> 8 & 0xBFBFBF);
}

static void draw(PIMAGE screen, const std::vector<char32_t>& text, const KeyEvent& last) {
    fillblock(screen, 0, 0, 400, 300, 0x101820);
    int column = 0, row = 0;
    for (char32_t c : text) {
        if (c == '\r') {
            column = 0, ++row;
            continue;
        }
        fillblock(screen, 16 + column * 23, 16 + row * 30, 20, 24, cellcolour(c));
        if (++column == kColumns) column = 0, ++row;
    }
    POINT caret = {16 + column * 23, 16 + row * 30};
    fillblock(screen, caret.x, caret.y, 3, 24, 0xF0F0F0);
    // The input method puts its composition window at the caret.
    SendMessageW(getwindowhandle(), WM_IME_CONTROL, IMC_SETSTATUSWINDOWPOS, LPARAM(&caret));
    // Lamps: the 16 bits of the key, then down / up / character, then Shift and Ctrl.
    for (int bit = 0; bit < 16; ++bit) {
        bool on = last.key >> (15 - bit) & 1;
        fillblock(screen, 16 + bit * 16, 250, 12, 12, on ? 0xFFD040 : 0x403820);
    }
    const bool flags[] = {last.kind == 1, last.kind == 2, last.kind == 4,
                          (last.modifiers & 0x100) != 0, (last.modifiers & 0x200) != 0};
    for (int i = 0; i < 5; ++i) {
        fillblock(screen, 290 + i * 20, 250, 14, 14, flags[i] ? 0x40E0A0 : 0x204030);
    }
    putimage(0, 0, screen, SRCCOPY);
}

int main() {
    // Set-up: the window and an off-screen picture of it.
    initgraph(400, 300, 0);
    PIMAGE screen = newimage(400, 300);
    std::vector<char32_t> text;
    char16_t high = 0;  // the first half of a surrogate pair
    KeyEvent last = {};
    draw(screen, text, last);

    // Loop: one key event at a time; readkeyevent shows what was drawn while it waits.
    for (KeyEvent e = readkeyevent(); e.kind != 0; e = readkeyevent()) {
        last = e;
        if (e.kind == 1 && e.key == VK_ESCAPE) break;
        if (e.kind == 4) {
            char16_t unit = char16_t(e.key);
            if (unit >= 0xD800 && unit < 0xDC00) {
                high = unit;
            } else if (unit >= 0xDC00 && unit < 0xE000 && high != 0) {
                text.push_back(0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00));
                echo(text.back());
                high = 0;
            } else if (unit == '\b') {
                if (!text.empty()) text.pop_back(), std::fputs("\b \b", stdout);
            } else if (unit != 27) {
                text.push_back(unit);
                echo(unit == '\r' ? U'\n' : char32_t(unit));
            }
        }
        draw(screen, text, last);
    }

    // End.
    std::fputs("\n", stdout);
    freeimage(screen);
    return 0;
}
