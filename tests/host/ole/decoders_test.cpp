// The picture decoders on pictures encoded in the test: sizes, pixels at known places (first
// row at the top), and refusal of bytes that are not, or not all of, a picture.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "host/ole/picture_decoders.h"
#include "tests/host/ole/picture_fixtures.h"
#include "tests/host/ole/vector_sink.h"

namespace {

using fixtures::Bytes;
using fixtures::Pixels;

using testsupport::kLeftOver;
using testsupport::VectorSink;

struct Variant {
    std::string name;
    Pixels picture;
    Bytes bytes;
    int tolerance;                               // per colour byte; JPEG is lossy
    std::function<uint32_t(uint32_t)> expected;  // the decoded word for a source word
    size_t complete_size;                        // shorter prefixes are truncated pictures
};

// Names the case in test listings.
void PrintTo(const Variant& c, std::ostream* out) {
    *out << c.name;
}

uint32_t opaque_alpha_zero(uint32_t w) {
    return w;
}
// A picture with a tRNS chunk or an alpha channel has opacity: 0xFF where opaque.
uint32_t png_opaque(uint32_t w) {
    return w | 0xFF000000u;
}
uint32_t png_alpha_is_red(uint32_t w) {
    return w | (uint32_t{fixtures::red(w)} << 24);
}
// The second colour of the six blocks, green, made transparent by a tRNS chunk.
uint32_t png_green_transparent(uint32_t w) {
    return w == 0x00FF00u ? w : png_opaque(w);
}
uint32_t png_gray(uint32_t w) {
    return fixtures::green(w) * 0x010101u;
}

Variant make(std::string name, Pixels picture, Bytes bytes, int tolerance,
             std::function<uint32_t(uint32_t)> expected) {
    const size_t size = bytes.size();
    return {std::move(name), std::move(picture),  std::move(bytes),
            tolerance,       std::move(expected), size};
}

std::vector<Variant> variants() {
    using namespace fixtures;
    const Pixels six = six_blocks();
    const Pixels cut = six_blocks(kSixColours, 45);  // rows that end inside a byte and need padding
    const Pixels two = six_blocks(kTwoColours, 45);
    std::vector<Variant> v;
    v.push_back(make("jpeg", six, encode_jpeg(six), 12, opaque_alpha_zero));
    v.push_back(make("jpeg_progressive", six, encode_jpeg(six, {.progressive = true}), 12,
                     opaque_alpha_zero));
    v.push_back(
        make("jpeg_restarts", six, encode_jpeg(six, {.restart_rows = 1}), 12, opaque_alpha_zero));
    v.push_back(
        make("jpeg_422", six, encode_jpeg(six, {.subsample_422 = true}), 12, opaque_alpha_zero));
    // Four-colour pictures with real black (the inks come from the darkest share of each colour):
    // Adobe's inverted CMYK and YCCK, and CMYK without Adobe's marker, inks stored as they are.
    const Pixels shades = gradient(48, 32);
    v.push_back(make("jpeg_cmyk_adobe", shades, encode_jpeg(shades, {.cmyk = true}), 12,
                     opaque_alpha_zero));
    v.push_back(make("jpeg_ycck_adobe", shades, encode_jpeg(shades, {.cmyk = true, .ycck = true}),
                     12, opaque_alpha_zero));
    v.push_back(make("jpeg_cmyk_plain", shades,
                     encode_jpeg(shades, {.cmyk = true, .plain_inks = true}), 12,
                     opaque_alpha_zero));
    v.push_back(
        make("jpeg_cmyk_blocks", six, encode_jpeg(six, {.cmyk = true}), 12, opaque_alpha_zero));
    v.push_back(make("png_rgb", six, encode_png(six), 0, opaque_alpha_zero));
    v.push_back(make("png_palette_trns", six, encode_png(six, {PngKind::palette, true, true}), 0,
                     png_green_transparent));
    v.push_back(make("png_rgb_trns", six, encode_png(six, {PngKind::rgb, false, true}), 0,
                     png_green_transparent));
    v.push_back(make("png_rgba", six, encode_png(six, {PngKind::rgba}), 0, png_alpha_is_red));
    v.push_back(
        make("png_palette", six, encode_png(six, {PngKind::palette}), 0, opaque_alpha_zero));
    v.push_back(make("png_rgb16", six, encode_png(six, {PngKind::rgb16}), 0, opaque_alpha_zero));
    v.push_back(make("png_gray", six, encode_png(six, {PngKind::gray}), 0, png_gray));
    v.push_back(
        make("png_interlaced", cut, encode_png(cut, {PngKind::rgb, true}), 0, opaque_alpha_zero));
    v.push_back(make("gif", six, encode_gif(six), 0, opaque_alpha_zero));
    v.push_back(
        make("gif_interlaced", cut, encode_gif(cut, {.interlaced = true}), 0, opaque_alpha_zero));
    // The trailer after the first frame is not needed.
    v[v.size() - 2].complete_size -= 1;
    v.back().complete_size -= 1;
    for (bool top_down : {false, true}) {
        const std::string order = top_down ? "_top_down" : "_bottom_up";
        v.push_back(
            make("bmp1" + order, two, encode_bmp(two, {1, top_down}), 0, opaque_alpha_zero));
        v.push_back(
            make("bmp4" + order, cut, encode_bmp(cut, {4, top_down}), 0, opaque_alpha_zero));
        v.push_back(
            make("bmp8" + order, cut, encode_bmp(cut, {8, top_down}), 0, opaque_alpha_zero));
        v.push_back(
            make("bmp24" + order, cut, encode_bmp(cut, {24, top_down}), 0, opaque_alpha_zero));
        v.push_back(
            make("bmp32" + order, six, encode_bmp(six, {32, top_down}), 0, opaque_alpha_zero));
        v.push_back(make("bmp32_bitfields" + order, six, encode_bmp(six, {32, top_down, true}), 0,
                         opaque_alpha_zero));
    }
    return v;
}

bool close_enough(uint32_t got, uint32_t want, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 0xFF);
        const int b = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

class DecodeEachFormat : public ::testing::TestWithParam<Variant> {};

TEST_P(DecodeEachFormat, GivesTheSizeAndThePixelsUpright) {
    const Variant& v = GetParam();
    VectorSink sink;
    ASSERT_TRUE(host::decode_picture(v.bytes, sink));
    EXPECT_EQ(sink.requests, 1);
    ASSERT_EQ(sink.width, v.picture.width);
    ASSERT_EQ(sink.height, v.picture.height);
    // Block corners (2 pixels in, clear of JPEG's smoothing across edges) and the last pixel.
    for (int y : {2, 13, 18, 29})
        for (int x : {2, 13, 18, 29, 34, v.picture.width - 3}) {
            const uint32_t want = v.expected(v.picture.at(x, y));
            EXPECT_TRUE(close_enough(sink.at(x, y), want, v.tolerance))
                << std::hex << "at " << std::dec << x << "," << y << std::hex << ": got 0x"
                << sink.at(x, y) << ", want 0x" << want;
        }
    const int last_x = v.picture.width - 1, last_y = v.picture.height - 1;
    EXPECT_TRUE(close_enough(sink.at(last_x, last_y), v.expected(v.picture.at(last_x, last_y)),
                             v.tolerance));
}

TEST_P(DecodeEachFormat, LeavesNothingOfWhatTheSurfaceHeldBefore) {
    const Variant& v = GetParam();
    VectorSink sink;
    ASSERT_TRUE(host::decode_picture(v.bytes, sink));
    for (size_t i = 0; i < sink.words.size(); ++i) ASSERT_NE(sink.words[i], kLeftOver) << i;
}

TEST_P(DecodeEachFormat, RefusesEveryTruncation) {
    const Variant& v = GetParam();
    for (size_t size = 0; size < v.complete_size; ++size) {
        // A copy of exactly that length, so reading past it is caught by the sanitizer.
        const Bytes prefix(v.bytes.begin(), v.bytes.begin() + static_cast<std::ptrdiff_t>(size));
        VectorSink sink;
        EXPECT_FALSE(host::decode_picture(prefix, sink)) << "prefix of " << size << " bytes";
        EXPECT_LE(sink.requests, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DecodeEachFormat, ::testing::ValuesIn(variants()),
                         [](const auto& info) { return info.param.name; });

// ---- sizes ----

using Encoder = Bytes (*)(const Pixels&);
Bytes as_jpeg(const Pixels& p) {
    return fixtures::encode_jpeg(p, {.quality = 50});
}
Bytes as_png(const Pixels& p) {
    return fixtures::encode_png(p, {fixtures::PngKind::gray});
}
Bytes as_gif(const Pixels& p) {
    return fixtures::encode_gif(p);
}
Bytes as_bmp(const Pixels& p) {
    return fixtures::encode_bmp(p, {8});
}

struct SizeCase {
    const char* name;
    Encoder encode;
};

// Names the case in test listings.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

class DecodeSizeLimit : public ::testing::TestWithParam<SizeCase> {};

Pixels flat(int width, int height) {
    return Pixels{width, height,
                  std::vector<uint32_t>(static_cast<size_t>(width) * height, 0x336699)};
}

TEST_P(DecodeSizeLimit, AcceptsSidesUpTo16384AndRefusesLongerOnesBeforeAskingForMemory) {
    for (auto [width, height] : {std::pair{16384, 8}, std::pair{8, 16384}}) {
        VectorSink sink;
        EXPECT_TRUE(host::decode_picture(GetParam().encode(flat(width, height)), sink));
        EXPECT_EQ(sink.width, width);
        EXPECT_EQ(sink.height, height);
    }
    for (auto [width, height] : {std::pair{16385, 8}, std::pair{8, 16385}}) {
        VectorSink sink;
        EXPECT_FALSE(host::decode_picture(GetParam().encode(flat(width, height)), sink));
        EXPECT_EQ(sink.requests, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DecodeSizeLimit,
                         ::testing::Values(SizeCase{"jpeg", as_jpeg}, SizeCase{"png", as_png},
                                           SizeCase{"gif", as_gif}, SizeCase{"bmp", as_bmp}),
                         [](const auto& info) { return std::string(info.param.name); });

// Flat pictures compress about as far as their formats can go: the rules that refuse padded
// headers must still take them whole.
TEST(DecodeLargePicture, TakesAFlatPictureCompressedAsFarAsItsFormatGoes) {
    const Pixels big = flat(4096, 4096);
    for (const Bytes& bytes : {as_png(big), as_gif(big)}) {
        VectorSink sink;
        ASSERT_TRUE(host::decode_picture(bytes, sink)) << bytes.size() << " bytes";
        EXPECT_EQ(sink.width, 4096);
        EXPECT_EQ(sink.height, 4096);
        EXPECT_NE(sink.at(0, 0) & 0x00FFFFFFu, 0u);
        EXPECT_EQ(sink.at(4095, 4095), sink.at(0, 0));
    }
}

// ---- lying headers ----

void put_big_endian16(Bytes& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}
void put_big_endian32(Bytes& b, size_t at, uint32_t v) {
    put_big_endian16(b, at, static_cast<int>(v >> 16));
    put_big_endian16(b, at + 2, static_cast<int>(v & 0xFFFF));
}
void put_little_endian16(Bytes& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

size_t find_marker(const Bytes& b, uint8_t marker) {
    for (size_t i = 0; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == marker) return i;
    return b.size();
}

// Headers that claim 16000 x 16000 pixels for the few bytes of a 48 x 32 picture.
Bytes jpeg_claiming_huge() {
    Bytes b = fixtures::encode_jpeg(fixtures::six_blocks());
    const size_t sof = find_marker(b, 0xC0);
    put_big_endian16(b, sof + 5, 16000);
    put_big_endian16(b, sof + 7, 16000);
    return b;
}
Bytes png_claiming_huge() {
    Bytes b = fixtures::encode_png(fixtures::six_blocks());
    put_big_endian32(b, 16, 16000);
    put_big_endian32(b, 20, 16000);
    // A correct checksum, so only the size can give the lie away.
    put_big_endian32(b, 29, static_cast<uint32_t>(crc32(0, b.data() + 12, 17)));
    return b;
}
Bytes gif_claiming_huge() {
    Bytes b = fixtures::encode_gif(fixtures::six_blocks());
    put_little_endian16(b, 6, 16000);
    put_little_endian16(b, 8, 16000);
    return b;
}
Bytes gif_frame_claiming_huge() {
    Bytes b = fixtures::encode_gif(fixtures::six_blocks());
    const size_t descriptor = 13 + 3 * 8;  // header, screen, global palette of 8
    put_little_endian16(b, descriptor + 5, 16000);
    put_little_endian16(b, descriptor + 7, 16000);
    return b;
}
Bytes bmp_claiming_more_rows() {
    Bytes b = fixtures::encode_bmp(fixtures::six_blocks(), {24});
    b[22] = 33;  // one row more than the file holds
    return b;
}
Bytes bmp_with_palette_past_the_end() {
    Bytes b = fixtures::encode_bmp(fixtures::six_blocks(), {8});
    b.resize(14 + 40 + 4 * 100);
    return b;
}
Bytes bmp_with_more_colours_than_bits() {
    Bytes b = fixtures::encode_bmp(fixtures::six_blocks(), {4});
    b[46] = 17;  // biClrUsed above 16 colours
    return b;
}
Bytes bmp_with_pixels_offset_past_the_end() {
    Bytes b = fixtures::encode_bmp(fixtures::six_blocks(), {24});
    b[13] = 0x7F;
    return b;
}
Bytes bmp_unsupported_compression() {
    Bytes b = fixtures::encode_bmp(fixtures::six_blocks(), {8});
    b[30] = 4;  // JPEG inside a BMP, which no reader here takes
    return b;
}

// Decompression bombs: a picture of 16384 x 16384 claimed by a header and a dot of pixel data,
// the file padded out to the size that the format's best compression would need for so many
// pixels. Padding describes no pixel, so it must not justify the surface.
constexpr int kBombSide = 16384;

Bytes gif_bomb_screen() {
    return fixtures::encode_gif(flat(1, 1),
                                {.screen_width = kBombSide, .screen_height = kBombSide});
}
Bytes gif_bomb_padded_after_the_end() {
    Bytes b = gif_bomb_screen();
    b.resize(b.size() + 101'000, 0);
    return b;
}
Bytes gif_bomb_padded_by_a_comment() {
    Bytes b = gif_bomb_screen();
    Bytes comment = {0x21, 0xFE};
    for (int i = 0; i < 400; ++i) {
        comment.push_back(255);
        comment.insert(comment.end(), 255, 'x');
    }
    comment.push_back(0);
    const size_t descriptor = 13 + 3 * 8;  // header, screen, global palette of 8
    b.insert(b.begin() + descriptor, comment.begin(), comment.end());
    return b;
}
// A chunk with a correct checksum, of a type that a reader may skip.
void insert_png_chunk(Bytes& b, size_t at, const char type[4], size_t length) {
    Bytes chunk(12 + length, 0);
    put_big_endian32(chunk, 0, static_cast<uint32_t>(length));
    std::memcpy(chunk.data() + 4, type, 4);
    put_big_endian32(chunk, 8 + length,
                     static_cast<uint32_t>(crc32(0, chunk.data() + 4, 4 + length)));
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
}
Bytes png_bomb_padded_by_a_chunk() {
    Bytes b = fixtures::encode_png(flat(1, 1), {fixtures::PngKind::gray});
    put_big_endian32(b, 16, kBombSide);
    put_big_endian32(b, 20, kBombSide);
    put_big_endian32(b, 29, static_cast<uint32_t>(crc32(0, b.data() + 12, 17)));
    insert_png_chunk(b, 8 + 25, "paDd", 270'000);  // after the header chunk
    return b;
}

struct LieCase {
    const char* name;
    Bytes (*make)();
};

// Names the case in test listings.
void PrintTo(const LieCase& c, std::ostream* out) {
    *out << c.name;
}

class DecodeLyingHeader : public ::testing::TestWithParam<LieCase> {};

TEST_P(DecodeLyingHeader, IsRefusedWithoutAskingForASurface) {
    VectorSink sink;
    EXPECT_FALSE(host::decode_picture(GetParam().make(), sink));
    EXPECT_EQ(sink.requests, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, DecodeLyingHeader,
    ::testing::Values(LieCase{"jpeg_size", jpeg_claiming_huge},
                      LieCase{"png_size", png_claiming_huge},
                      LieCase{"gif_screen", gif_claiming_huge},
                      LieCase{"gif_frame", gif_frame_claiming_huge},
                      LieCase{"gif_bomb_padded_after_the_end", gif_bomb_padded_after_the_end},
                      LieCase{"gif_bomb_padded_by_a_comment", gif_bomb_padded_by_a_comment},
                      LieCase{"png_bomb_padded_by_a_chunk", png_bomb_padded_by_a_chunk},
                      LieCase{"bmp_rows", bmp_claiming_more_rows},
                      LieCase{"bmp_palette", bmp_with_palette_past_the_end},
                      LieCase{"bmp_colour_count", bmp_with_more_colours_than_bits},
                      LieCase{"bmp_offset", bmp_with_pixels_offset_past_the_end},
                      LieCase{"bmp_compression", bmp_unsupported_compression}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeNotAPicture, RefusesEmptyZeroAndSignatureOnlyBytes) {
    const std::vector<Bytes> inputs = {{},
                                       Bytes(16, 0),
                                       {0xFF, 0xD8, 0xFF},
                                       {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A},
                                       {'G', 'I', 'F', '8', '9', 'a'},
                                       {'B', 'M'},
                                       Bytes(64, 0xFF)};
    for (const Bytes& input : inputs) {
        VectorSink sink;
        EXPECT_FALSE(host::decode_picture(input, sink)) << input.size() << " bytes";
        EXPECT_EQ(sink.requests, 0);
    }
}

// ---- GIF placement ----

TEST(DecodeGif, PlacesTheFirstFrameOnItsScreenAndLeavesTransparentPixelsZero) {
    const Pixels frame = fixtures::six_blocks();
    // Index 1 is the second colour met in the picture: green.
    const Bytes bytes = fixtures::encode_gif(
        frame,
        {.transparent_index = 1, .screen_width = 60, .screen_height = 40, .left = 10, .top = 5});
    VectorSink sink;
    ASSERT_TRUE(host::decode_picture(bytes, sink));
    ASSERT_EQ(sink.width, 60);
    ASSERT_EQ(sink.height, 40);
    EXPECT_EQ(sink.at(0, 0), 0u);                    // outside the frame
    EXPECT_EQ(sink.at(10, 5), 0xFF0000u);            // frame's top-left, red
    EXPECT_EQ(sink.at(10 + 20, 5 + 2), 0u);          // green block: transparent
    EXPECT_EQ(sink.at(10 + 40, 5 + 20), 0xFFFF00u);  // yellow block
    EXPECT_EQ(sink.at(59, 39), 0u);
}

}  // namespace
