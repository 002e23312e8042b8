// ExitProcess: the process ends at once, without exit handlers or static destructors.
#include <cstdio>

#include <unistd.h>

#include "host/kernel/kernel_api.h"

void WINAPI ExitProcess(UINT exit_code) {
    std::fflush(nullptr);
    _exit(static_cast<int>(exit_code));
}
