// The image viewer's script: a picture from docs/images fitted to the window, then, a key on, a
// file that does not exist, which the window explains; Left comes back to the first picture.
#include <gtest/gtest.h>

#include "host/win32.h"
#include "tests/examples/example_session.h"

TEST(Example, ShowsAPictureAndExplainsAMissingFile) {
    examples::ExampleSession session(
        {ZOR_SOURCE_DIR "/docs/images/double_buffer.png", "no_such_picture.png"});
    session.step(1);
    session.checkpicture();

    session.typekey(VK_RIGHT);
    session.step(1);
    session.checkpicture({}, "_missing");

    session.typekey(VK_LEFT);
    session.step(1);
    session.checkpicture();
    EXPECT_EQ(session.end(), 0);
}
