// The kernel object behind a file handle: an open descriptor, closed with the last reference.
#pragma once

#include <unistd.h>

#include "host/kernel/kernel_handles.h"

namespace host {

struct OpenFile {
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile() { ::close(fd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd;
};

using FileHandle = KernelHandle<OpenFile, 0x4B46494C>;  // "KFIL"

}  // namespace host
