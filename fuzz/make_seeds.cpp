// Writes the fuzz seed corpus: one small picture of each format and layout the decoders know.
#include <cstdio>
#include <string>

#include "tests/host/ole/bmp_builder.h"
#include "tests/host/ole/picture_fixtures.h"

namespace {

// Joins the folder and the name with a slash. A file that cannot be opened is reported on standard
// error with the system's reason and skipped, so the remaining seeds are still written.
void write(const std::string& folder, const std::string& name, const fixtures::Bytes& bytes) {
    const std::string path = folder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the corpus folder, is accepted; anything else prints the usage line
    // and exits with status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    using namespace fixtures;
    const std::string folder = argv[1];
    // The source pictures for the encoded seeds: `two` feeds only the 1-bit BMP, `smooth` some of
    // the JPEGs and a PNG, and `six` the rest.
    const Pixels six = six_blocks(kSixColours, 45);
    const Pixels two = six_blocks(kTwoColours, 45);
    const Pixels smooth = gradient(40, 48);
    // The JPEG options are named with designated initialisers, so every field left out keeps its
    // default value.
    write(folder, "baseline.jpg", encode_jpeg(six, {.quality = 75}));
    write(folder, "progressive.jpg", encode_jpeg(six, {.quality = 75, .progressive = true}));
    write(folder, "restarts.jpg", encode_jpeg(smooth, {.restart_rows = 1}));
    write(folder, "progressive_restarts_422.jpg",
          encode_jpeg(smooth, {.progressive = true, .restart_rows = 1, .subsample_422 = true}));
    write(folder, "422.jpg", encode_jpeg(six, {.quality = 60, .subsample_422 = true}));
    write(folder, "cmyk.jpg", encode_jpeg(six, {.cmyk = true}));
    write(folder, "cmyk_progressive.jpg", encode_jpeg(smooth, {.progressive = true, .cmyk = true}));
    write(folder, "rgb.png", encode_png(six));
    // The PNG and BMP options are braced lists filled in field order, so a value's meaning depends
    // on its position, not a name.
    write(folder, "rgba_interlaced.png", encode_png(six, {PngKind::rgba, true}));
    write(folder, "palette.png", encode_png(six, {PngKind::palette}));
    write(folder, "palette_interlaced_trns.png", encode_png(six, {PngKind::palette, true, true}));
    write(folder, "rgb_trns.png", encode_png(six, {PngKind::rgb, false, true}));
    write(folder, "gray_interlaced_trns.png", encode_png(six, {PngKind::gray, true, true}));
    write(folder, "gray.png", encode_png(six, {PngKind::gray}));
    write(folder, "rgb16.png", encode_png(smooth, {PngKind::rgb16}));
    write(folder, "rgb16_interlaced.png", encode_png(six, {PngKind::rgb16, true}));
    write(folder, "plain.gif", encode_gif(six));
    write(folder, "interlaced_transparent.gif",
          encode_gif(six, {.interlaced = true,
                           .transparent_index = 2,
                           .screen_width = 50,
                           .screen_height = 40,
                           .left = 3,
                           .top = 4}));
    write(folder, "1bit.bmp", encode_bmp(two, {1}));
    write(folder, "4bit.bmp", encode_bmp(six, {4, true}));
    write(folder, "8bit.bmp", encode_bmp(six, {8}));
    write(folder, "24bit_top_down.bmp", encode_bmp(six, {24, true}));
    write(folder, "32bit.bmp", encode_bmp(six, {32}));
    write(folder, "32bit_bitfields.bmp", encode_bmp(six, {32, false, true}));
    write(folder, "cmyk_plain.jpg", encode_jpeg(smooth, {.cmyk = true, .plain_inks = true}));
    write(folder, "ycck.jpg", encode_jpeg(six, {.cmyk = true, .ycck = true}));
    // Colours shared by the two RLE seeds. From here on, `bmp` assembles each file from a header
    // description and raw pixel bytes written out by hand, with no encoder.
    const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    write(folder, "rle8.bmp",
          bmp({6, 4, 8, kBiRle8, palette, {}},
              {3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 0, 2, 1, 1, 6, 2, 0, 0, 2, 4, 0, 1}));
    write(folder, "rle4.bmp",
          bmp({7, 3, 4, kBiRle4, palette, {}},
              {5, 0x12, 0, 0, 0, 3, 0x34, 0x10, 0, 2, 2, 1, 2, 0x44, 0, 1}));
    // The three masks take 5, 6 and 5 bits of each 16-bit pixel. Three pixels of 2 bytes make a
    // 6-byte row, padded to 8, so the 16 bytes hold the two rows.
    write(folder, "16bit_565.bmp",
          bmp({3, 2, 16, kBiBitfields, {}, {0xF800, 0x07E0, 0x001F}},
              {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0, 0x10, 0x84, 0xFF, 0xFF, 0, 0, 0, 0}));
    // A fourth mask covers the top byte of each pixel. Two pixels of 4 bytes make one 8-byte row
    // that needs no padding.
    write(folder, "32bit_v4_alpha.bmp",
          bmp({2, 1, 32, kBiBitfields, {}, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
              {0x33, 0x22, 0x11, 0x80, 0x66, 0x55, 0x44, 0x00}));
    return 0;
}
