// Speed of IMAGE::getimage against a direct libjpeg-turbo decode of the same bytes in the same
// run: the logo, and a 1920 x 1080 JPEG made here. Goal: getimage at most 1.2 x the direct decode.
// And of large flat PNG and GIF pictures against one fill of a surface of their size: a picture
// that costs little to describe costs little more than its pixel memory. Goal: at most 1.5 x.
#include <benchmark/benchmark.h>

#include "bench/default_arguments.h"
#include "bench/least_time_reporter.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "runtime/graphics.h"
#include "tests/host/ole/picture_fixtures.h"
#include "tests/support/windowless_context.h"

namespace {

// A photograph-like picture: smooth light with fine grain, so it compresses as photographs do.
fixtures::Bytes fullhdjpeg() {
    fixtures::Pixels p = fixtures::gradient(1920, 1080);
    uint32_t seed = 12345;
    for (uint32_t& w : p.words) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t grain = (seed >> 24) & 0x0F;
        w = (w & 0xF0F0F0) + grain * 0x010101;
    }
    return fixtures::encode_jpeg(p, {.quality = 90});
}

struct Input {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The baseline: libjpeg-turbo straight into a 32-bit buffer, as B, G, R, X bytes.
void directdecode(const Input& input, std::vector<uint32_t>& pixels) {
    jpeg_decompress_struct info = {};
    jpeg_error_mgr errors = {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, input.bytes.data(), static_cast<unsigned long>(input.bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    pixels.resize(size_t{info.output_width} * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(
            pixels.data() + size_t{info.output_scanline} * info.output_width)};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

void registergetimage(const Input& input) {
    benchmark::RegisterBenchmark(("getimage/" + input.name).c_str(), [&input](
                                                                         benchmark::State& state) {
        PIMAGE img = newimage();
        for (auto _ : state) {
            const int result =
                img->getimage(input.bytes.data(), static_cast<unsigned>(input.bytes.size()));
            if (result != 0) state.SkipWithError("not decoded");
            benchmark::DoNotOptimize(img->pixels);
        }
        freeimage(img);
    })->Unit(benchmark::kMillisecond);
}

void registerjpeg(const std::vector<Input>& inputs) {
    for (const Input& input : inputs) {
        benchmark::RegisterBenchmark(("direct_libjpeg/" + input.name).c_str(),
                                     [&input](benchmark::State& state) {
                                         std::vector<uint32_t> pixels;
                                         for (auto _ : state) {
                                             directdecode(input, pixels);
                                             benchmark::DoNotOptimize(pixels.data());
                                         }
                                     })
            ->Unit(benchmark::kMillisecond);
        registergetimage(input);
    }
}

// Large flat pictures, compressed about as far as their formats go, against one fill of fresh
// memory of their size: what the surface alone costs, page faults included.
constexpr int kLargeSide = 4096;

std::vector<Input> largeinputs() {
    const fixtures::Pixels flat{kLargeSide, kLargeSide,
                                std::vector<uint32_t>(size_t{kLargeSide} * kLargeSide, 0x336699)};
    return {{"flat_png_4096", fixtures::encode_png(flat, {fixtures::PngKind::gray})},
            {"flat_gif_4096", fixtures::encode_gif(flat)}};
}

void registerlarge(const std::vector<Input>& inputs) {
    benchmark::RegisterBenchmark("fill/4096", [](benchmark::State& state) {
        const size_t words = size_t{kLargeSide} * kLargeSide;
        for (auto _ : state) {
            std::unique_ptr<uint32_t[]> surface(new uint32_t[words]);
            std::memset(surface.get(), 0x40, words * sizeof(uint32_t));
            benchmark::DoNotOptimize(surface.get());
        }
    })->Unit(benchmark::kMillisecond);
    for (const Input& input : inputs) registergetimage(input);
}

void printratios(const char* title, const std::vector<Input>& inputs, const char* baseline_name,
                 const std::map<std::string, double>& times) {
    std::printf("\n%s\n", title);
    for (const Input& input : inputs) {
        const auto measured = times.find("getimage/" + input.name);
        const std::string baseline_key =
            baseline_name != nullptr ? baseline_name : "direct_libjpeg/" + input.name;
        const auto baseline = times.find(baseline_key);
        if (measured == times.end() || baseline == times.end()) continue;
        std::printf("%-14s %8.3f\n", input.name.c_str(), measured->second / baseline->second);
    }
}

}  // namespace

int main(int argc, char** argv) {
    testsupport::preparewindowlesscontext(640, 480);
    const std::vector<Input> inputs = {
        {"logo", std::vector<uint8_t>(logodata(), logodata() + logosize())},
        {"1920x1080", fullhdjpeg()},
    };
    const std::vector<Input> large = largeinputs();
    registerjpeg(inputs);
    registerlarge(large);
    return runwithleasttimes(argc, argv, [&](const std::map<std::string, double>& times) {
        printratios(
            "Ratios of processor time (getimage / direct libjpeg-turbo decode; goal <= 1.2)",
            inputs, nullptr, times);
        printratios("Ratios of processor time (getimage / one fill of the surface; goal <= 1.5)",
                    large, "fill/4096", times);
    });
}
