// Shared pieces of the GDI tests: a memory device context over a top-down DIB section, pixel
// access, random numbers and pens (random images: tests/support/random_image.h).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/win32.h"
#include "tests/support/random_image.h"

namespace gditest {

// This gives a 32-bit BI_RGB header with every other field zero. A negative height asks for
// top-down rows.
inline BITMAPINFO describe_dib(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A memory device context with a width x height DIB section selected, top-down unless asked.
class Canvas {
  public:
    Canvas(int width, int height, bool bottom_up = false)
        : width_(width), height_(height), bottom_up_(bottom_up) {
        dc_ = CreateCompatibleDC(nullptr);
        // The height is negated for top-down rows. pixels_ then points straight at the section's
        // memory.
        const BITMAPINFO info = describe_dib(width, bottom_up ? height : -height);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<uint32_t*>(bits);
        stock_bitmap_ = SelectObject(dc_, bitmap_);
    }
    // The bitmap is deselected before it is deleted, because DeleteObject refuses a bitmap that is
    // still selected. Only then is the context deleted.
    ~Canvas() {
        SelectObject(dc_, stock_bitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would select, delete and free the same context and bitmap a second time in its
    // destructor.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixel (x, y) with y counted from the top, whatever the row order in memory.
    uint32_t& at(int x, int y) const {
        // Bottom-up rows are stored last first. For example, with height 4, y = 0 is memory row 3.
        // The method is const yet hands out a writable reference, because the pixels live in the
        // section and not in the object.
        const int row = bottom_up_ ? height_ - 1 - y : y;
        return pixels_[static_cast<size_t>(row) * width_ + x];
    }
    bool drawn(int x, int y, uint32_t word) const {
        // Coordinates off the canvas give false instead of reading outside the section.
        return x >= 0 && y >= 0 && x < width_ && y < height_ && at(x, y) == word;
    }
    // Rows from the top.
    std::vector<uint32_t> snapshot() const {
        std::vector<uint32_t> words;
        words.reserve(static_cast<size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) words.push_back(at(x, y));
        }
        return words;
    }
    // words must hold width * height entries, top row first, in the layout snapshot produces.
    void load(const std::vector<uint32_t>& words) const {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) at(x, y) = words[static_cast<size_t>(y) * width_ + x];
        }
    }
    // fill and count scan memory as it lies, because row order does not matter to either.
    void fill(uint32_t word) const {
        std::fill(pixels_, pixels_ + static_cast<size_t>(width_) * height_, word);
    }
    int count(uint32_t word) const {
        return static_cast<int>(
            std::count(pixels_, pixels_ + static_cast<size_t>(width_) * height_, word));
    }

  private:
    int width_;
    int height_;
    bool bottom_up_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ stock_bitmap_ = nullptr;
    uint32_t* pixels_ = nullptr;
};

// Selects object into dc for the scope and deletes it afterwards.
class Selected {
  public:
    // previous_ is declared last, so it is initialised after dc_ and object_. It keeps whatever
    // the select displaced.
    Selected(HDC dc, HGDIOBJ object)
        : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}
    // The previous object is put back before the delete, because a selected object would be
    // refused.
    ~Selected() {
        SelectObject(dc_, previous_);
        DeleteObject(object_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

  private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ previous_;
};

inline HPEN solid_pen(int width, COLORREF color) {
    // The pen width goes in the x member of the width point; y is set to 0.
    const LOGPEN description = {PS_SOLID, {width, 0}, color};
    return CreatePenIndirect(&description);
}

// The hatch cells as drawn: '#' where the line is, the cell's corner at device pixel (0, 0).
struct Hatch {
    // hatch_line indexes kHatches by style, so entries stay in style-value order, from
    // HS_HORIZONTAL = 0 to HS_DIAGCROSS = 5.
    int style;
    std::array<std::string, 8> cell;
};

inline const Hatch kHatches[] = {
    {HS_HORIZONTAL,
     {"########", "........", "........", "........", "........", "........", "........",
      "........"}},
    {HS_VERTICAL,
     {"#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
      "#......."}},
    {HS_FDIAGONAL,
     {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.",
      ".......#"}},
    {HS_BDIAGONAL,
     {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......",
      "#......."}},
    {HS_CROSS,
     {"########", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......",
      "#......."}},
    {HS_DIAGCROSS,
     {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.",
      "#......#"}},
};

inline bool hatch_line(int style, int x, int y) {
    // The double modulo maps negative coordinates into 0..7. For example, x = -1 gives -1 % 8 =
    // -1, then +8 = 7 and 7 % 8 = 7. The row comes from y and the column from x.
    return kHatches[style].cell[((y % 8) + 8) % 8][((x % 8) + 8) % 8] == '#';
}

// Both bounds are inclusive.
inline int random_between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

}  // namespace gditest
