// The 128-bit integer behind the exact arc, ellipse and stretch arithmetic: products, quotients
// and order past 64 bits, checked against values worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "host/gdi/int128.h"

namespace {

using host::gdi::Int128;

// All 64 bits set: the low half of -1, and of 2^124 - 1.
constexpr uint64_t kAllOnes = ~uint64_t{0};
constexpr int64_t kTwoTo62 = int64_t{1} << 62;

// Builds a value from its raw two's complement words, high word first.
Int128 halves(uint64_t high, uint64_t low) {
    return Int128::from_halves(high, low);
}

// Comparing both words checks the two's complement layout itself, not just the order of values.
void expect_halves(Int128 value, uint64_t high, uint64_t low) {
    EXPECT_EQ(value.high(), high);
    EXPECT_EQ(value.low(), low);
}

TEST(Int128, ProductsKeepEveryBitPastSixtyFour) {
    struct Case {
        int64_t a;
        int64_t b;
        uint64_t high;
        uint64_t low;
    };
    // Worked case: -3 * 5 = -15 sign-extends, so the high word is all ones and the low word is
    // 2^64 - 15.
    const Case cases[] = {
        // 2^124 - 1
        {kTwoTo62 + 1, kTwoTo62 - 1, 0x0fffffffffffffffu, kAllOnes},
        // 2^126 - 2^64 + 1
        {INT64_MAX, INT64_MAX, 0x3fffffffffffffffu, 1},
        // 2^126
        {INT64_MIN, INT64_MIN, 0x4000000000000000u, 0},
        // -2^80
        {-(int64_t{1} << 40), int64_t{1} << 40, 0xffffffffffff0000u, 0},
        {-3, 5, kAllOnes, static_cast<uint64_t>(-15)},
        {-3, -5, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b);
        expect_halves(Int128(c.a) * c.b, c.high, c.low);
    }
    // A third factor multiplies into the high half: 2^120.
    expect_halves(Int128(int64_t{1} << 40) * (int64_t{1} << 40) * (int64_t{1} << 40),
                  uint64_t{1} << 56, 0);
}

TEST(Int128, SumsCarryAndBorrowAcrossTheHalves) {
    // 2^64 - 1 plus 1 carries into the high word; subtracting 1 from 2^64 borrows back out of it.
    expect_halves(halves(0, kAllOnes) + 1, 1, 0);
    expect_halves(halves(1, 0) - 1, 0, kAllOnes);
    expect_halves(Int128(-1) + 1, 0, 0);
    // Negating zero must stay zero and not set the high word.
    expect_halves(-halves(0, 0), 0, 0);
    expect_halves(-Int128(1), kAllOnes, kAllOnes);
}

// Quotients truncate toward zero, and quotient times divisor plus remainder gives the dividend
// back: -7 / 2 is -3 and -3 * 2 + (-1) = -7.
TEST(Int128, DivisionTruncatesTowardZeroAndTheRemainderFollowsTheDividend) {
    struct Case {
        Int128 a;
        Int128 b;
        Int128 quotient;
        Int128 remainder;
    };
    // (2^62 + 1)(2^62 - 1) = 2^124 - 1, so dividing by 2^62 - 1 must give 2^62 + 1 exactly.
    const Int128 two_to_124_minus_1 = halves(0x0fffffffffffffffu, kAllOnes);
    const Case cases[] = {
        {-7, 2, -3, -1},
        {7, -2, -3, 1},
        {-7, -2, 3, -1},
        {INT64_MIN, 1, INT64_MIN, 0},
        {two_to_124_minus_1, kTwoTo62 - 1, kTwoTo62 + 1, 0},
        {two_to_124_minus_1 + 5, kTwoTo62 - 1, kTwoTo62 + 1, 5},
        // 2^126 = 3 * 0x1555...5 + 1
        {halves(0x4000000000000000u, 0), 3, halves(0x1555555555555555u, 0x5555555555555555u), 1},
        {-halves(0x4000000000000000u, 0), 3, -halves(0x1555555555555555u, 0x5555555555555555u), -1},
        // The most negative value, whose magnitude has the top bit alone: -2^127 / 2
        {halves(uint64_t{1} << 63, 0), 2, -halves(0x4000000000000000u, 0), 0},
        // A divisor past 64 bits: (2^100 + 12345) / 2^70
        {halves(uint64_t{1} << 36, 12345), halves(1 << 6, 0), int64_t{1} << 30, 12345},
        {halves(1 << 6, 0), halves(uint64_t{1} << 36, 12345), 0, halves(1 << 6, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a.high() << ":" << c.a.low() << " / "
                                        << c.b.high() << ":" << c.b.low());
        EXPECT_EQ(c.a / c.b, c.quotient);
        EXPECT_EQ(c.a % c.b, c.remainder);
    }
}

TEST(Int128, OrderIsSignedAcrossTheWholeRange) {
    // Values come from products here, so the order is checked on results of multiplication as well
    // as on raw halves.
    const Int128 two_to_126 = Int128(INT64_MIN) * INT64_MIN;
    const Int128 minus_two_to_80 = Int128(-(int64_t{1} << 40)) * (int64_t{1} << 40);
    EXPECT_GT(two_to_126, Int128(INT64_MAX));
    EXPECT_LT(minus_two_to_80, Int128(INT64_MIN));
    EXPECT_LT(minus_two_to_80, two_to_126);
    EXPECT_LT(Int128(-1), Int128(0));
    // The low word's top bit is no sign bit: this value is +2^63, one more than INT64_MAX.
    EXPECT_GT(halves(0, uint64_t{1} << 63), Int128(INT64_MAX));
    EXPECT_LE(Int128(5), Int128(5));
    EXPECT_GE(Int128(5), Int128(5));
    EXPECT_FALSE(Int128(5) > Int128(5));
    // Narrowing back to 64 bits keeps a negative value that fits.
    EXPECT_EQ(static_cast<int64_t>(Int128(-15)), -15);
}

}  // namespace
