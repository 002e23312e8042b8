// Speed of the image operations, each as a ratio against its baseline in the same run: clears
// and the background replacement against a memset, SRCCOPY and stretching against memcpy, the
// two blends against the scalar formula, pixman's composite and memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include "bench/default_arguments.h"
#include "bench/least_time_reporter.h"
#include <pixman.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/pixels/fast_paths.h"
#include "runtime/graphics.h"
#include "runtime/image/pixel_loops.h"
#include "tests/support/windowless_context.h"

namespace {

struct Size {
    int width, height;
    // The name, for example "640x480", keys the images in imagesfor and forms the middle part of
    // each run name.
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
    // The width is widened to size_t before the multiply; 1920 x 1080 gives 2,073,600 words.
    size_t words() const { return static_cast<size_t>(width) * height; }
};

const Size kSizes[] = {{640, 480}, {1920, 1080}};

// Each role gets its own fixed seed (1 to 4), so every run sees the same random words, alpha bytes
// included.
PIMAGE randomimage(const Size& size, uint32_t seed) {
    PIMAGE img = newimage(size.width, size.height);
    std::mt19937 random(seed);
    for (size_t i = 0; i < size.words(); ++i) img->pixels[i] = static_cast<uint32_t>(random());
    return img;
}

// The images of one size, made once and kept for the whole run.
struct Images {
    PIMAGE dst, src, opacity, half;
    std::vector<uint32_t> buffer;
    pixman_image_t* pixman_dst;
    pixman_image_t* pixman_src;
    pixman_image_t* pixman_opacity;
    pixman_image_t* pixman_solid;
};

// The stride is the width times four bytes. pixman uses the image's own pixel memory without
// copying it, so a composite writes into the same words that putimage writes.
pixman_image_t* wrap(pixman_format_code_t format, PIMAGE img) {
    return pixman_image_create_bits(format, img->width, img->height, img->pixels,
                                    img->width * static_cast<int>(sizeof(uint32_t)));
}

Images& imagesfor(const Size& size) {
    // One set of images per size, made by the first benchmark of that size and returned to every
    // later one; references into a std::map stay valid as other sizes are added.
    static std::map<std::string, Images> made;
    auto found = made.find(size.name());
    if (found != made.end()) return found->second;
    Images& images = made[size.name()];
    images.dst = randomimage(size, 1);
    images.src = randomimage(size, 2);
    images.opacity = randomimage(size, 3);
    images.half = randomimage({size.width / 2, size.height / 2}, 4);
    images.buffer.assign(size.words(), 0);
    images.pixman_dst = wrap(PIXMAN_a8r8g8b8, images.dst);
    // The runtime ignores the source's alpha byte; x8r8g8b8 makes pixman treat it as opaque.
    images.pixman_src = wrap(PIXMAN_x8r8g8b8, images.src);
    images.pixman_opacity = wrap(PIXMAN_a8r8g8b8, images.opacity);
    // pixman colour channels are 16 bits: 128 x 257 = 32896, which is 0x8080, the 8-bit alpha 128
    // widened to 16 bits, the same 128 that the scalar formula and putimage_alphablend get.
    const pixman_color_t half_opaque = {0, 0, 0, 128 * 257};
    images.pixman_solid = pixman_image_create_solid_fill(&half_opaque);
    return images;
}

using Body = std::function<void(Images&, const Size&)>;

// One run per size, named group/size/what, for example "clear/640x480/memset".
void add(const std::string& group, const std::string& what, const Body& body) {
    for (const Size& size : kSizes) {
        benchmark::RegisterBenchmark(
            (group + "/" + size.name() + "/" + what).c_str(),
            [=](benchmark::State& state) {
                // Fetched before the timing loop, so making the images on first use is never
                // timed.
                Images& images = imagesfor(size);
                for (auto _ : state) {
                    body(images, size);
                    benchmark::ClobberMemory();
                }
                // Bytes per iteration are the words times four: 1,228,800 at 640 x 480.
                state.SetBytesProcessed(state.iterations() * size.words() * 4);
            })
            ->Unit(benchmark::kMicrosecond);
    }
}

void registerall() {
    add("clear", "memset",
        [](Images& im, const Size& s) { std::memset(im.dst->pixels, 0x5A, s.words() * 4); });
    add("clear", "fill_n",
        [](Images& im, const Size& s) { std::fill_n(im.dst->pixels, s.words(), 0x00336699u); });
    add("clear", "clearimage", [](Images& im, const Size&) {
        // Two clears are measured, one with a colour whose bytes differ and one with zero, each
        // against the same memset.
        setbackcolorraw(0x00336699, im.dst);
        clearimage(im.dst);
    });
    add("clear", "clearimage_black", [](Images& im, const Size&) {
        setbackcolorraw(0, im.dst);
        clearimage(im.dst);
    });
    // Each call turns every pixel from the old background into the new one.
    add("clear", "setbackcolor", [](Images& im, const Size&) {
        // The colour alternates, 0x00336699 to 0x00996633 and back, based on the current
        // back_color, so each call has an old background to turn into a new one.
        setbackcolor(im.dst->back_color == 0x00336699 ? 0x00996633 : 0x00336699, im.dst);
    });

    add("copy", "memcpy", [](Images& im, const Size& s) {
        std::memcpy(im.dst->pixels, im.src->pixels, s.words() * 4);
    });
    add("copy", "putimage_srccopy",
        [](Images& im, const Size&) { im.src->putimage(im.dst, 0, 0, SRCCOPY); });
    add("copy", "putimage_stretched", [](Images& im, const Size& s) {
        // The half-size image, for example 320 x 240, is stretched over the whole destination, 640
        // x 480.
        im.half->putimage(im.dst, 0, 0, s.width, s.height, 0, 0, s.width / 2, s.height / 2,
                          SRCCOPY);
    });

    add("blend", "scalar_formula", [](Images& im, const Size& s) {
        // The scalar reference at constant alpha 128 over all words of the image, the baseline for
        // the runtime's constant-alpha blend.
        referencepixelloops().blendconstant(im.dst->pixels, im.src->pixels, s.words(), 128);
    });
    add("blend", "pixman_over_solid_mask", [](Images& im, const Size& s) {
        // OVER of the opaque x8r8g8b8 source through a 50% solid mask, done on the same memory as
        // the putimage run.
        pixman_image_composite32(PIXMAN_OP_OVER, im.pixman_src, im.pixman_solid, im.pixman_dst, 0,
                                 0, 0, 0, 0, 0, s.width, s.height);
    });
    add("blend", "putimage_alphablend", [](Images& im, const Size&) {
        im.src->putimage_alphablend(im.dst, 0, 0, 128, 0, 0, 0, 0);
    });

    add("blend_per_pixel", "scalar_formula", [](Images& im, const Size& s) {
        referencepixelloops().blendperpixel(im.dst->pixels, im.src->pixels, im.opacity->pixels,
                                            s.words());
    });
    add("blend_per_pixel", "pixman_over_image_mask", [](Images& im, const Size& s) {
        // The same OVER, but with the random opacity image as the mask, so each pixel has its own
        // alpha.
        pixman_image_composite32(PIXMAN_OP_OVER, im.pixman_src, im.pixman_opacity, im.pixman_dst, 0,
                                 0, 0, 0, 0, 0, s.width, s.height);
    });
    add("blend_per_pixel", "putimage_alphablend", [](Images& im, const Size&) {
        im.src->putimage_alphablend(im.dst, 0, 0, im.opacity, 0, 0, 0, 0);
    });
}

// A row of the table: the measured and baseline runs within a group, and a goal that is printed as
// it stands, with an empty goal printing nothing.
struct Ratio {
    const char* group;
    const char* measured;
    const char* baseline;
    const char* goal;
};

const Ratio kRatios[] = {
    {"clear", "clearimage", "memset", "<= 1.25"},
    {"clear", "clearimage_black", "memset", "<= 1.25"},
    {"clear", "setbackcolor", "memset", "<= 1.25"},
    {"clear", "fill_n", "memset", ""},
    {"copy", "putimage_srccopy", "memcpy", "<= 1.25"},
    {"copy", "putimage_stretched", "memcpy", ""},
    {"blend", "putimage_alphablend", "scalar_formula", ""},
    {"blend", "putimage_alphablend", "pixman_over_solid_mask", "<= 0.25"},
    {"blend", "putimage_alphablend", "copy:memcpy", "<= 2"},
    {"blend_per_pixel", "putimage_alphablend", "scalar_formula", ""},
    {"blend_per_pixel", "putimage_alphablend", "pixman_over_image_mask", "<= 0.25"},
    {"blend_per_pixel", "putimage_alphablend", "copy:memcpy", "<= 2"},
};

// A baseline "group:name" names a run of another group.
std::string runname(const char* group, const std::string& size, const char* name) {
    // For example "copy:memcpy" in group "blend" at 640x480 gives "copy/640x480/memcpy", while
    // "memset" in group "clear" gives "clear/640x480/memset".
    const char* colon = std::strchr(name, ':');
    if (colon == nullptr) return std::string(group) + "/" + size + "/" + name;
    return std::string(name, colon) + "/" + size + "/" + (colon + 1);
}

void printratios(const std::map<std::string, double>& times) {
    std::printf(
        "\nRatios of the least processor time over the repetitions (operation / baseline;"
        " below 1 is faster)\n");
    // With fast paths on, this prints the name of the last entry of the available pixel-loop
    // variants; otherwise it prints the reference label.
    std::printf("pixel loops: %s\n",
                host::pixels::fast_paths_enabled()
                    ? host::pixels::name_of(pixelloopvariants().available().back().set)
                    : "reference (ZOR_DISABLE_FAST=1)");
    std::printf("%-16s %-10s %-22s %-26s %8s  %s\n", "group", "size", "operation", "baseline",
                "ratio", "goal");
    // Sizes form the outer loop, so all rows for one size print together.
    for (const Size& size : kSizes) {
        for (const Ratio& ratio : kRatios) {
            const auto measured = times.find(runname(ratio.group, size.name(), ratio.measured));
            const auto baseline = times.find(runname(ratio.group, size.name(), ratio.baseline));
            // A row with either run missing, for example because of a filter, is left out.
            if (measured == times.end() || baseline == times.end()) continue;
            std::printf("%-16s %-10s %-22s %-26s %8.3f  %s\n", ratio.group, size.name().c_str(),
                        ratio.measured, ratio.baseline, measured->second / baseline->second,
                        ratio.goal);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The context is prepared before registration, so it exists before any benchmark makes its
    // images.
    testsupport::preparewindowlesscontext(640, 480);
    registerall();
    return runwithleasttimes(argc, argv, printratios);
}
