#include "tests/support/wine.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace testsupport {

// Wine's ntdll exports its version; Windows' has no such function.
bool running_under_wine() {
#ifdef _WIN32
    static const bool wine =
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
#else
    return false;
#endif
}

}  // namespace testsupport
