// The run-length decoder of BMP: every read checked against the data, every write against the
// picture.
#include "host/ole/bmp_rle.h"

#include <algorithm>

namespace host {
namespace {

class RlePainter {
  public:
    RlePainter(int bits, int width, int height, const std::vector<uint32_t>& palette,
               uint32_t* pixels)
        : bits_(bits), width_(width), height_(height), palette_(palette), pixels_(pixels) {}

    // The pixel at the pen, which moves one to the right; outside the picture it is dropped.
    void put(unsigned index) {
        if (x_ < width_ && row_ < height_) {
            const int y = height_ - 1 - static_cast<int>(row_);
            pixels_[static_cast<size_t>(y) * width_ + x_] =
                index < palette_.size() ? palette_[index] : 0;
        }
        if (x_ < width_) ++x_;
    }
    // One byte of a run or literal: its two pixels at 4 bits (high nibble first), `count` of
    // them taken.
    void put_byte(uint8_t byte, int count) {
        if (bits_ == 8) {
            put(byte);
            return;
        }
        put(byte >> 4);
        if (count > 1) put(byte & 0x0F);
    }
    void end_line() {
        x_ = 0;
        ++row_;
    }
    void move(int dx, int dy) {
        x_ = static_cast<int>(std::min<int64_t>(int64_t{x_} + dx, width_));
        row_ += dy;
    }
    int bits() const { return bits_; }

  private:
    int bits_;
    int width_;
    int height_;
    const std::vector<uint32_t>& palette_;
    uint32_t* pixels_;
    int x_ = 0;
    int64_t row_ = 0;
};

constexpr uint8_t kEscape = 0;
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfPicture = 1;
constexpr uint8_t kDelta = 2;

// A literal run of `count` pixels at `at`, padded to a whole number of 16-bit words.
bool literal(std::span<const uint8_t> data, size_t& at, int count, RlePainter& painter) {
    const size_t bytes = painter.bits() == 8 ? size_t(count) : (size_t(count) + 1) / 2;
    const size_t padded = (bytes + 1) / 2 * 2;
    if (data.size() - at < padded) return false;
    for (int left = count; left > 0; left -= 8 / painter.bits()) painter.put_byte(data[at++], left);
    at += padded - bytes;
    return true;
}

void run(uint8_t count, uint8_t value, RlePainter& painter) {
    for (int left = count; left > 0; left -= 8 / painter.bits()) painter.put_byte(value, left);
}

}  // namespace

bool decode_bmp_rle(std::span<const uint8_t> data, int bits, int width, int height,
                    const std::vector<uint32_t>& palette, uint32_t* pixels) {
    RlePainter painter(bits, width, height, palette, pixels);
    size_t at = 0;
    while (data.size() - at >= 2) {
        const uint8_t count = data[at++];
        const uint8_t value = data[at++];
        if (count != kEscape) {
            run(count, value, painter);
        } else if (value == kEndOfLine) {
            painter.end_line();
        } else if (value == kEndOfPicture) {
            return true;
        } else if (value == kDelta) {
            if (data.size() - at < 2) return false;
            painter.move(data[at], data[at + 1]);
            at += 2;
        } else if (!literal(data, at, value, painter)) {
            return false;
        }
    }
    // Data that stops between two codes without the end mark is taken as far as it goes.
    return at == data.size();
}

}  // namespace host
