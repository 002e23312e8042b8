// An image viewer: shows the picture files named on the command line one at a time, fitted to
// the window with their shape kept and smoothly scaled, with their name and size below. Without
// names it shows painting.png, what the paint example saves. Right or Space shows the next
// file, Left the one before; a file that cannot be read shows why. Escape ends the program.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/graphics.h"

const int kWidth = 360, kHeight = 320, kCaption = 40;  // the caption strip below the picture

// The file's name without its folders: what the caption shows.
static std::string basename(const std::string& path) {
    return path.substr(path.find_last_of("/\\") + 1);
}

static const char* reason(int result) {
    if (result == IMAGE_FILE_UNREADABLE) return "the file is missing or cannot be read";
    if (result == IMAGE_FILE_UNKNOWN_FORMAT) return "it is not a picture this viewer can decode";
    return "it could not be loaded";
}

// Draws the picture, or why there is none, in the area above the caption.
static void show(const std::string& path, int index, int count) {
    clearimage();
    settextanchor(TEXT_CENTER, TEXT_MIDDLE);
    PIMAGE picture = newimage();
    int result = loadimage(path.c_str(), picture);
    char caption[256];
    if (result == 0) {
        int w = imagewidth(picture), h = imageheight(picture);
        int areaw = kWidth - 20, areah = kHeight - kCaption - 20;
        // The largest size that fits both ways, from whole-pixel arithmetic.
        int fitw = std::min(areaw, w * areah / h), fith = std::min(areah, h * areaw / w);
        putimage_smooth(nullptr, (kWidth - fitw) / 2, (kHeight - kCaption - fith) / 2, fitw, fith,
                        picture, 0, 0, w, h, SRCCOPY);
        std::snprintf(caption, sizeof caption, "%s  %d x %d  (%d/%d)", basename(path).c_str(), w, h,
                      index + 1, count);
    } else {
        settextcolor(0xFF8080);
        drawtext(kWidth / 2, (kHeight - kCaption) / 2 - 12,
                 ("Cannot show " + basename(path)).c_str());
        drawtext(kWidth / 2, (kHeight - kCaption) / 2 + 12, reason(result));
        std::snprintf(caption, sizeof caption, "%s  (%d/%d)", basename(path).c_str(), index + 1,
                      count);
    }
    freeimage(picture);
    setbrushstyle(1, 0x283038);
    fillrect(0, kHeight - kCaption, kWidth, kHeight);
    settextcolor(0xE0E8F0);
    drawtext(kWidth / 2, kHeight - kCaption / 2, caption);
}

int main(int argc, char** argv) {
    // Set-up: the list of files and the first one shown.
    std::vector<std::string> files(argv + 1, argv + argc);
    if (files.empty()) files.push_back("painting.png");
    initgraph(kWidth, kHeight, 0);
    setbackcolor(0x101418);
    settextfont(16, "DejaVu Sans");
    settextbackground(false);
    int index = 0, count = int(files.size());
    show(files[index], index, count);

    // Loop: a key that turns the page draws the next picture; the frames keep it shown.
    for (;;) {
        int code = readkeycode();
        if (!(code & KEY_DOWN)) {
            if (code == 0) waitfps(30);
            continue;
        }
        int key = code & 0xFFFF;
        if (key == VK_ESCAPE) break;
        int turn = key == VK_RIGHT || key == VK_SPACE ? 1 : key == VK_LEFT ? -1 : 0;
        if (turn == 0) continue;
        index = (index + turn + count) % count;
        show(files[index], index, count);
    }

    // End: returning closes the window.
    return 0;
}
