// The bouncing ball's script: after 120 frames the ball has met the walls several times, and
// the ball and the score are where the fixed steps put them.
#include <gtest/gtest.h>

#include "tests/examples/example_session.h"

TEST(Example, BallHasBouncedAfterItsFrames) {
    examples::ExampleSession session;
    session.step(120);
    session.checkpicture();
    EXPECT_EQ(session.end(), 0);
}
