// BitBlt over all 256 raster operations: the fast paths against the reference on random
// surroundings, and the reference against a one-pixel-at-a-time model written here.
#include <sstream>

#include "tests/host/gdi/blit_scenario.h"

namespace {

using namespace gditest;

struct BlitCall {
    int x, y, width, height, src_x, src_y;
    uint8_t rop;

    // Packs the operation index into bits 16..23 of the code, so rop 0xCC gives 0x00CC0F0F.
    void operator()(HDC dst, HDC src) const {
        // The low word of a rop code names the operation's formula; only bits 16..23 count.
        const DWORD code = static_cast<DWORD>(rop) << 16 | 0x0F0Fu;
        EXPECT_TRUE(BitBlt(dst, x, y, width, height, src, src_x, src_y, code));
    }
};

// Builds the failure label from every random setting, so a failing trial can be rebuilt from its
// message alone.
std::string describe(const Surroundings& s, const BlitCall& c) {
    std::ostringstream out;
    out << "rop " << int(c.rop) << " dst " << s.dst_width << "x" << s.dst_height
        << (s.dst_bottom_up ? " bottom-up" : "") << (s.same_dc ? " same dc" : "") << " src "
        << s.src_width << "x" << s.src_height << (s.src_bottom_up ? " bottom-up" : "") << " brush "
        << int(s.brush) << "/" << s.hatch << " mode " << s.background_mode << " origins "
        << s.dst_origin.x << "," << s.dst_origin.y << " " << s.src_origin.x << "," << s.src_origin.y
        << " rect " << c.x << "," << c.y << " " << c.width << "x" << c.height << " from " << c.src_x
        << "," << c.src_y;
    if (s.clip)
        out << " clip " << s.clip->left << "," << s.clip->top << "," << s.clip->right << ","
            << s.clip->bottom;
    return out.str();
}

// What the call must leave in the destination, worked out pixel by pixel from the first images.
std::vector<uint32_t> model(const Surroundings& s, const BlitCall& c) {
    // Rebuilds from s.seed the same starting pixels that run_call loads, so the model and the real
    // call begin alike.
    const Images before = initial_images(s);
    std::vector<uint32_t> after = before.dst;
    const POINT so = source_origin(s);
    for (int y = 0; y < s.dst_height; ++y) {
        for (int x = 0; x < s.dst_width; ++x) {
            // Device pixel minus the viewport origin gives the logical coordinate the call's
            // rectangle is given in.
            const int lx = x - s.dst_origin.x;
            const int ly = y - s.dst_origin.y;
            // A width or height of zero or less leaves the range empty, so no pixel changes.
            if (lx < c.x || lx >= c.x + c.width || ly < c.y || ly >= c.y + c.height) continue;
            // The clip is tested on device coordinates, unlike the rectangle above.
            if (!inside_clip(s, x, y)) continue;
            // The source pixel keeps the destination's offset inside the rectangle and then moves
            // by the source origin: with c.x 0, c.src_x 4, dst_origin.x 2 and source origin x -1,
            // device x 3 gives lx 1 and sx 4 + 1 - 1 = 4.
            apply_one_pixel(s, before, c.rop, x, y, c.src_x + (lx - c.x) + so.x,
                            c.src_y + (ly - c.y) + so.y, after);
        }
    }
    return after;
}

// Mostly rectangles that overlap both surfaces; now and then one that is empty or far off.
int random_extent(std::mt19937& random, int size) {
    // One draw in ten gives a width or height of -2..0; the rest give 1..size+6, which can run
    // past the far edge.
    return random_between(random, 0, 9) == 0 ? random_between(random, -2, 0)
                                             : random_between(random, 1, size + 6);
}

BlitCall random_call(std::mt19937& random, const Surroundings& s, uint8_t rop) {
    BlitCall c;
    c.rop = rop;
    // Starting at -3 lets the rectangle begin before the surface's first column or row.
    c.x = random_between(random, -3, s.dst_width / 2);
    c.y = random_between(random, -3, s.dst_height / 2);
    c.width = random_extent(random, s.dst_width);
    c.height = random_extent(random, s.dst_height);
    // Keeping the source within three pixels of the destination makes source and destination
    // overlap in the same memory.
    if (s.same_dc) {
        // Overlapping copies within one surface, a few pixels apart.
        c.src_x = c.x + random_between(random, -3, 3);
        c.src_y = c.y + random_between(random, -3, 3);
    } else {
        // The source may start up to five pixels before the source bitmap, so some pixels have no
        // source.
        c.src_x = random_between(random, -5, s.src_width / 2 + 1);
        c.src_y = random_between(random, -5, s.src_height / 2 + 1);
    }
    return c;
}

TEST(BitBlt, AllRasterOperationsFastMatchesReferenceMatchesModel) {
    // A fixed seed makes every run draw the same trials.
    std::mt19937 random(20240916);
    constexpr int kTrialsPerOperation = 16;
    // 256 operations times 16 trials gives 4096 calls.
    for (int rop = 0; rop < 256; ++rop) {
        for (int trial = 0; trial < kTrialsPerOperation; ++trial) {
            const Surroundings s = random_surroundings(random);
            const BlitCall call = random_call(random, s, static_cast<uint8_t>(rop));
            const std::string label = describe(s, call);
            // The reference is checked against the model first and the fast paths against the
            // reference second, so a failure shows which of the two disagrees.
            const std::vector<uint32_t> reference = run_call(s, false, call);
            ASSERT_EQ(reference, model(s, call)) << label;
            ASSERT_EQ(run_call(s, true, call), reference) << label;
        }
    }
}

// The shapes the fast paths treat specially: whole rows copied as one block, overlapping copies
// up, down and sideways within one surface, bottom-up surfaces.
TEST(BitBlt, SpecialShapesFastMatchesModel) {
    struct Shape {
        const char* name;
        Surroundings s;
        BlitCall call;
    };
    // The seed depends only on size, here 64 * 31 + 48 = 2032, so every shape starts from the same
    // pixels; the brush and the rest keep their defaults.
    auto surroundings = [](int w, int h, bool same, bool bottom_up) {
        Surroundings s;
        s.dst_width = s.src_width = w;
        s.dst_height = s.src_height = h;
        s.same_dc = same;
        s.dst_bottom_up = s.src_bottom_up = bottom_up;
        s.seed = static_cast<uint32_t>(w * 31 + h);
        return s;
    };
    // By apply_rop's table, 0xCC copies the source, 0x66 is source XOR destination and 0x88 is
    // source AND destination.
    const Shape shapes[] = {
        {"whole rows", surroundings(64, 48, false, false), {0, 0, 64, 48, 0, 0, 0xCC}},
        {"whole rows bottom-up", surroundings(64, 48, false, true), {0, 0, 64, 48, 0, 0, 0xCC}},
        {"same surface down", surroundings(64, 48, true, false), {0, 3, 64, 45, 0, 0, 0xCC}},
        {"same surface up", surroundings(64, 48, true, false), {0, 0, 64, 45, 0, 3, 0xCC}},
        {"same surface right", surroundings(64, 48, true, false), {2, 0, 62, 48, 0, 0, 0xCC}},
        {"same surface left", surroundings(64, 48, true, false), {0, 0, 62, 48, 2, 0, 0xCC}},
        {"same rows xor right", surroundings(64, 48, true, false), {2, 5, 40, 30, 0, 5, 0x66}},
        {"same rows xor left", surroundings(64, 48, true, true), {0, 5, 40, 30, 2, 5, 0x66}},
        {"same surface down and", surroundings(64, 48, true, true), {1, 4, 50, 40, 3, 1, 0x88}},
    };
    for (const Shape& shape : shapes) {
        // Both paths are held to the model, not only to each other.
        const std::vector<uint32_t> expected = model(shape.s, shape.call);
        EXPECT_EQ(run_call(shape.s, true, shape.call), expected) << shape.name;
        EXPECT_EQ(run_call(shape.s, false, shape.call), expected) << shape.name;
    }
}

// Pixels whose source lies outside the source bitmap are left alone.
TEST(BitBlt, DestinationPixelsWithoutSourceAreLeftAlone) {
    Canvas src(4, 4);
    Canvas dst(10, 10);
    src.fill(0xAABBCCDD);
    dst.fill(0x01020304);
    // Destination (x, y) reads source (x + 2, y + 3) before the first image row, which exists only
    // for x 2..5 and y 3..6.
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 10, 10, src.dc(), -2, -3, SRCCOPY));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool has_source = x >= 2 && x < 6 && y >= 3 && y < 7;
            ASSERT_EQ(dst.at(x, y), has_source ? 0xAABBCCDDu : 0x01020304u) << x << "," << y;
        }
    }
}

TEST(BitBlt, SourceIsNeededOnlyByOperationsThatReadIt) {
    Canvas dst(4, 4);
    SetLastError(ERROR_SUCCESS);
    // SRCCOPY reads the source, so a null source is refused with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(BitBlt(dst.dc(), 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // The address of an int stands where a device context should be.
    int not_a_dc = 0;
    EXPECT_FALSE(BitBlt(dst.dc(), 0, 0, 4, 4, reinterpret_cast<HDC>(&not_a_dc), 0, 0, SRCCOPY));
    // DSTINVERT reads only the destination, so the bad source handle is ignored and the zero
    // pixels become 0xFFFFFFFF.
    EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 4, 4, reinterpret_cast<HDC>(&not_a_dc), 0, 0, DSTINVERT));
    EXPECT_EQ(dst.count(0xFFFFFFFF), 16);
}

}  // namespace
