// Pictures from bytes in memory: the embedded logo (a JPEG) and a small BMP file built here byte
// by byte, both decoded with IMAGE::getimage and put on the page, the BMP also stretched.
// Any key ends the program.
#include <cstdint>
#include <vector>

#include "runtime/graphics.h"

// Appends a little-endian number of `bytes` bytes.
static void put(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A 24-bit BMP file of a colour gradient with a checked diagonal band.
static std::vector<unsigned char> makebmp(int width, int height) {
    int row = (width * 3 + 3) / 4 * 4;  // rows are padded to 4 bytes
    std::vector<unsigned char> bmp;
    bmp.push_back('B');
    bmp.push_back('M');
    put(bmp, 54 + row * height, 4);  // file size
    put(bmp, 0, 4);
    put(bmp, 54, 4);  // offset of the pixels
    put(bmp, 40, 4);  // BITMAPINFOHEADER
    put(bmp, width, 4);
    put(bmp, height, 4);  // positive: rows bottom-up
    put(bmp, 1, 2);
    put(bmp, 24, 2);
    put(bmp, 0, 4);  // no compression
    put(bmp, row * height, 4);
    put(bmp, 2835, 4);  // 72 dots per inch
    put(bmp, 2835, 4);
    put(bmp, 0, 4);
    put(bmp, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            bool band = ((x + y) / 8) % 4 == 0 && ((x / 4 + y / 4) % 2 == 0);
            bmp.push_back(band ? 255 : static_cast<unsigned char>(255 * y / height));  // blue
            bmp.push_back(band ? 255 : static_cast<unsigned char>(128));               // green
            bmp.push_back(band ? 255 : static_cast<unsigned char>(255 * x / width));   // red
        }
        for (int pad = width * 3; pad < row; ++pad) bmp.push_back(0);
    }
    return bmp;
}

int main() {
    // Set-up: decode both pictures and lay them out.
    initgraph(440, 330, 0);
    setbackcolor(0x181818, nullptr);
    PIMAGE logo = newimage();
    PIMAGE tile = newimage();
    std::vector<unsigned char> bmp = makebmp(40, 30);
    if (logo->getimage(logodata(), logosize()) != 0 ||
        tile->getimage(bmp.data(), static_cast<unsigned>(bmp.size())) != 0) {
        return 1;
    }
    putimage(20, 10, logo, SRCCOPY);
    putimage(20, 230, tile, SRCCOPY);
    putimage(nullptr, 80, 230, 80, 60, tile, 0, 0, 40, 30, SRCCOPY);
    putimage(nullptr, 180, 230, 240, 90, tile, 0, 0, 40, 30, SRCCOPY);

    // Loop: nothing moves; wait for a key.
    waitkey();

    // End.
    freeimage(tile);
    freeimage(logo);
    return 0;
}
