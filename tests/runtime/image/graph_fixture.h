// A graph context prepared directly, without a window: the context zeroed, a reference device
// context, then page 0 as active page, current target and visual page, as the set-up makes them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "host/headless.h"
#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "runtime/image/fast_paths.h"

namespace imagetest {

constexpr int kGraphWidth = 640;
constexpr int kGraphHeight = 480;

class GraphFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        fast_at_start_ = fastpathsenabled();
        headless::use();
        std::memset(static_cast<void*>(zorcontext), 0, sizeof(GraphContext));
        reference_dc_ = CreateCompatibleDC(nullptr);
        ASSERT_NE(reference_dc_, nullptr);
        zorcontext->active_dc = reference_dc_;
        zorcontext->width = kGraphWidth;
        zorcontext->height = kGraphHeight;
        setdrawpage(0);
        setdrawtarget(nullptr);
        setshowpage(0);
        ASSERT_NE(zorcontext->pages[0], nullptr);
        ASSERT_NE(zorcontext->pages[0]->hdc, nullptr);
        zorcontext->update_mark = 255;
    }

    void TearDown() override {
        setfastpathsenabled(fast_at_start_);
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
    bool fast_at_start_ = true;
};

// Both settings of the fast-path switch, for tests that must give the same pixels either way.
inline const bool kFastSettings[] = {true, false};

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

}  // namespace imagetest
