// Interface identifiers of the host's OLE objects, and how to compare them.
#pragma once

#include <cstring>

#include "host/ole/ole_api.h"

inline bool operator==(const IID& a, const IID& b) {
    return std::memcmp(&a, &b, sizeof(IID)) == 0;
}
