// BMP layouts written by hand: run-length data (RLE8, RLE4) with every escape and the malformed
// runs a file may hold, and masked 16- and 32-bit pixels.
#include <gtest/gtest.h>

#include <string>

#include "host/ole/picture_decoders.h"
#include "tests/host/ole/bmp_builder.h"
#include "tests/host/ole/vector_sink.h"

namespace {

using fixtures::bmp;
using fixtures::Bytes;
using testsupport::VectorSink;

using fixtures::BmpHeader;
using fixtures::kBiBitfields;
using fixtures::kBiRgb;
using fixtures::kBiRle4;
using fixtures::kBiRle8;
using fixtures::put16;
using fixtures::put32;

constexpr uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF;
const std::vector<uint32_t> kPalette = {0x000000, R, G, B, W};

struct RleCase {
    std::string name;
    Bytes file;
    std::vector<uint32_t> expected;  // top-down; empty: the file is refused
};

void PrintTo(const RleCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<RleCase> rle_cases() {
    const BmpHeader rle8 = {4, 3, 8, kBiRle8, kPalette, {}};
    const BmpHeader rle4 = {5, 2, 4, kBiRle4, kPalette, {}};
    return {
        // Bottom row: runs of two reds, a green and a blue, end of line; middle row: a run
        // across the whole width; top row: delta one right, one white; end of picture.
        {"rle8_runs_eol_delta",
         bmp(rle8, {2, 1, 1, 2, 1, 3, 0, 0, 4, 4, 0, 0, 0, 2, 1, 0, 1, 4, 0, 1}),
         {0, W, 0, 0,  //
          W, W, W, W,  //
          R, R, G, B}},
        // A literal of odd length is padded to a whole word.
        {"rle8_odd_literal",
         bmp(rle8, {0, 3, 1, 2, 3, 0, 1, 4, 0, 1}),
         {0, 0, 0, 0, 0, 0, 0, 0, R, G, B, W}},
        // A run longer than the row is cut at its edge; rows past the top are dropped.
        {"rle8_clipped_runs",
         bmp(rle8, {9, 1, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 7, 3, 0, 1}),
         {0, 0, 0, 0, G, 0, 0, 0, R, R, R, R}},
        // Indexes past the palette give black; a delta far off the picture moves nothing there.
        {"rle8_bad_index_far_delta",
         bmp(rle8, {2, 9, 0, 2, 200, 200, 1, 1, 0, 1}),
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Data that ends between codes without the end mark is taken as far as it goes.
        {"rle8_no_end_mark", bmp(rle8, {4, 2}), {0, 0, 0, 0, 0, 0, 0, 0, G, G, G, G}},
        {"rle8_truncated_literal", bmp(rle8, {0, 5, 1, 2}), {}},
        {"rle8_truncated_delta", bmp(rle8, {0, 2, 1}), {}},
        {"rle8_truncated_pair", bmp(rle8, {4, 2, 0}), {}},
        // Runs alternate the two nibbles; a literal of three nibbles takes two bytes, padded.
        {"rle4_runs_and_literal",
         bmp(rle4, {5, 0x12, 0, 0, 0, 3, 0x34, 0x10, 0, 1}),
         {B, W, R, 0, 0,  //
          R, G, R, G, R}},
        {"rle4_delta_then_run",
         bmp(rle4, {0, 2, 3, 0, 2, 0x44, 0, 1}),
         {0, 0, 0, 0, 0, 0, 0, 0, W, W}},
        {"rle4_clipped", bmp(rle4, {8, 0x13, 0, 1}), {0, 0, 0, 0, 0, R, B, R, B, R}},
        {"rle4_truncated_literal", bmp(rle4, {0, 8, 0x11}), {}},
        // Run-length rows only go up: a top-down run-length picture is no picture.
        {"rle8_top_down", bmp({4, -3, 8, kBiRle8, kPalette, {}}, {4, 1, 0, 1}), {}},
    };
}

class DecodeRunLength : public ::testing::TestWithParam<RleCase> {};

TEST_P(DecodeRunLength, PaintsWhatTheCodesSayAndRefusesTruncatedData) {
    const RleCase& c = GetParam();
    VectorSink sink;
    const bool decoded = host::decode_bmp(c.file, sink);
    if (c.expected.empty()) {
        EXPECT_FALSE(decoded);
        return;
    }
    ASSERT_TRUE(decoded);
    EXPECT_EQ(sink.words, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, DecodeRunLength, ::testing::ValuesIn(rle_cases()),
                         [](const auto& info) { return info.param.name; });

struct MaskCase {
    std::string name;
    Bytes file;
    std::vector<uint32_t> expected;
};

void PrintTo(const MaskCase& c, std::ostream* out) {
    *out << c.name;
}

Bytes words16(std::initializer_list<uint16_t> words) {
    Bytes b;
    for (uint16_t w : words) put16(b, w);
    return b;
}
Bytes words32(std::initializer_list<uint32_t> words) {
    Bytes b;
    for (uint32_t w : words) put32(b, w);
    return b;
}

std::vector<MaskCase> mask_cases() {
    return {
        // 5-6-5: full red, full green, full blue, and a mid grey, each channel scaled to 0..255
        // (16 of 31 is 0x83, 32 of 63 is 0x81); rows of 4 bytes.
        {"bitfields16_565",
         bmp({2, 2, 16, kBiBitfields, {}, {0xF800, 0x07E0, 0x001F}},
             words16({0xF800, 0x07E0, 0x001F, 0x8410})),
         {0x0000FF, 0x838183, 0xFF0000, 0x00FF00}},
        // Without masks 16 bits are 5-5-5; the rows are padded to whole words.
        {"rgb16_555",
         bmp({1, 2, 16, kBiRgb, {}, {}}, words16({0x7C00, 0, 0x03FF, 0})),
         {0x00FFFF, 0xFF0000}},
        // A V4 header's alpha mask brings opacity with it; without one the fourth byte is 0.
        {"bitfields32_alpha",
         bmp({2, 1, 32, kBiBitfields, {}, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
             words32({0x80112233, 0x00445566})),
         {0x80112233, 0x00445566}},
        {"bitfields32_no_alpha_mask",
         bmp({2, 1, 32, kBiBitfields, {}, {0x000000FF, 0x0000FF00, 0x00FF0000}},
             words32({0x80112233, 0xFF445566})),
         {0x00332211, 0x00665544}},
    };
}

class DecodeMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(DecodeMasks, TakesEachChannelFromItsMask) {
    const MaskCase& c = GetParam();
    VectorSink sink;
    ASSERT_TRUE(host::decode_bmp(c.file, sink));
    EXPECT_EQ(sink.words, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DecodeMasks, ::testing::ValuesIn(mask_cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
