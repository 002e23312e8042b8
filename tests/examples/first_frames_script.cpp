// The script of an example that needs no input: its first frames against its picture, and an
// end on Escape.
#include <gtest/gtest.h>

#include "tests/examples/example_session.h"

TEST(Example, FirstFramesShowItsPicture) {
    examples::ExampleSession session;
    session.step(2);
    session.checkpicture();
    EXPECT_EQ(session.end(), 0);
}
