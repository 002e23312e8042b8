// Looking up registered window classes.
#pragma once

#include "host/user/window_manager.h"

namespace host {

// The class named by `name` (a string, compared without case, or an atom), or null.
const WindowClass* find_class(WindowManager& wm, LPCWSTR name);

}  // namespace host
