// MessageBoxW: shown by the display back end.
#include "host/display/display.h"
#include "host/user/user_api.h"

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    // The platform's caption for a box without one.
    return host::display().message_box(owner, caption != nullptr ? caption : L"Error",
                                       text != nullptr ? text : L"", type);
}
