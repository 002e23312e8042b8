// MulDiv: a * b / c through a 64-bit product, rounded to nearest with halves away from zero.
#include <cstdint>
#include <cstdlib>

#include "host/kernel/kernel_api.h"

int WINAPI MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    int64_t product = int64_t{number} * numerator;
    int64_t quotient = product / denominator;
    int64_t remainder = product % denominator;
    // |remainder| < |denominator| <= 2^31, so doubling it stays in range.
    if (2 * std::llabs(remainder) >= std::llabs(int64_t{denominator})) {
        quotient += ((product < 0) == (denominator < 0)) ? 1 : -1;
    }
    if (quotient > INT32_MAX || quotient < INT32_MIN) return -1;
    return static_cast<int>(quotient);
}
