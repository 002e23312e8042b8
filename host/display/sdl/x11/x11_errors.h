// Errors the X server reports asynchronously that a desktop program must survive.
#pragma once

namespace host {

// On SDL's X11 driver: a request naming a window that has just gone (a window manager's frame
// destroyed while the window is hidden, for one) is left without effect instead of ending the
// process, as Xlib's default handler does. Every other error is handled as before.
void tolerate_vanished_x11_windows();

}  // namespace host
