// The variant lists and the one switch: the reference first, only what the processor runs, the
// switch choosing between the widest and the reference; the scoped switch and both_ways.
#include <gtest/gtest.h>

#include <vector>

#include "host/pixels/red_blue.h"
#include "host/pixels/variants.h"
#include "tests/support/fast_paths.h"

namespace {

using host::pixels::InstructionSet;
using host::pixels::Variants;

// Each answer function returns its set's place in the list, so the check on each listed variant
// holds only if the portable, sse2, avx2 and avx512 enumerators convert to 0, 1, 2 and 3.
int portable_answer() {
    return 0;
}
int sse2_answer() {
    return 1;
}
int avx2_answer() {
    return 2;
}
int avx512_answer() {
    return 3;
}
using Answer = int (*)();

// A function-local static, built on the first call and shared by every test here.
const Variants<Answer>& all_sets() {
    static const Variants<Answer> variants{{InstructionSet::portable, portable_answer},
                                           {InstructionSet::sse2, sse2_answer},
                                           {InstructionSet::avx2, avx2_answer},
                                           {InstructionSet::avx512, avx512_answer}};
    return variants;
}

TEST(Variants, KeepTheReferenceFirstAndOnlyWhatTheProcessorRuns) {
    std::vector<InstructionSet> expected;
    // The expected list asks the processor about each set in list order, so the test needs
    // available() to keep that order and drop only what the processor cannot run.
    for (InstructionSet set : {InstructionSet::portable, InstructionSet::sse2, InstructionSet::avx2,
                               InstructionSet::avx512})
        if (host::pixels::processor_has(set)) expected.push_back(set);
    std::vector<InstructionSet> listed;
    for (const auto& variant : all_sets().available()) {
        listed.push_back(variant.set);
        // Calling each listed operation and comparing it with its set's number shows that every
        // set is still paired with its own function.
        EXPECT_EQ(variant.operation(), static_cast<int>(variant.set));
    }
    EXPECT_EQ(listed, expected);
    // The reference is the portable function whatever the processor supports.
    EXPECT_EQ(all_sets().reference(), portable_answer);
#if defined(__x86_64__)
    // SSE2 is part of the base x86-64 instruction set, so every such processor must report it.
    EXPECT_TRUE(host::pixels::processor_has(InstructionSet::sse2));
#endif
}

TEST(Variants, TheSwitchChoosesTheWidestOrTheReference) {
    {
        const testsupport::ScopedFastPaths fast(true);
        // With fast paths on, the last available variant is chosen, and widest() must agree with
        // it.
        EXPECT_EQ(all_sets().chosen(), all_sets().available().back().operation);
        EXPECT_EQ(all_sets().chosen(), all_sets().widest());
    }
    const testsupport::ScopedFastPaths reference(false);
    // With them off, the portable function is chosen even where wider sets run.
    EXPECT_EQ(all_sets().chosen(), portable_answer);
}

TEST(ScopedFastPaths, PutsBackWhatItFound) {
    for (bool start : {true, false}) {
        // The switch is set directly, so each of the four start and inside pairs checks both the
        // value inside the scope and its restoration.
        host::pixels::set_fast_paths(start);
        for (bool inside : {true, false}) {
            {
                const testsupport::ScopedFastPaths scope(inside);
                EXPECT_EQ(host::pixels::fast_paths_enabled(), inside);
            }
            EXPECT_EQ(host::pixels::fast_paths_enabled(), start);
        }
    }
    // The last outer pass leaves the switch off, so it is turned back on for the tests that
    // follow.
    host::pixels::set_fast_paths(true);
}

TEST(BothWays, RunsOnceEachWayAndPutsBackTheSwitch) {
    // Starting from off means a restored switch differs from the value the fast run saw.
    const testsupport::ScopedFastPaths start(false);
    int runs = 0;
    const auto results = testsupport::both_ways([&runs] {
        ++runs;
        return host::pixels::fast_paths_enabled();
    });
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(results.fast);
    EXPECT_FALSE(results.reference);
    EXPECT_FALSE(host::pixels::fast_paths_enabled());
}

TEST(SwapRedBlue, TradesTheOuterColourBytesAndIsItsOwnInverse) {
    const struct {
        uint32_t word, swapped;
    } cases[] = {{0x00000000u, 0x00000000u}, {0x00FF0000u, 0x000000FFu},
                 {0x000000FFu, 0x00FF0000u}, {0x0000FF00u, 0x0000FF00u},
                 {0xFF000000u, 0xFF000000u}, {0x12345678u, 0x12785634u}};
    for (const auto& c : cases) {
        EXPECT_EQ(host::pixels::swap_red_blue(c.word), c.swapped) << std::hex << c.word;
        // Swapping the expected word again must give back the input, which proves the swap is its
        // own inverse.
        EXPECT_EQ(host::pixels::swap_red_blue(c.swapped), c.word) << std::hex << c.word;
    }
}

}  // namespace
