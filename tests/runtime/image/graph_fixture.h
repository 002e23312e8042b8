// Image tests on a graph context prepared directly, without a window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/headless.h"
#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "tests/support/fast_paths.h"
#include "tests/support/windowless_context.h"

namespace imagetest {

constexpr int kGraphWidth = 640;
constexpr int kGraphHeight = 480;

class GraphFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        reference_dc_ = testsupport::preparewindowlesscontext(kGraphWidth, kGraphHeight);
        ASSERT_NE(reference_dc_, nullptr);
        ASSERT_NE(zorcontext->pages[0], nullptr);
        ASSERT_NE(zorcontext->pages[0]->hdc, nullptr);
        zorcontext->update_mark = 255;
    }

    void TearDown() override {
        for (PIMAGE& page : zorcontext->pages) {
            freeimage(page);
            page = nullptr;
        }
        DeleteDC(reference_dc_);
    }

    static PIMAGE page(int n) { return zorcontext->pages[n]; }
    static int mark() { return zorcontext->update_mark.load(); }

  private:
    HDC reference_dc_ = nullptr;
};

// Both settings of the fast-path switch, for tests that must give the same pixels either way.
inline const bool kFastSettings[] = {true, false};

// The pixel a drawing call leaves for colour word c: our layer keeps its alpha byte, the
// system's GDI leaves 0 there.
constexpr uint32_t drawnword(uint32_t c) {
#ifdef _WIN32
    return c & 0x00FFFFFFu;
#else
    return c;
#endif
}

inline std::vector<uint32_t> pixelsof(const IMAGE* image) {
    std::vector<uint32_t> words(static_cast<size_t>(image->width) * image->height);
    for (size_t i = 0; i < words.size(); ++i) words[i] = image->pixels[i];
    return words;
}

inline void fillwith(IMAGE* image, const std::function<uint32_t(int x, int y)>& colour) {
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) image->pixels[y * image->width + x] = colour(x, y);
    }
}

inline uint32_t at(const IMAGE* image, int x, int y) {
    return image->pixels[y * image->width + x];
}

// Each pixel tells where it is: x in the low 12 bits, y above, a marker in the top byte.
inline uint32_t coordinateword(int x, int y) {
    return 0x5A000000u | (static_cast<uint32_t>(y) << 12) | static_cast<uint32_t>(x);
}

// Runs `draw` on a fresh width x height image of coordinate words with the fast paths on, then
// off: both must leave the same pixels.
inline void expectsamebothways(int width, int height, const std::function<void(PIMAGE)>& draw) {
    const auto results = testsupport::both_ways([&] {
        PIMAGE img = newimage(width, height);
        fillwith(img, coordinateword);
        draw(img);
        std::vector<uint32_t> pixels = pixelsof(img);
        freeimage(img);
        return pixels;
    });
    EXPECT_EQ(results.fast, results.reference);
}

}  // namespace imagetest
