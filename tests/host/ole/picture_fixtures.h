// Small pictures encoded in memory for the decoder tests, the fuzz seeds and the benchmark:
// JPEG, PNG and GIF through their libraries, BMP written by hand in every supported layout.
#pragma once

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace fixtures {

using Bytes = std::vector<uint8_t>;

// Colour words 0x00RRGGBB, rows top-down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> words;

    uint32_t at(int x, int y) const { return words[static_cast<size_t>(y) * width + x]; }
};

constexpr int kBlock = 16;
using BlockColours = uint32_t[2][3];
// Six flat 16 x 16 blocks, three across and two down, so a picture turned over, mirrored or
// transposed is told apart from the right one.
constexpr BlockColours kSixColours = {{0xFF0000, 0x00FF00, 0x0000FF},
                                      {0xFFFFFF, 0x000000, 0xFFFF00}};
// The same layout in two colours, for one bit per pixel.
constexpr BlockColours kTwoColours = {{0xFFFFFF, 0x000000, 0x000000},
                                      {0x000000, 0xFFFFFF, 0xFFFFFF}};

// The blocks, the last column cut to width - 32 pixels when width is below 48.
inline Pixels six_blocks(const BlockColours& colours = kSixColours, int width = 3 * kBlock) {
    Pixels p{width, 2 * kBlock, {}};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) p.words.push_back(colours[y / kBlock][x / kBlock]);
    return p;
}

// A smooth picture of any size, for timing and for the size-limit checks.
inline Pixels gradient(int width, int height) {
    Pixels p{width, height, {}};
    p.words.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.words.push_back(((x * 255 / width) << 16) | ((y * 255 / height) << 8) |
                              ((x + y) & 0xFF));
    return p;
}

inline uint8_t red(uint32_t w) {
    return static_cast<uint8_t>(w >> 16);
}
inline uint8_t green(uint32_t w) {
    return static_cast<uint8_t>(w >> 8);
}
inline uint8_t blue(uint32_t w) {
    return static_cast<uint8_t>(w);
}

// ---- JPEG ----

struct JpegOptions {
    int quality = 95;
    bool progressive = false;
    int restart_rows = 0;        // a restart marker every that many rows of blocks; 0: none
    bool subsample_422 = false;  // chroma halved across only, rather than both ways
    bool cmyk = false;           // four components, inverted as Adobe writes them
    bool ycck = false;           // the four components stored as YCCK (with cmyk)
    bool plain_inks = false;     // with cmyk: no Adobe marker, the inks stored as they are
};

namespace detail {
// The inverted inks of an Adobe file for a colour: the black takes all it can (K' is the
// brightest channel) and each colour ink the rest, so that C' x K' / 255 gives the red back.
inline std::array<uint8_t, 4> adobe_inks(uint32_t w) {
    const unsigned most = std::max({red(w), green(w), blue(w)});
    const auto ink = [&](uint8_t c) {
        return static_cast<uint8_t>(most == 0 ? 255 : (c * 255 + most / 2) / most);
    };
    return {ink(red(w)), ink(green(w)), ink(blue(w)), static_cast<uint8_t>(most)};
}

// One row as the encoder takes it: R, G, B, or the C, M, Y, K inks, inverted in an Adobe file.
inline void jpeg_row(const Pixels& p, int y, const JpegOptions& options,
                     std::vector<uint8_t>& row) {
    row.clear();
    for (int x = 0; x < p.width; ++x) {
        const uint32_t w = p.at(x, y);
        if (options.cmyk) {
            std::array<uint8_t, 4> inks = adobe_inks(w);
            if (options.plain_inks)
                for (uint8_t& i : inks) i = static_cast<uint8_t>(255 - i);
            row.insert(row.end(), inks.begin(), inks.end());
        } else {
            row.insert(row.end(), {red(w), green(w), blue(w)});
        }
    }
}
}  // namespace detail

inline Bytes encode_jpeg(const Pixels& p, JpegOptions options = {}) {
    jpeg_compress_struct info = {};
    jpeg_error_mgr errors = {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long out_size = 0;
    jpeg_mem_dest(&info, &out, &out_size);
    info.image_width = static_cast<JDIMENSION>(p.width);
    info.image_height = static_cast<JDIMENSION>(p.height);
    info.input_components = options.cmyk ? 4 : 3;
    info.in_color_space = options.cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.cmyk && options.ycck) jpeg_set_colorspace(&info, JCS_YCCK);
    if (options.cmyk && options.plain_inks) info.write_Adobe_marker = FALSE;
    if (options.progressive) jpeg_simple_progression(&info);
    info.restart_in_rows = options.restart_rows;
    if (options.subsample_422) info.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row;
    while (info.next_scanline < info.image_height) {
        detail::jpeg_row(p, static_cast<int>(info.next_scanline), options, row);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    Bytes bytes(out, out + out_size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// ---- PNG ----

enum class PngKind { rgb, rgba, palette, rgb16, gray };

struct PngOptions {
    PngKind kind = PngKind::rgb;
    bool interlaced = false;
    // For rgba: the alpha of every pixel is its red byte, so alpha varies across the picture.
    // For palette, rgb and gray: a tRNS chunk making the second colour met transparent.
    bool transparent_second = false;
};

namespace detail {
inline void append_png(png_structp png, png_bytep data, size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
inline void flush_png(png_structp) {}

inline std::vector<uint8_t> png_row(const Pixels& p, int y, PngKind kind,
                                    const std::map<uint32_t, int>& indices) {
    std::vector<uint8_t> row;
    for (int x = 0; x < p.width; ++x) {
        const uint32_t w = p.at(x, y);
        switch (kind) {
            case PngKind::rgb:
                row.insert(row.end(), {red(w), green(w), blue(w)});
                break;
            case PngKind::rgba:
                row.insert(row.end(), {red(w), green(w), blue(w), red(w)});
                break;
            case PngKind::palette:
                row.push_back(static_cast<uint8_t>(indices.at(w)));
                break;
            case PngKind::rgb16:
                row.insert(row.end(), {red(w), red(w), green(w), green(w), blue(w), blue(w)});
                break;
            case PngKind::gray:
                row.push_back(green(w));
                break;
        }
    }
    return row;
}
}  // namespace detail

inline std::map<uint32_t, int> palette_indices(const Pixels& p) {
    std::map<uint32_t, int> indices;
    for (uint32_t w : p.words) indices.emplace(w, static_cast<int>(indices.size()));
    return indices;
}

namespace detail {
inline void set_png_transparency(png_structp png, png_infop info, const Pixels& p, PngKind kind) {
    const png_byte alphas[2] = {0xFF, 0x00};
    if (kind == PngKind::palette) {
        png_set_tRNS(png, info, alphas, 2, nullptr);
        return;
    }
    uint32_t w = 0;
    for (const auto& [word, index] : palette_indices(p))
        if (index == 1) w = word;
    png_color_16 key = {};
    key.red = red(w);
    key.green = green(w);
    key.blue = blue(w);
    key.gray = green(w);
    png_set_tRNS(png, info, nullptr, 0, &key);
}
}  // namespace detail

inline Bytes encode_png(const Pixels& p, PngOptions options = {}) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("png encoding failed");
    png_set_write_fn(png, &out, detail::append_png, detail::flush_png);
    const std::map<uint32_t, int> indices = palette_indices(p);
    int colour_type = PNG_COLOR_TYPE_RGB;
    int depth = 8;
    if (options.kind == PngKind::rgba) colour_type = PNG_COLOR_TYPE_RGB_ALPHA;
    if (options.kind == PngKind::palette) colour_type = PNG_COLOR_TYPE_PALETTE;
    if (options.kind == PngKind::gray) colour_type = PNG_COLOR_TYPE_GRAY;
    if (options.kind == PngKind::rgb16) depth = 16;
    png_set_IHDR(png, info, static_cast<png_uint_32>(p.width), static_cast<png_uint_32>(p.height),
                 depth, colour_type, options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(indices.size());
    for (const auto& [word, index] : indices) palette[index] = {red(word), green(word), blue(word)};
    if (options.kind == PngKind::palette)
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (options.transparent_second) detail::set_png_transparency(png, info, p, options.kind);
    png_write_info(png, info);
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < p.height; ++y) rows.push_back(detail::png_row(p, y, options.kind, indices));
    for (auto& r : rows) pointers.push_back(r.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// ---- GIF ----

struct GifOptions {
    bool interlaced = false;
    int transparent_index = -1;  // written in a graphic control block when not -1
    int screen_width = 0;        // 0: the frame's size
    int screen_height = 0;
    int left = 0;  // where the frame sits on the screen
    int top = 0;
};

namespace detail {
inline int append_gif(GifFileType* gif, const GifByteType* data, int size) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + size);
    return size;
}
inline std::vector<int> gif_rows(int height, bool interlaced) {
    std::vector<int> order;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass]) order.push_back(y);
    return order;
}
}  // namespace detail

// The picture's colours become a global palette of 8 entries (at most 8 colours).
inline Bytes encode_gif(const Pixels& p, GifOptions options = {}) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, detail::append_gif, &error);
    const std::map<uint32_t, int> indices = palette_indices(p);
    GifColorType colours[8] = {};
    for (const auto& [word, index] : indices) colours[index] = {red(word), green(word), blue(word)};
    ColorMapObject* map = GifMakeMapObject(8, colours);
    const int screen_width = options.screen_width != 0 ? options.screen_width : p.width;
    const int screen_height = options.screen_height != 0 ? options.screen_height : p.height;
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, screen_width, screen_height, 8, 0, map);
    if (options.transparent_index >= 0) {
        const GifByteType control[4] = {1, 0, 0,
                                        static_cast<GifByteType>(options.transparent_index)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    EGifPutImageDesc(gif, options.left, options.top, p.width, p.height, options.interlaced,
                     nullptr);
    std::vector<GifPixelType> line(static_cast<size_t>(p.width));
    for (int y : detail::gif_rows(p.height, options.interlaced)) {
        for (int x = 0; x < p.width; ++x)
            line[x] = static_cast<GifPixelType>(indices.at(p.at(x, y)));
        EGifPutLine(gif, line.data(), p.width);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// ---- BMP ----

struct BmpOptions {
    int bits = 24;  // 1, 4, 8, 24 or 32
    bool top_down = false;
    bool bitfields = false;  // 32 bits only: masks after the header, blue in the high byte
};

namespace detail {
inline void put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}
// With bitfields the channels are stored in an order that plain BI_RGB would misread.
constexpr uint32_t kRedMask = 0x0000FF00, kGreenMask = 0x00FF0000, kBlueMask = 0xFF000000;

inline void put_pixel(Bytes& b, size_t row, int x, uint32_t w, const BmpOptions& o,
                      const std::map<uint32_t, int>& indices) {
    if (o.bits <= 8) {
        const int per_byte = 8 / o.bits;
        const int shift = 8 - o.bits * (x % per_byte + 1);
        b[row + x / per_byte] |= static_cast<uint8_t>(indices.at(w) << shift);
    } else if (o.bits == 24) {
        b[row + 3 * x] = blue(w);
        b[row + 3 * x + 1] = green(w);
        b[row + 3 * x + 2] = red(w);
    } else if (o.bitfields) {
        put32(b, row + 4 * x,
              (uint32_t{red(w)} << 8) | (uint32_t{green(w)} << 16) | (uint32_t{blue(w)} << 24));
    } else {
        put32(b, row + 4 * x, w | 0x7F000000);  // the fourth byte is not alpha
    }
}
}  // namespace detail

inline size_t bmp_stride(int width, int bits) {
    return (static_cast<size_t>(width) * bits + 31) / 32 * 4;
}

inline Bytes encode_bmp(const Pixels& p, BmpOptions o = {}) {
    const std::map<uint32_t, int> indices = palette_indices(p);
    const size_t palette_entries = o.bits <= 8 ? (size_t{1} << o.bits) : 0;
    const size_t masks = o.bitfields ? 12 : 0;
    const size_t offset = 14 + 40 + masks + 4 * palette_entries;
    const size_t stride = bmp_stride(p.width, o.bits);
    Bytes b(offset + stride * p.height, 0);
    b[0] = 'B';
    b[1] = 'M';
    detail::put32(b, 2, static_cast<uint32_t>(b.size()));
    detail::put32(b, 10, static_cast<uint32_t>(offset));
    detail::put32(b, 14, 40);
    detail::put32(b, 18, static_cast<uint32_t>(p.width));
    detail::put32(b, 22, static_cast<uint32_t>(o.top_down ? -p.height : p.height));
    detail::put16(b, 26, 1);
    detail::put16(b, 28, static_cast<uint32_t>(o.bits));
    detail::put32(b, 30, o.bitfields ? 3 : 0);
    if (o.bitfields) {
        detail::put32(b, 54, detail::kRedMask);
        detail::put32(b, 58, detail::kGreenMask);
        detail::put32(b, 62, detail::kBlueMask);
    }
    for (const auto& [word, index] : indices)
        if (static_cast<size_t>(index) < palette_entries)
            detail::put32(b, 54 + masks + 4 * index, word);
    for (int y = 0; y < p.height; ++y) {
        const int stored = o.top_down ? y : p.height - 1 - y;
        for (int x = 0; x < p.width; ++x)
            detail::put_pixel(b, offset + stride * stored, x, p.at(x, y), o, indices);
    }
    return b;
}

}  // namespace fixtures
