// PNG files through libpng's simplified interface.
#include "tests/examples/picture_file.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace examples {
namespace {

// Returns the largest absolute difference among the three low bytes, the blue, green and red
// channels, and ignores the top byte. For 0x102030 against 0x10203A it gives 10: blue differs by
// 0x3A - 0x30, and the other two channels by 0.
int channeldistance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int d =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        if (d > most) most = d;
    }
    return most;
}

}  // namespace

// The size check comes first, and pixels are never indexed when the sizes differ. A pixel counts
// as differing only when its channel distance is strictly greater than tolerance.channel.
std::string comparepictures(const Picture& seen, const Picture& expected,
                            const Tolerance& tolerance) {
    std::ostringstream out;
    if (seen.width != expected.width || seen.height != expected.height) {
        out << "the size is " << seen.width << " x " << seen.height << ", expected "
            << expected.width << " x " << expected.height;
        return out.str();
    }
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < seen.pixels.size(); ++i) {
        if (channeldistance(seen.pixels[i], expected.pixels[i]) > tolerance.channel) {
            // The post-increment tests the count before adding to it, so `first` keeps the index
            // of the earliest differing pixel in row-major order.
            if (differing++ == 0) first = i;
        }
    }
    // The allowance is truncated toward zero. With 35 pixels and a share of 0.1 it is 3.5, which
    // becomes 3, so three differing pixels pass and a fourth fails.
    size_t allowed =
        static_cast<size_t>(tolerance.pixels * static_cast<double>(seen.pixels.size()));
    if (differing <= allowed) return {};
    // The index goes back to (x, y) by division by the width. For index 23 in a 7-wide picture
    // that is (2, 3). The pixel words are written in hexadecimal.
    out << differing << " pixels differ, the first at (" << first % seen.width << ", "
        << first / seen.width << "): 0x" << std::hex << seen.pixels[first] << ", expected 0x"
        << expected.pixels[first];
    return out.str();
}

// Packs each word into three bytes, red from bits 16 to 23, green from 8 to 15 and blue from 0 to
// 7. The top byte is dropped, so a read gives back a word with a zero top byte.
std::string writepicture(const std::string& path, const Picture& picture) {
    std::vector<uint8_t> rgb(static_cast<size_t>(picture.width) * picture.height * 3);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        rgb[i * 3] = static_cast<uint8_t>(picture.pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(picture.pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(picture.pixels[i]);
    }
    png_image image;
    // The simplified API needs the structure zeroed, with only the version set, before the fields
    // are filled in.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 lets libpng derive the stride from the width and the format. On failure,
    // image.message holds libpng's explanation.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        return "cannot write " + path + ": " + image.message;
    }
    return {};
}

// The header read fills in the width and the height. Setting the format to RGB before the finish
// asks libpng to convert whatever the file stores to three 8-bit bytes per pixel.
std::string readpicture(const std::string& path, Picture* picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return "cannot read " + path + ": " + image.message;
    }
    image.format = PNG_FORMAT_RGB;
    // The buffer is sized after the format is set, because PNG_IMAGE_SIZE depends on the format.
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        return "cannot decode " + path + ": " + image.message;
    }
    // `picture` is written only after a successful decode, so it is left as it was on every error
    // path.
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->pixels.resize(static_cast<size_t>(picture->width) * picture->height);
    for (size_t i = 0; i < picture->pixels.size(); ++i) {
        picture->pixels[i] =
            (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
    }
    return {};
}

}  // namespace examples
