// Division of 128-bit integers: by 64-bit hardware division when both fit, by shifts otherwise.
#include "host/gdi/int128.h"

namespace host::gdi {
namespace {

struct Magnitude {
    uint64_t high;
    uint64_t low;
};

// For the most negative value, negation wraps back to itself. Read as unsigned halves, that value
// is still 2^127, which is its true magnitude.
Magnitude magnitude(Int128 value) {
    if (value.negative()) value = -value;
    return {value.high(), value.low()};
}

// Compares the two magnitudes as unsigned 128-bit numbers.
bool at_least(const Magnitude& a, const Magnitude& b) {
    return a.high != b.high ? a.high > b.high : a.low >= b.low;
}

// Quotient and remainder of unsigned numbers; the divisor is not zero.
void divide(Magnitude n, const Magnitude& d, Magnitude& quotient, Magnitude& remainder) {
    if (n.high == 0 && d.high == 0) {
        quotient = {0, n.low / d.low};
        remainder = {0, n.low % d.low};
        return;
    }
    quotient = {0, 0};
    remainder = {0, 0};
    // Restoring long division takes dividend bits from the top, one per step. Whenever the
    // remainder reaches the divisor, the divisor is subtracted and that quotient bit is set.
    for (int bit = 127; bit >= 0; --bit) {
        remainder.high = (remainder.high << 1) | (remainder.low >> 63);
        const uint64_t next = bit >= 64 ? n.high >> (bit - 64) : n.low >> bit;
        remainder.low = (remainder.low << 1) | (next & 1);
        if (!at_least(remainder, d)) continue;
        // Borrows one from the high half when the low subtraction wraps.
        remainder.high -= d.high + (remainder.low < d.low ? 1 : 0);
        remainder.low -= d.low;
        if (bit >= 64) {
            quotient.high |= uint64_t{1} << (bit - 64);
        } else {
            quotient.low |= uint64_t{1} << bit;
        }
    }
}

Int128 with_sign(const Magnitude& m, bool negative) {
    const Int128 value = Int128::from_halves(m.high, m.low);
    return negative ? -value : value;
}

}  // namespace

Int128 operator/(Int128 a, Int128 b) {
    Magnitude quotient;
    Magnitude remainder;
    divide(magnitude(a), magnitude(b), quotient, remainder);
    // The quotient is negative when the signs differ, which truncates toward zero: -7 / 2 gives
    // -3.
    return with_sign(quotient, a.negative() != b.negative());
}

Int128 operator%(Int128 a, Int128 b) {
    Magnitude quotient;
    Magnitude remainder;
    divide(magnitude(a), magnitude(b), quotient, remainder);
    // The remainder takes the dividend's sign: -7 % 2 gives -1.
    return with_sign(remainder, a.negative());
}

}  // namespace host::gdi
