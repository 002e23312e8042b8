// Steps of the runtime's start-up that other parts of the runtime call.
#pragma once

// The UI thread's set-up right after it created the graph window: window device context,
// paint buffer, the two queues, page 0 and the window view.
void setupgraphresources();
// The graph size from a packed mode word (driver 12: signed 16-bit halves, negative = screen)
// or 640 x 480 for any other driver.
void setgraphsize(int mode, int driver);
