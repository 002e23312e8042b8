// Fills a run of pixels with one word as fast as the memory takes it: the solid fills' inner loop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/pixels/variants.h"

namespace host::gdi {

// words[0, count) = word.
using WordFill = void (*)(uint32_t* words, size_t count, uint32_t word);

// Every variant this processor runs, the plain loop first.
const pixels::Variants<WordFill>& word_fill_variants();
// The widest variant.
void fill_words(uint32_t* words, size_t count, uint32_t word);

#ifdef ZOR_X86
void fill_words_sse2(uint32_t* words, size_t count, uint32_t word);
#endif

}  // namespace host::gdi
