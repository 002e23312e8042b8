// GIF through giflib: the first frame, placed on the logical screen. Pixels that the frame
// leaves uncovered or marks transparent stay 0; the others take their palette colour, alpha 0.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include <gif_lib.h>

#include "host/ole/picture_decoders.h"

namespace host {
namespace {

// Past a full code table every 12-bit code can still stand for about 4096 pixels.
constexpr unsigned kBestRatio = 4096 * 8 / 12;
// A logical screen up to this size is taken whatever the frame's data: it costs little, and an
// animation's first frame may cover only part of it.
constexpr uint64_t kFreeScreenPixels = uint64_t{1} << 20;
constexpr int kGraphicControl = GRAPHICS_EXT_FUNC_CODE;

struct Reader {
    std::span<const uint8_t> bytes;
    size_t position;
};

int read_bytes(GifFileType* gif, GifByteType* out, int count) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    const size_t available = reader->bytes.size() - reader->position;
    const size_t taken = std::min(static_cast<size_t>(std::max(count, 0)), available);
    std::memcpy(out, reader->bytes.data() + reader->position, taken);
    reader->position += taken;
    return static_cast<int>(taken);
}

using Palette = std::array<uint32_t, 256>;

// Colours as pixel words; entries the map lacks are black.
Palette palette_of(const ColorMapObject& map) {
    Palette words = {};
    const int count = std::clamp(map.ColorCount, 0, 256);
    for (int i = 0; i < count; ++i) {
        const GifColorType& c = map.Colors[i];
        words[i] = (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
    }
    return words;
}

// Reads one extension; remembers the transparent index of a graphic control block.
bool read_extension(GifFileType& gif, int& transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(&gif, &code, &block) == GIF_ERROR) return false;
    while (block != nullptr) {
        if (code == kGraphicControl && block[0] >= 4)
            transparent = (block[1] & 1) != 0 ? block[4] : -1;
        if (DGifGetExtensionNext(&gif, &block) == GIF_ERROR) return false;
    }
    return true;
}

uint64_t area(int width, int height) {
    return uint64_t(std::max(width, 0)) * uint64_t(std::max(height, 0));
}

// The bytes of the frame's compressed data, which starts at `at` with the length of its first
// sub-block: only these describe pixels, so padding, comments or trailing bytes elsewhere in
// the file buy no larger surface.
size_t frame_data_bytes(std::span<const uint8_t> bytes, size_t at) {
    size_t total = 0;
    while (at < bytes.size() && bytes[at] != 0) {
        const size_t block = std::min<size_t>(bytes[at], bytes.size() - at - 1);
        total += block;
        at += 1 + block;
    }
    return total;
}

// The frame against its data, and the screen too once it is larger than a small one: a screen
// far beyond what the frame covers and its data could describe is refused, as a lying header is.
bool sizes_justified(const GifFileType& gif, size_t data_bytes) {
    const GifImageDesc& frame = gif.Image;
    const uint64_t screen = area(gif.SWidth, gif.SHeight);
    const uint64_t screen_claim = screen > kFreeScreenPixels ? screen : 0;
    return picture_size_justified(frame.Width, frame.Height, area(frame.Width, frame.Height),
                                  data_bytes, kBestRatio) &&
           picture_size_justified(gif.SWidth, gif.SHeight, screen_claim, data_bytes, kBestRatio);
}

// Frame rows in the order they are stored: four passes when interlaced.
std::vector<int> row_order(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
    return order;
}

bool decode_first_frame(GifFileType& gif, int transparent, PixelSink& sink) {
    if (DGifGetImageDesc(&gif) == GIF_ERROR) return false;
    const GifImageDesc& frame = gif.Image;
    const ColorMapObject* map = frame.ColorMap != nullptr ? frame.ColorMap : gif.SColorMap;
    // The descriptor read, the reader stands at the frame's first sub-block.
    const auto& reader = *static_cast<const Reader*>(gif.UserData);
    if (map == nullptr || !sizes_justified(gif, frame_data_bytes(reader.bytes, reader.position)))
        return false;
    uint32_t* pixels = sink.surface(gif.SWidth, gif.SHeight, PixelSink::Start::zeros);
    if (pixels == nullptr) return false;
    const Palette colours = palette_of(*map);
    std::vector<GifByteType> line(static_cast<size_t>(frame.Width));
    for (int y : row_order(frame.Height, frame.Interlace)) {
        if (DGifGetLine(&gif, line.data(), frame.Width) == GIF_ERROR) return false;
        const int screen_y = frame.Top + y;
        if (screen_y >= gif.SHeight) continue;
        uint32_t* row = pixels + static_cast<size_t>(screen_y) * gif.SWidth;
        const int visible = std::min(frame.Width, gif.SWidth - frame.Left);
        for (int x = 0; x < visible; ++x)
            if (line[x] != transparent) row[frame.Left + x] = colours[line[x]];
    }
    return true;
}

bool decode(GifFileType& gif, PixelSink& sink) {
    // Sides out of range are refused before anything more is read.
    if (!picture_size_justified(gif.SWidth, gif.SHeight, 0, 0, kBestRatio)) return false;
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(&gif, &type) == GIF_ERROR) return false;
        switch (type) {
            case IMAGE_DESC_RECORD_TYPE:
                return decode_first_frame(gif, transparent, sink);
            case EXTENSION_RECORD_TYPE:
                if (!read_extension(gif, transparent)) return false;
                break;
            default:
                return false;  // ended, or damaged, before any frame
        }
    }
}

}  // namespace

bool decode_gif(std::span<const uint8_t> bytes, PixelSink& sink) {
    Reader reader = {bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, read_bytes, &error);
    if (gif == nullptr) return false;
    const bool decoded = decode(*gif, sink);
    DGifCloseFile(gif, &error);
    return decoded;
}

}  // namespace host
