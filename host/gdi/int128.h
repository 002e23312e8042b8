// A signed 128-bit integer for exact products of 64-bit coordinates. 32-bit x86 compilers (and
// Windows ones) have no built-in 128-bit type, so it is two 64-bit halves in two's complement.
// Addition, subtraction and multiplication wrap modulo 2^128; division truncates toward zero.
#pragma once

#include <cstdint>

namespace host::gdi {

class Int128 {
  public:
    constexpr Int128(int64_t value = 0)  // NOLINT: converts like a built-in integer
        : high_(value < 0 ? ~uint64_t{0} : 0), low_(static_cast<uint64_t>(value)) {}

    static constexpr Int128 from_halves(uint64_t high, uint64_t low) {
        Int128 result;
        result.high_ = high;
        result.low_ = low;
        return result;
    }
    constexpr uint64_t high() const { return high_; }
    constexpr uint64_t low() const { return low_; }
    constexpr bool negative() const { return static_cast<int64_t>(high_) < 0; }
    constexpr bool fits_64_bits() const {
        return high_ == (static_cast<int64_t>(low_) < 0 ? ~uint64_t{0} : 0);
    }
    // The low 64 bits, as a cast of a built-in integer keeps them.
    constexpr explicit operator int64_t() const { return static_cast<int64_t>(low_); }

    friend constexpr Int128 operator+(Int128 a, Int128 b) {
        const uint64_t low = a.low_ + b.low_;
        return from_halves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr Int128 operator-(Int128 a) {
        return from_halves(~a.high_ + (a.low_ == 0 ? 1 : 0), ~a.low_ + 1);
    }
    friend constexpr Int128 operator-(Int128 a, Int128 b) { return a + -b; }
    friend constexpr Int128 operator*(Int128 a, Int128 b) {
        // Most products of coordinates still fit in 64 bits: one hardware multiplication.
        int64_t narrow = 0;
        if (a.fits_64_bits() && b.fits_64_bits() &&
            !__builtin_mul_overflow(static_cast<int64_t>(a), static_cast<int64_t>(b), &narrow))
            return narrow;
        Int128 product = multiply_halves(a.low_, b.low_);
        product.high_ += a.high_ * b.low_ + a.low_ * b.high_;
        return product;
    }
    friend Int128 operator/(Int128 a, Int128 b);
    friend Int128 operator%(Int128 a, Int128 b);

    friend constexpr bool operator==(Int128 a, Int128 b) = default;
    friend constexpr bool operator<(Int128 a, Int128 b) {
        if (a.high_ != b.high_)
            return static_cast<int64_t>(a.high_) < static_cast<int64_t>(b.high_);
        return a.low_ < b.low_;
    }
    friend constexpr bool operator>(Int128 a, Int128 b) { return b < a; }
    friend constexpr bool operator<=(Int128 a, Int128 b) { return !(b < a); }
    friend constexpr bool operator>=(Int128 a, Int128 b) { return !(a < b); }

  private:
    // The full 128-bit product of two unsigned 64-bit numbers, from 32-bit pieces.
    static constexpr Int128 multiply_halves(uint64_t a, uint64_t b) {
        const uint64_t a_lo = a & 0xffffffffu, a_hi = a >> 32;
        const uint64_t b_lo = b & 0xffffffffu, b_hi = b >> 32;
        const uint64_t lo_lo = a_lo * b_lo;
        const uint64_t hi_lo = a_hi * b_lo;
        const uint64_t lo_hi = a_lo * b_hi;
        const uint64_t middle = (lo_lo >> 32) + (hi_lo & 0xffffffffu) + lo_hi;
        return from_halves(a_hi * b_hi + (hi_lo >> 32) + (middle >> 32),
                           (middle << 32) | (lo_lo & 0xffffffffu));
    }

    uint64_t high_;
    uint64_t low_;
};

}  // namespace host::gdi
