// Speed of loadimage and saveimage against libpng and libjpeg-turbo doing the same work on the
// same files in the same run: loading a 1920 x 1080 PNG and JPEG (goal: at most 1.15 x reading
// and decoding the file directly), and saving that picture as PNG (goal: at most 1.15 x libpng's
// own write of it at the same compression level).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "bench/least_time_reporter.h"
#include "runtime/graphics.h"
#include "tests/host/ole/picture_fixtures.h"
#include "tests/support/windowless_context.h"

namespace {

// The photo and the image saved from it share this size, so every load and save moves the same
// 1920 x 1080 words.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Passed to png_set_compression_level in directpngwrite, so libpng's own write compresses as hard
// as saveimage does.
constexpr int kPngLevel = 6;  // the level saveimage writes PNG files at

// A photograph-like picture: smooth light with fine grain.
fixtures::Pixels photo() {
    fixtures::Pixels p = fixtures::gradient(kWidth, kHeight);
    // The fixed seed makes the grain, and so the encoded files, the same on every run.
    uint32_t seed = 12345;
    for (uint32_t& w : p.words) {
        seed = seed * 1664525u + 1013904223u;
        // The mask keeps the high four bits of each channel, and the grain of 0 to 15 is added to
        // all three, so no channel carries into the next: 0x8A4C21 with grain 5 becomes 0x804020 +
        // 0x050505 = 0x854525.
        w = (w & 0xF0F0F0) + ((seed >> 24) & 0x0F) * 0x010101;
    }
    return p;
}

// Called before any benchmark is registered, so the load benchmarks read real files on disk.
void writebytes(const std::string& path, const fixtures::Bytes& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// For the 8-bit RGB file written in main, png_set_bgr and a filler byte after each pixel give four
// bytes per pixel, B, G, R, 0, which is why rows can be read straight into 32-bit words.
void directpng(const std::string& path, std::vector<uint32_t>& pixels) {
    FILE* file = std::fopen(path.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_read_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    // png_read_update_info makes the requested transforms take effect, so the rows read below
    // already have four bytes per pixel.
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The caller passes in the same vector on every iteration, so after the first decode this
    // resize allocates nothing.
    pixels.resize(size_t{width} * height);
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, reinterpret_cast<png_bytep>(pixels.data() + size_t{y} * width), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
}

void directjpeg(const std::string& path, std::vector<uint32_t>& pixels) {
    FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct info = {};
    jpeg_error_mgr errors = {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // JCS_EXT_BGRX is a libjpeg-turbo output space that writes B, G, R and a pad byte for each
    // pixel, the same four-byte layout directpng produces.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    pixels.resize(size_t{info.output_width} * info.output_height);
    // One scanline is decoded per call, and each lands at its own row offset in the buffer.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() +
                                                  size_t{info.output_scanline} * info.output_width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
}

// libpng's own write of the image's words: RGB, the same filters, the same zlib level.
void directpngwrite(const std::string& path, const IMAGE& image) {
    FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_compression_level(png, kPngLevel);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Set after png_write_info, these tell libpng that each input row has four bytes per pixel in
    // B, G, R order; it drops the filler and writes three-byte RGB, which matches the image's
    // words on a little-endian machine.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(image.pixels + y * image.width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Registers a pair of runs, "direct/name" and "loadimage/name", which main later pairs by name for
// the ratio.
void registerload(const char* name, const std::string& path,
                  void (*direct)(const std::string&, std::vector<uint32_t>&)) {
    // [=] copies path and the function pointer into the closure, so the run does not depend on the
    // caller's string.
    benchmark::RegisterBenchmark((std::string("direct/") + name).c_str(), [=](benchmark::State& s) {
        std::vector<uint32_t> pixels;
        for (auto _ : s) {
            direct(path, pixels);
            benchmark::DoNotOptimize(pixels.data());
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("loadimage/") + name).c_str(),
                                 [=](benchmark::State& s) {
                                     // The image is made once outside the timed loop, so creating
                                     // the IMAGE object is not part of the time; each iteration
                                     // loads into that same image.
                                     PIMAGE image = newimage();
                                     for (auto _ : s)
                                         if (loadimage(path.c_str(), image) != 0)
                                             s.SkipWithError("not loaded");
                                     freeimage(image);
                                 })
        ->Unit(benchmark::kMillisecond);
}

void registersave(PIMAGE image, const std::string& folder) {
    // Both saves overwrite one file each on every iteration, so the folder holds only one copy of
    // each.
    benchmark::RegisterBenchmark("direct/save_png", [=](benchmark::State& s) {
        for (auto _ : s) directpngwrite(folder + "/direct.png", *image);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("saveimage/save_png", [=](benchmark::State& s) {
        for (auto _ : s)
            if (saveimage((folder + "/saved.png").c_str(), image) != 0)
                s.SkipWithError("not saved");
    })->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    testsupport::preparewindowlesscontext(640, 480);
    // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/zor_files_bench_XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    const fixtures::Pixels picture = photo();
    const std::string png = folder + "/photo.png";
    const std::string jpeg = folder + "/photo.jpg";
    writebytes(png, fixtures::encode_png(picture));
    writebytes(jpeg, fixtures::encode_jpeg(picture, {.quality = 90}));
    PIMAGE image = newimage(kWidth, kHeight);
    // The image holds the same words the files were encoded from, so saveimage writes the picture
    // that the load benchmarks read.
    for (size_t i = 0; i < picture.words.size(); ++i) image->pixels[i] = picture.words[i];
    registerload("png", png, directpng);
    registerload("jpeg", jpeg, directjpeg);
    registersave(image, folder);
    const int result = runwithleasttimes(argc, argv, [](const std::map<std::string, double>& t) {
        std::printf("\nRatios of processor time (ours / the library directly; goal <= 1.15)\n");
        // Each name maps to its pair of runs: "png" to loadimage/png against direct/png, and
        // "save_png" to saveimage/save_png against direct/save_png.
        for (const char* name : {"png", "jpeg", "save_png"}) {
            const std::string ours =
                std::string(name == std::string("save_png") ? "saveimage/" : "loadimage/") + name;
            const auto measured = t.find(ours);
            const auto baseline = t.find(std::string("direct/") + name);
            // A pair with either run missing, for example because of a filter, prints no line.
            if (measured != t.end() && baseline != t.end())
                std::printf("%-10s %8.3f\n", name, measured->second / baseline->second);
        }
    });
    freeimage(image);
    // The four files are removed first, because rmdir only removes an empty directory.
    for (const char* name : {"/photo.png", "/photo.jpg", "/direct.png", "/saved.png"})
        std::remove((folder + name).c_str());
    ::rmdir(folder.c_str());
    return result;
}
