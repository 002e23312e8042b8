// The demo's script: a 640 x 480 window with the start-up logo, a light-grey circle, a key to
// hide the window and a key to end.
#include "app/entry_script.h"

#include "runtime/graphics.h"

int runentryscript() {
    initgraph(640, 480, INIT_LOGO);
    drawcircle(200, 200, 100, nullptr);
    waitkey();
    hidegraph();
    waitkey();
    return 0;
}
