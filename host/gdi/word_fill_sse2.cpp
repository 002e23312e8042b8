// Short runs (a row) go through aligned 16-byte stores, four to a loop; a long run of rows lying
// one after the other goes to the string store, which the processor turns into whole cache-line
// writes and which beats any loop there. The whole file is compiled for SSE2, so it is only ever
// called on a processor that has it (see word_fill_variants).
#include "host/gdi/word_fill.h"

#ifdef ZOR_X86
ZOR_TARGET_BEGIN("sse2")

namespace host::gdi {
namespace {

typedef uint32_t Quad __attribute__((vector_size(16), may_alias));

constexpr size_t kStringStoreWords = 16384;  // 64 KiB: below it the string store's start-up shows

void fill_by_vectors(uint32_t* words, size_t count, uint32_t word) {
    while (count > 0 && reinterpret_cast<uintptr_t>(words) % sizeof(Quad) != 0) {
        *words++ = word;
        --count;
    }
    const Quad quad = {word, word, word, word};
    Quad* out = reinterpret_cast<Quad*>(words);
    size_t quads = count / 4;
    for (; quads >= 4; quads -= 4, out += 4) {
        out[0] = quad;
        out[1] = quad;
        out[2] = quad;
        out[3] = quad;
    }
    for (; quads > 0; --quads) *out++ = quad;
    words += count & ~size_t{3};
    for (size_t i = 0; i < (count & 3); ++i) words[i] = word;
}

}  // namespace

void fill_words_sse2(uint32_t* words, size_t count, uint32_t word) {
    if (count >= kStringStoreWords) {
        asm volatile("rep stosl" : "+D"(words), "+c"(count) : "a"(word) : "memory");
        return;
    }
    fill_by_vectors(words, count, word);
}

}  // namespace host::gdi
ZOR_TARGET_END
#endif
