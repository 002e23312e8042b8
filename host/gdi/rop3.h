// Ternary raster operations: the rop code's bits 16..23 are a truth table over the pattern P,
// the source S and the destination D, looked up bit by bit.
#pragma once

#include <cstdint>

#include "host/win32_types.h"

namespace host::gdi {

constexpr uint8_t rop_index(DWORD rop) {
    return static_cast<uint8_t>(rop >> 16);
}

// Whether the result depends on P or S at all.
constexpr bool rop_uses_pattern(uint8_t index) {
    return ((index >> 4) & 0x0F) != (index & 0x0F);
}
constexpr bool rop_uses_source(uint8_t index) {
    return ((index >> 2) & 0x33) != (index & 0x33);
}

// The reference: every result bit is bit (p << 2 | s << 1 | d) of the index, written as the sum
// of the minterms the index selects.
constexpr uint32_t rop3_reference(uint8_t index, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t result = 0;
    for (int minterm = 0; minterm < 8; ++minterm) {
        if (((index >> minterm) & 1) == 0) continue;
        const uint32_t pattern_term = (minterm & 4) != 0 ? p : ~p;
        const uint32_t source_term = (minterm & 2) != 0 ? s : ~s;
        const uint32_t destination_term = (minterm & 1) != 0 ? d : ~d;
        result |= pattern_term & source_term & destination_term;
    }
    return result;
}

}  // namespace host::gdi
