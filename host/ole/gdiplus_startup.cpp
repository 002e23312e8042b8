// GdiplusStartup: the runtime starts GDI+ once and never uses it, so starting it only hands out
// a token, distinct and nonzero for every call.
#include <atomic>

#include "host/ole/ole_api.h"

namespace Gdiplus {

Status WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                             GdiplusStartupOutput*) {
    static std::atomic<ULONG_PTR> last_token = 0;
    if (token == nullptr || input == nullptr) return InvalidParameter;
    *token = ++last_token;
    return Ok;
}

}  // namespace Gdiplus
