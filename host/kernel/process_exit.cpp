// ExitProcess: the process ends at once, without exit handlers or static destructors; stdout and
// stderr are flushed first unless another thread is inside them.
#include <cstdio>

#include <unistd.h>

#include "host/kernel/kernel_api.h"

namespace {

// Other threads go on running until the process ends: a stream one of them is inside is left
// as it is rather than waited for, since that thread may never leave it.
void flushunlessbusy(FILE* stream) {
    if (ftrylockfile(stream) != 0) return;
    fflush_unlocked(stream);
    funlockfile(stream);
}

}  // namespace

void WINAPI ExitProcess(UINT exit_code) {
    flushunlessbusy(stdout);
    flushunlessbusy(stderr);
    _exit(static_cast<int>(exit_code));
}
