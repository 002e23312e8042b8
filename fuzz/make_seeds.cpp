// Writes the fuzz seed corpus: one small picture of each format and layout the decoders know.
#include <cstdio>
#include <string>

#include "tests/host/ole/picture_fixtures.h"

namespace {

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
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    using namespace fixtures;
    const std::string folder = argv[1];
    const Pixels six = six_blocks(kSixColours, 45);
    const Pixels two = six_blocks(kTwoColours, 45);
    write(folder, "baseline.jpg", encode_jpeg(six, 75));
    write(folder, "progressive.jpg", encode_jpeg(six, 75, true));
    write(folder, "rgb.png", encode_png(six));
    write(folder, "rgba_interlaced.png", encode_png(six, {PngKind::rgba, true}));
    write(folder, "palette.png", encode_png(six, {PngKind::palette}));
    write(folder, "gray.png", encode_png(six, {PngKind::gray}));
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
    return 0;
}
