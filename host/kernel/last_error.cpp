// The last-error code, one per thread.
#include "host/kernel/kernel_api.h"

namespace {

thread_local DWORD last_error = ERROR_SUCCESS;

}  // namespace

DWORD WINAPI GetLastError() {
    return last_error;
}

void WINAPI SetLastError(DWORD error) {
    last_error = error;
}
