// Speed of the sprite blits at 1920 x 1080, as ratios against baselines in the same run: the
// source-alpha blit against pixman's OVER and memcpy of the same bytes, the colour-key blit
// against memcpy, and the smooth half-size shrink against pixman's bilinear and box filters.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "bench/least_time_reporter.h"
#include "host/pixels/fast_paths.h"
#include "runtime/graphics.h"
#include "tests/support/windowless_context.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Pixels in one full-size image; every benchmark reports kWords * 4 = 8 294 400 bytes per
// iteration.
constexpr size_t kWords = static_cast<size_t>(kWidth) * kHeight;
// images() writes this key into about a third of keyed's pixels, and putimage_transparent is given
// the same word.
constexpr uint32_t kKey = 0x00FF00FF;

// Premultiplied words with every alpha: the case no run of opaque or empty pixels helps.
uint32_t randomalpha(std::mt19937& random) {
    // a runs from 0 to 255 and each colour byte is drawn from 0..a, so no channel exceeds alpha; a
    // = 0 gives the word 0, since random() % 1 is always 0.
    const uint32_t a = random() % 256;
    uint32_t word = a << 24;
    for (int k = 0; k < 3; ++k) word |= (random() % (a + 1)) << (8 * k);
    return word;
}

// A sprite as games draw them: an opaque disc with a soft edge on a transparent ground.
uint32_t discpixel(int x, int y, std::mt19937& random) {
    const double dx = x - kWidth / 2.0;
    const double dy = y - kHeight / 2.0;
    // edge is how far inside the radius-540 disc around the centre the pixel lies, and cover
    // clamps it to 0..1, so only a one-pixel band is partly covered. At distance 539.5, edge is
    // 0.5 and a is 127.
    const double edge = kHeight / 2.0 - std::sqrt(dx * dx + dy * dy);
    const double cover = edge >= 1 ? 1 : edge <= 0 ? 0 : edge;
    const auto a = static_cast<uint32_t>(cover * 255);
    const uint32_t colour = static_cast<uint32_t>(random()) & 0x00FFFFFFu;
    uint32_t word = a << 24;
    // Each colour byte is scaled by a / 255, which keeps the word premultiplied.
    for (int k = 0; k < 3; ++k) word |= (((colour >> (8 * k)) & 0xFFu) * a / 255) << (8 * k);
    return word;
}

struct Images {
    PIMAGE dst, random_sprite, disc_sprite, keyed, half;
    pixman_image_t *pixman_dst, *pixman_random, *pixman_half, *pixman_box;
};

pixman_image_t* wrap(PIMAGE img) {
    // pixman uses the image's own pixels in place, so a composite onto pixman_dst changes dst
    // itself; the stride is the row length in bytes.
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, img->width, img->height, img->pixels,
                                    img->width * static_cast<int>(sizeof(uint32_t)));
}

// The source seen at half size: pixman scales through the inverse transform.
pixman_image_t* halved(PIMAGE img, pixman_filter_t filter, const pixman_fixed_t* params, int n) {
    pixman_image_t* image = wrap(img);
    pixman_transform_t transform;
    // pixman maps destination coordinates to source ones, so a scale of 2 makes destination pixel
    // (x, y) read around source (2x, 2y), which shrinks the source to half size.
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(2.0),
                                pixman_double_to_fixed(2.0));
    pixman_image_set_transform(image, &transform);
    pixman_image_set_filter(image, filter, params, n);
    return image;
}

Images& images() {
    // A function-local static is built once, on the first call; add calls it before its timed
    // loop, so building the images is never timed.
    static Images made = [] {
        Images im;
        // The fixed seed draws the same pictures on every run; each pass of the loop fills the
        // same pixel of all four images.
        std::mt19937 random(11);
        im.dst = newimage(kWidth, kHeight);
        im.random_sprite = newimage(kWidth, kHeight);
        im.disc_sprite = newimage(kWidth, kHeight);
        im.keyed = newimage(kWidth, kHeight);
        im.half = newimage(kWidth / 2, kHeight / 2);
        for (size_t i = 0; i < kWords; ++i) {
            im.dst->pixels[i] = static_cast<uint32_t>(random());
            im.random_sprite->pixels[i] = randomalpha(random);
            im.disc_sprite->pixels[i] =
                discpixel(static_cast<int>(i % kWidth), static_cast<int>(i / kWidth), random);
            // About one pixel in three is the key; every other pixel takes a fresh random word,
            // which is drawn only when the first test fails.
            im.keyed->pixels[i] = random() % 3 == 0 ? kKey : static_cast<uint32_t>(random());
        }
        im.pixman_dst = wrap(im.dst);
        im.pixman_random = wrap(im.random_sprite);
        im.pixman_half = wrap(im.half);
        int n = 0;
        // This is a box filter for halving, with impulse reconstruction and box sampling at scale
        // 2 in both directions; n receives the number of parameters.
        pixman_fixed_t* box = pixman_filter_create_separable_convolution(
            &n, pixman_double_to_fixed(2.0), pixman_double_to_fixed(2.0), PIXMAN_KERNEL_IMPULSE,
            PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 0, 0);
        im.pixman_box = halved(im.random_sprite, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, box, n);
        return im;
    }();
    return made;
}

void add(const std::string& name, size_t bytes, const std::function<void(Images&)>& body) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        Images& im = images();
        for (auto _ : state) {
            body(im);
            benchmark::ClobberMemory();
        }
        // Throughput is counted against the full source size for every entry, including the
        // half-size shrinks.
        state.SetBytesProcessed(state.iterations() * bytes);
    })->Unit(benchmark::kMicrosecond);
}

void registerall() {
    const size_t bytes = kWords * 4;
    add("copy/memcpy", bytes,
        [](Images& im) { std::memcpy(im.dst->pixels, im.random_sprite->pixels, kWords * 4); });
    add("srcalpha/pixman_over", bytes, [](Images& im) {
        pixman_image_composite32(PIXMAN_OP_OVER, im.pixman_random, nullptr, im.pixman_dst, 0, 0, 0,
                                 0, 0, 0, kWidth, kHeight);
    });
    add("srcalpha/putimage_srcalpha_random", bytes,
        [](Images& im) { putimage_srcalpha(im.dst, im.random_sprite, 0, 0, 255, 0, 0, 0, 0); });
    add("srcalpha/putimage_srcalpha_disc", bytes,
        [](Images& im) { putimage_srcalpha(im.dst, im.disc_sprite, 0, 0, 255, 0, 0, 0, 0); });
    add("key/putimage_transparent", bytes,
        [](Images& im) { putimage_transparent(im.dst, im.keyed, 0, 0, kKey, 0, 0, 0, 0); });
    add("shrink/pixman_bilinear", bytes, [](Images& im) {
        // The source is built on the first call and reused afterwards, so only the first iteration
        // pays for it.
        static pixman_image_t* source =
            halved(im.random_sprite, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, im.pixman_half, 0, 0, 0, 0, 0, 0,
                                 kWidth / 2, kHeight / 2);
    });
    add("shrink/pixman_box", bytes, [](Images& im) {
        pixman_image_composite32(PIXMAN_OP_SRC, im.pixman_box, nullptr, im.pixman_half, 0, 0, 0, 0,
                                 0, 0, kWidth / 2, kHeight / 2);
    });
    add("shrink/putimage_smooth", bytes, [](Images& im) {
        putimage_smooth(im.half, 0, 0, kWidth / 2, kHeight / 2, im.random_sprite, 0, 0, kWidth,
                        kHeight, SRCCOPY);
    });
}

struct Ratio {
    const char* measured;
    const char* baseline;
    // The goal is printed beside the ratio; nothing checks it.
    const char* goal;
};

// These names must match the names given to add; printratios skips any pair with a missing entry.
const Ratio kRatios[] = {
    {"srcalpha/putimage_srcalpha_random", "srcalpha/pixman_over", "<= 0.25"},
    {"srcalpha/putimage_srcalpha_disc", "srcalpha/pixman_over", "<= 0.25"},
    {"srcalpha/putimage_srcalpha_random", "copy/memcpy", "<= 2"},
    {"srcalpha/putimage_srcalpha_disc", "copy/memcpy", "<= 2"},
    {"key/putimage_transparent", "copy/memcpy", "<= 1.5"},
    {"shrink/putimage_smooth", "shrink/pixman_box", "<= 0.5"},
    {"shrink/putimage_smooth", "shrink/pixman_bilinear", "<= 0.5"},
};

void printratios(const std::map<std::string, double>& times) {
    std::printf(
        "\nRatios of the least processor time over the repetitions (operation / "
        "baseline; below 1 is faster), %dx%d, fast paths %s\n",
        kWidth, kHeight, host::pixels::fast_paths_enabled() ? "on" : "off");
    for (const Ratio& ratio : kRatios) {
        const auto measured = times.find(ratio.measured);
        const auto baseline = times.find(ratio.baseline);
        if (measured == times.end() || baseline == times.end()) continue;
        std::printf("%-36s %-24s %8.3f  %s\n", ratio.measured, ratio.baseline,
                    measured->second / baseline->second, ratio.goal);
    }
}

}  // namespace

int main(int argc, char** argv) {
    testsupport::preparewindowlesscontext(640, 480);
    registerall();
    return runwithleasttimes(argc, argv, printratios);
}
