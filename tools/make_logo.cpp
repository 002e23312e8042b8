// Draws the ZOR start-up logo and writes it as runtime/logo/logo.jpg: a 400 x 200 baseline JFIF
// with three 8-bit components, padded with a comment segment to exactly 15480 bytes.
// Build and run: cmake --build build --target make_logo && build/tools/make_logo OUT.jpg
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// The size of the image in pixels, and the exact byte count that pad brings the file to.
constexpr int kWidth = 400;
constexpr int kHeight = 200;
constexpr size_t kFileSize = 15480;
// Each pixel is sampled on a 4 x 4 grid, so 16 samples are averaged per pixel.
constexpr int kSamples = 4;  // per axis, for smooth edges

struct Colour {
    // Channels run from 0 to 255 as floats; encode rounds and clamps them only when writing.
    float r, g, b;
};
Colour mix(Colour a, Colour b, float t) {
    // Linear blend: t 0 gives a, t 1 gives b. The shaders pass t values from 0 to 1.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour rgb(int hex) {
    // Splits a 0xRRGGBB number into channels, for example 0x102030 becomes 16, 32, 48.
    return {float((hex >> 16) & 255), float((hex >> 8) & 255), float(hex & 255)};
}

struct Point {
    float x, y;
};

// ---- shapes as signed distances (negative inside) ----

float segment_distance(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    // The projection of p onto the line is clamped to the segment. Points beyond an end therefore
    // measure to that end point, which gives the round caps. A zero-length segment counts as the
    // point a. Example: a (0,0), b (10,0), p (15,3) gives t 1.5, clamped to 1, so the distance is
    // hypot(5, 3), about 5.83.
    const float t =
        length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.f, 1.f) : 0.f;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Round-capped strokes along polylines.
struct Strokes {
    std::vector<std::vector<Point>> lines;
    float half_width;

    float distance(Point p) const {
        float best = 1e9f;
        for (const auto& line : lines)
            for (size_t i = 0; i + 1 < line.size(); ++i)
                best = std::min(best, segment_distance(p, line[i], line[i + 1]));
        // The distance is to the nearest centre-line segment, less the half width. A line with
        // fewer than two points adds nothing, and with no segments at all the result stays near
        // 1e9, which is always outside.
        return best - half_width;
    }
};

// The right half of a ring (the bowl of the R), closed by nothing: its ends are round.
float half_ring_distance(Point p, Point centre, float radius, float half_width) {
    // On the right of the centre this is a full ring band. On the left, only the distance to the
    // ring's top and bottom points counts, which rounds off both ends.
    if (p.x >= centre.x)
        return std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) - half_width;
    const float top = std::hypot(p.x - centre.x, p.y - (centre.y - radius));
    const float bottom = std::hypot(p.x - centre.x, p.y - (centre.y + radius));
    return std::min(top, bottom) - half_width;
}

// ---- the design ----

constexpr float kStroke = 10.f;  // half the width of the big letters
// The stroke centre lines are inset by the half width, so the letters' outer edges lie at y 38 and
// 134.
constexpr float kTop = 38.f + kStroke, kBottom = 134.f - kStroke;
const Point kRingCentre = {200.f, 86.f};
constexpr float kRingRadius = 38.f;

float letter_z(Point p) {
    const float left = 62.f + kStroke, right = 134.f - kStroke;
    // One polyline through the top bar, the diagonal and the bottom bar.
    const Strokes z{{{{left, kTop}, {right, kTop}, {left, kBottom}, {right, kBottom}}}, kStroke};
    return z.distance(p);
}

float letter_o(Point p) {
    return std::fabs(std::hypot(p.x - kRingCentre.x, p.y - kRingCentre.y) - kRingRadius) - kStroke;
}

float letter_r(Point p) {
    const float stem = 276.f, bowl_end = 304.f, waist = 92.f;
    // The stem with its top bar, the waist bar, and the leg, which starts at x 298 on the waist
    // and runs to the bottom.
    const Strokes lines{{{{stem, kBottom}, {stem, kTop}, {bowl_end, kTop}},
                         {{bowl_end, waist}, {stem, waist}},
                         {{298.f, waist}, {328.f, kBottom}}},
                        kStroke};
    const float bowl =
        half_ring_distance(p, {bowl_end, (kTop + waist) / 2}, (waist - kTop) / 2, kStroke);
    return std::min(lines.distance(p), bowl);
}

float letters(Point p) {
    // The union of the three letters is the smallest of their distances.
    return std::min({letter_z(p), letter_o(p), letter_r(p)});
}

// A tilted orbit around the O with a small moon on it; the far half passes behind the O.
struct Orbit {
    Point centre = kRingCentre;
    // The semi-axes a and b, the tilt in radians, and the half width of the drawn line.
    float a = 78.f, b = 21.f, angle = -0.33f, half_width = 1.6f;

    Point local(Point p) const {
        const float c = std::cos(angle), s = std::sin(angle);
        const float x = p.x - centre.x, y = p.y - centre.y;
        // Rotates by minus the tilt about the centre, so the ellipse lies along the local axes.
        return {x * c + y * s, -x * s + y * c};
    }
    // Approximate distance to the ellipse: the implicit value scaled by its gradient.
    float distance(Point p) const {
        const Point q = local(p);
        const float f = q.x * q.x / (a * a) + q.y * q.y / (b * b) - 1.f;
        const float gx = 2 * q.x / (a * a), gy = 2 * q.y / (b * b);
        // A first-order estimate, |f| divided by the length of its gradient, which is close to the
        // true distance near the curve. The 1e-6 floor avoids division by zero at the centre.
        return std::fabs(f) / std::max(std::hypot(gx, gy), 1e-6f) - half_width;
    }
    // The half with negative local y is treated as the far side and is drawn before the letters.
    bool behind(Point p) const { return local(p).y < 0; }
    Point moon() const {
        const float t = 0.78f;  // on the near side, in the gap between the O and the R
        const float x = a * std::cos(t), y = b * std::sin(t);
        const float c = std::cos(angle), s = std::sin(angle);
        // The point at angle t on the untilted ellipse, rotated forward by the tilt, the inverse
        // of local.
        return {centre.x + x * c - y * s, centre.y + x * s + y * c};
    }
};

// The tagline in a stroke font drawn on a 4 x 6 grid.
std::vector<std::vector<Point>> glyph(char c) {
    // Coordinates are in grid units, x 0 to 4 and y 0 to 6 downwards. A space or any other
    // unlisted character has no strokes but still takes up its advance.
    switch (c) {
        case 'G':
            return {
                {{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3}, {2, 3}}};
        case 'R':
            return {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}};
        case 'A':
            return {{{0, 6}, {2, 0}, {4, 6}}, {{0.8f, 3.8f}, {3.2f, 3.8f}}};
        case 'P':
            return {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}};
        case 'H':
            return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
        case 'I':
            return {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}};
        case 'C':
            return {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}};
        case 'S':
            return {{{4, 1},
                     {3, 0},
                     {1, 0},
                     {0, 1},
                     {0, 2},
                     {1, 3},
                     {3, 3},
                     {4, 4},
                     {4, 5},
                     {3, 6},
                     {1, 6},
                     {0, 5}}};
        case 'U':
            return {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}};
        case 'N':
            return {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
        case 'T':
            return {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
        case 'M':
            return {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}};
        case 'E':
            return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
        default:
            return {};
    }
}

Strokes tagline(const std::string& text, float top, float unit, float advance) {
    // The last glyph counts its full 4-unit width, not an advance. For the 16 characters of
    // "GRAPHICS RUNTIME": 14 * 15 + 4 * 2.25 = 219, so left is (400 - 219) / 2 = 90.5.
    const float width = advance * (text.size() - 1) + 4 * unit;
    const float left = (kWidth - width) / 2;
    Strokes strokes{{}, 0.85f};
    for (size_t i = 0; i < text.size(); ++i)
        for (auto line : glyph(text[i])) {
            for (Point& p : line) p = {left + advance * i + p.x * unit, top + p.y * unit};
            strokes.lines.push_back(line);
        }
    return strokes;
}

float coverage(float distance) {
    // A ramp one unit wide: distance -0.5 or less gives full coverage, 0.5 or more gives none, and
    // 0 gives one half.
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

// ---- painting ----

class Canvas {
  public:
    // The pixels start as black, since value-initialised Colour is all zeros.
    Canvas() : pixels_(kWidth * kHeight) {}

    template <class Shader>
    void paint(Shader shader) {
        // Each shader gets the position and the colour so far and returns the new colour, so each
        // paint call is one layer over the previous ones.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels_[y * kWidth + x] = shader(x, y, pixels_[y * kWidth + x]);
    }
    // Averages a per-sample coverage over the pixel.
    template <class Distance>
    static float pixel_coverage(int x, int y, Distance distance) {
        float sum = 0;
        for (int j = 0; j < kSamples; ++j)
            for (int i = 0; i < kSamples; ++i) {
                const Point p{x + (i + 0.5f) / kSamples, y + (j + 0.5f) / kSamples};
                // The distance is scaled by kSamples so the ramp is one sample wide, a quarter of
                // a pixel. Samples sit at offsets 0.125, 0.375, 0.625 and 0.875 on each axis.
                sum += coverage(distance(p) * kSamples);
            }
        return sum / (kSamples * kSamples);
    }
    const std::vector<Colour>& pixels() const { return pixels_; }

  private:
    std::vector<Colour> pixels_;
};

Colour letter_colour(int x, int y) {
    // x 62 to 338 spans the letters and is clamped outside them. The first half blends the first
    // two stops and the second half the last two.
    const float t = std::clamp((x - 62.f) / 276.f, 0.f, 1.f);
    const Colour across = t < 0.5f ? mix(rgb(0x3FE0FF), rgb(0x7C6BFF), t * 2)
                                   : mix(rgb(0x7C6BFF), rgb(0xFF5FAE), t * 2 - 1);
    // Lightens towards the top: 0.18 at y 38, none at y 134 and below.
    const float light = std::clamp((kBottom + kStroke - y) / 96.f, 0.f, 1.f) * 0.18f;
    return mix(across, rgb(0xFFFFFF), light);
}

Colour background(int x, int y) {
    // Diagonal gradient: t is 0 at the top-left corner and 1 at the bottom-right.
    const float t = (x / float(kWidth) + y / float(kHeight)) / 2;
    const Colour base = mix(rgb(0x0C1230), rgb(0x241650), t);
    // A soft light behind the lettering.
    const float dx = (x - 200.f) / 190.f, dy = (y - 90.f) / 95.f;
    // Falls from 1 at (200, 90) to exp(-2.2), about 0.11, on an ellipse with radii 190 and 95; at
    // the peak the base moves 0.55 of the way to the glow colour.
    const float glow = std::exp(-2.2f * (dx * dx + dy * dy));
    return mix(base, rgb(0x3A3390), glow * 0.55f);
}

// The letters' outline blurred: a halo in their colours on the dark ground.
std::vector<float> halo() {
    std::vector<float> mask(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            mask[y * kWidth + x] = coverage(letters({x + 0.5f, y + 0.5f}));
    constexpr int kRadius = 6;
    std::vector<float> pass(mask.size());
    // Three rounds of a 13-tap box blur, each horizontal then vertical, smooth the mask towards a
    // Gaussian-like fall-off. At the edges the clamped index repeats the border pixel. Each pass
    // reads the previous array whole before the next writes, which is why there are two buffers.
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                float sum = 0;
                for (int k = -kRadius; k <= kRadius; ++k)
                    sum += mask[y * kWidth + std::clamp(x + k, 0, kWidth - 1)];
                pass[y * kWidth + x] = sum / (2 * kRadius + 1);
            }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                float sum = 0;
                for (int k = -kRadius; k <= kRadius; ++k)
                    sum += pass[std::clamp(y + k, 0, kHeight - 1) * kWidth + x];
                mask[y * kWidth + x] = sum / (2 * kRadius + 1);
            }
    }
    return mask;
}

Canvas draw_logo() {
    Canvas canvas;
    const std::vector<float> glow = halo();
    const Orbit orbit;
    const Point moon = orbit.moon();
    const Strokes words = tagline("GRAPHICS RUNTIME", 160.f, 2.25f, 14.f);
    // The layer order carries the depth: ground and halo, the far half of the orbit, the letters,
    // the near half, the moon, then the tagline.
    canvas.paint([&](int x, int y, Colour) {
        return mix(background(x, y), letter_colour(x, y), glow[y * kWidth + x] * 0.45f);
    });
    const Colour orbit_colour = rgb(0xB9C3FF);
    canvas.paint([&](int x, int y, Colour c) {
        const float a = Canvas::pixel_coverage(
            x, y, [&](Point p) { return orbit.behind(p) ? orbit.distance(p) : 1e9f; });
        return mix(c, orbit_colour, a * 0.55f);
    });
    canvas.paint([&](int x, int y, Colour c) {
        return mix(c, letter_colour(x, y), Canvas::pixel_coverage(x, y, letters));
    });
    canvas.paint([&](int x, int y, Colour c) {
        const float a = Canvas::pixel_coverage(
            x, y, [&](Point p) { return orbit.behind(p) ? 1e9f : orbit.distance(p); });
        // Where the near side crosses a letter, a dark edge sets it off.
        const float gap = Canvas::pixel_coverage(
            x, y, [&](Point p) { return orbit.behind(p) ? 1e9f : orbit.distance(p) - 2.2f; });
        const Colour cut =
            mix(c, rgb(0x141A3C), gap * (letters({x + .5f, y + .5f}) < 3 ? 0.8f : 0.f));
        return mix(cut, orbit_colour, a * 0.9f);
    });
    canvas.paint([&](int x, int y, Colour c) {
        const float a = Canvas::pixel_coverage(
            x, y, [&](Point p) { return std::hypot(p.x - moon.x, p.y - moon.y) - 5.5f; });
        return mix(c, rgb(0xFFFFFF), a);
    });
    canvas.paint([&](int x, int y, Colour c) {
        const float a = Canvas::pixel_coverage(x, y, [&](Point p) { return words.distance(p); });
        return mix(c, rgb(0xC3CBF2), a * 0.92f);
    });
    return canvas;
}

// ---- the file ----

std::vector<unsigned char> encode(const Canvas& canvas, int quality) {
    jpeg_compress_struct info = {};
    jpeg_error_mgr errors = {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and sets out and size; size is final only after
    // jpeg_finish_compress.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE forces quantisation values within baseline limits even at low quality.
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;  // still baseline: two Huffman tables of each kind
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(kWidth * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Colour c = canvas.pixels()[y * kWidth + x];
            // Colours are clamped to 0..255 and rounded to the nearest value.
            row[3 * x] = static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.f, 255.f)));
            row[3 * x + 1] = static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.f, 255.f)));
            row[3 * x + 2] = static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.f, 255.f)));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied out before the buffer from jpeg_mem_dest is freed.
    std::vector<unsigned char> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// A comment segment right after the JFIF header brings the file to exactly kFileSize bytes.
std::vector<unsigned char> pad(std::vector<unsigned char> jpeg) {
    // The segment takes exactly the bytes still missing. Its length field counts itself and the
    // payload, but not the two marker bytes, hence segment - 2. Example: a 15000-byte JPEG gives a
    // 480-byte segment with the field 478.
    const size_t segment = kFileSize - jpeg.size();  // marker, length and text
    const std::string text = "ZOR start-up logo";
    std::vector<unsigned char> comment = {0xFF, 0xFE,
                                          static_cast<unsigned char>((segment - 2) >> 8),
                                          static_cast<unsigned char>((segment - 2) & 0xFF)};
    comment.insert(comment.end(), text.begin(), text.end());
    // Zero bytes fill the rest of the comment after the text.
    comment.resize(segment, 0);
    // Offset of the byte after the header segment: 2 for the start marker and 2 for the header's
    // marker, plus its length field at bytes 4 and 5, which includes the field's own two bytes.
    // This relies on the encoder writing that segment first.
    const size_t after_jfif = 2 + 2 + ((jpeg[4] << 8) | jpeg[5]);
    jpeg.insert(jpeg.begin() + after_jfif, comment.begin(), comment.end());
    return jpeg;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.jpg\n", argv[0]);
        return 2;
    }
    const Canvas canvas = draw_logo();
    // The best quality that leaves room for the smallest comment segment with its text.
    for (int quality = 100; quality >= 50; --quality) {
        std::vector<unsigned char> jpeg = encode(canvas, quality);
        // The 4 bytes are the comment's marker and length, and 17 is the length of its text, so
        // pad never has a negative size left.
        if (jpeg.size() + 4 + 17 > kFileSize) continue;
        const std::vector<unsigned char> file = pad(std::move(jpeg));
        FILE* out = std::fopen(argv[1], "wb");
        if (out == nullptr) {
            std::perror(argv[1]);
            return 1;
        }
        // Exit status 0 on success, 1 when no quality fits or the file cannot be opened, 2 for
        // wrong usage.
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
        std::printf("quality %d, %zu bytes\n", quality, file.size());
        return 0;
    }
    std::fprintf(stderr, "no quality fits %zu bytes\n", kFileSize);
    return 1;
}
