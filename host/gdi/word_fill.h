// Fills a run of pixels with one word as fast as the memory takes it: the solid fills' inner loop.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::gdi {

// words[0, count) = word.
void fill_words(uint32_t* words, size_t count, uint32_t word);

}  // namespace host::gdi
