// Giving the pages of a picture's pixel memory back to the system as its rows are handed on.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

// Releases, front to back, the whole pages of a block of mapped memory that starts on a page
// boundary. Released pages read as zeros and take no memory until they are written again.
class PageRelease {
  public:
    explicit PageRelease(void* block);
    // Releases the whole pages before `end` that are not released yet.
    void up_to(const void* end);

  private:
    uintptr_t next_;
};

}  // namespace host
