// Pixel memory for DIB sections, mapped from the system with a guard page behind it, so that an
// allocation the system cannot give is refused instead of aborting the process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::gdi {

// What new pixel memory holds: zeros, or whatever it held before, for a caller that writes every
// pixel before any is read.
enum class InitialPixels { zero, unspecified };

class PixelMemory {
  public:
    PixelMemory() = default;
    ~PixelMemory();
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;

    // Maps bytes of memory; false when the system refuses.
    bool allocate(size_t bytes, InitialPixels initial = InitialPixels::zero);
    uint32_t* words() const { return words_; }

  private:
    uint32_t* words_ = nullptr;
    size_t data_bytes_ = 0;  // readable and writable; the guard page follows
};

}  // namespace host::gdi
