// The plain word fill and the list of every variant.
#include "host/gdi/word_fill.h"

namespace host::gdi {
namespace {

void fill_words_portable(uint32_t* words, size_t count, uint32_t word) {
    for (size_t i = 0; i < count; ++i) words[i] = word;
}

}  // namespace

const pixels::Variants<WordFill>& word_fill_variants() {
    using pixels::InstructionSet;
    static const pixels::Variants<WordFill> variants{
        {InstructionSet::portable, fill_words_portable},
#ifdef ZOR_X86
        {InstructionSet::sse2, fill_words_sse2},
#endif
    };
    return variants;
}

void fill_words(uint32_t* words, size_t count, uint32_t word) {
    word_fill_variants().widest()(words, count, word);
}

}  // namespace host::gdi
