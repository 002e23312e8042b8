// What a child ended by a fatal image error shows: its exit status and the address it printed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace imagetest {

constexpr int kExitStatus = 245;  // ExitProcess(-11) seen through an 8-bit exit status

// The address printed after "read/write at 0x", as a number; 0 when there is none.
inline uint64_t printedaddress(const std::string& text) {
    const std::string marker = "read/write at 0x";
    const size_t start = text.find(marker);
    if (start == std::string::npos) return 0;
    return std::strtoull(text.c_str() + start + marker.size(), nullptr, 16);
}

}  // namespace imagetest
