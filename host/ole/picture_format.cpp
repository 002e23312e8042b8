// Choosing a decoder by signature, and the size rule every decoder applies before it asks for
// a surface.
#include <algorithm>
#include <array>

#include "host/ole/picture_decoders.h"

namespace host {
namespace {

// Input shorter than the signature gives false and is never read past its end.
template <size_t N>
bool starts_with(std::span<const uint8_t> bytes, const std::array<uint8_t, N>& signature) {
    return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

constexpr std::array<uint8_t, 3> kJpeg = {0xFF, 0xD8, 0xFF};
constexpr std::array<uint8_t, 8> kPng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<uint8_t, 6> kGif87 = {'G', 'I', 'F', '8', '7', 'a'};
constexpr std::array<uint8_t, 6> kGif89 = {'G', 'I', 'F', '8', '9', 'a'};
constexpr std::array<uint8_t, 2> kBmp = {'B', 'M'};

}  // namespace

// The side checks come first. With best_ratio 1032, 4000 encoded bytes justify up to 4129031
// decoded bytes, since integer division gives 4129031 / 1032 = 4000. One more byte gives 4001 and
// is refused.
bool picture_size_justified(int64_t width, int64_t height, uint64_t decoded, size_t encoded,
                            unsigned best_ratio) {
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    return decoded / best_ratio <= encoded;
}

// The signatures do not overlap, so the order of the checks changes nothing. Bytes matching none
// return false without asking the sink for anything.
bool decode_picture(std::span<const uint8_t> bytes, PixelSink& sink) {
    if (starts_with(bytes, kJpeg)) return decode_jpeg(bytes, sink);
    if (starts_with(bytes, kPng)) return decode_png(bytes, sink);
    if (starts_with(bytes, kGif87) || starts_with(bytes, kGif89)) return decode_gif(bytes, sink);
    if (starts_with(bytes, kBmp)) return decode_bmp(bytes, sink);
    return false;
}

}  // namespace host
