// PNG files through libpng's simplified interface.
#include "tests/support/png_file.h"

#include <png.h>

#include <cstring>

namespace testsupport {

std::string write_png(const std::string& path, const Picture& picture) {
    // Each word becomes three bytes: red from bits 16 to 23, green from 8 to 15, and blue from 0
    // to 7; the alpha byte is dropped.
    std::vector<uint8_t> rgb(static_cast<size_t>(picture.width) * picture.height * 3);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        rgb[i * 3] = static_cast<uint8_t>(picture.pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(picture.pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(picture.pixels[i]);
    }
    png_image image;
    // libpng's simplified interface needs a zeroed png_image with its version set before any call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows are packed, width * 3 bytes each; on failure
    // image.message holds libpng's reason.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        return "cannot write " + path + ": " + image.message;
    }
    return {};
}

std::string read_png(const std::string& path, Picture* picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return "cannot read " + path + ": " + image.message;
    }
    // Setting the format after begin_read asks libpng to convert whatever the file stores to 8-bit
    // RGB, and PNG_IMAGE_SIZE gives the buffer size for that format.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        return "cannot decode " + path + ": " + image.message;
    }
    // The picture is written only after both reads succeed, so on any failure it is left as it
    // was.
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->pixels.resize(static_cast<size_t>(picture->width) * picture->height);
    for (size_t i = 0; i < picture->pixels.size(); ++i) {
        // The words are rebuilt with alpha 0, so a word with a nonzero alpha byte does not survive
        // writing and reading back.
        picture->pixels[i] =
            (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
    }
    return {};
}

}  // namespace testsupport
