// MulDiv: 64-bit product, rounding to nearest with halves away from zero, -1 on failure.
#include <gtest/gtest.h>

#include <climits>

#include "host/win32.h"

namespace {

struct MulDivCase {
    int number, numerator, denominator, expected;
};

TEST(MulDiv, RoundsToNearestAndReportsFailureAsMinusOne) {
    const MulDivCase cases[] = {
        {6, 4, 3, 8},                          // exact
        {1, 1, 2, 1},                          // half rounds away from zero
        {3, 1, 2, 2},                          //
        {-1, 1, 2, -1},                        //
        {7, -1, 2, -4},                        //
        {-7, 1, -2, 4},                        // two negatives
        {-1, -1, -2, -1},                      //
        {5, 1, 3, 2},                          // 1.67
        {4, 1, 3, 1},                          // 1.33
        {-5, 1, 3, -2},                        // -1.67
        {2646, 96, 2540, 100},                 // HIMETRIC to pixels
        {1000, 96, 2540, 38},                  //
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // product needs 62 bits
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},  //
        {INT_MIN, 1, 1, INT_MIN},              //
        {INT_MAX, 2, 1, -1},                   // overflows 32 bits
        {INT_MIN, -1, 1, -1},                  //
        {1, 1, 0, -1},                         // division by zero
        {0, 0, 0, -1},                         //
        {0, 5, 7, 0},                          //
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

}  // namespace
