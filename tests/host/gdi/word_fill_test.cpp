// Every variant of the word fill this processor runs: exactly the run written, at every start
// alignment, for short rows and for runs long enough to take the string store.
#include <gtest/gtest.h>

#include <vector>

#include "host/gdi/word_fill.h"

namespace {

TEST(WordFillVariants, EachVariantWritesExactlyTheRun) {
    constexpr uint32_t kGuard = 0xDEADBEEFu;
    const size_t lengths[] = {0, 1, 3, 4, 5, 15, 16, 17, 31, 64, 67, 16383, 16384, 20001};
    for (const auto& variant : host::gdi::word_fill_variants().available()) {
        for (size_t length : lengths) {
            for (size_t offset = 0; offset < 4; ++offset) {
                for (uint32_t word : {0x00000000u, 0xFFFFFFFFu, 0x80FF0001u}) {
                    std::vector<uint32_t> words(length + 8, kGuard);
                    variant.operation(words.data() + 1 + offset, length, word);
                    for (size_t i = 0; i < words.size(); ++i) {
                        const bool inside = i >= 1 + offset && i < 1 + offset + length;
                        ASSERT_EQ(words[i], inside ? word : kGuard)
                            << host::pixels::name_of(variant.set) << ", length " << length
                            << ", offset " << offset << ", word " << i;
                    }
                }
            }
        }
    }
}

}  // namespace
