// Raster operations over one row of words: loops the compiler vectorises, a few common
// operations written out and the rest through their minterms.
#pragma once

#include <cstdint>

namespace host::gdi {

// d[i] = rop(p[i], s[i], d[i]) for n words. s and p may be null when the operation does not read
// them; neither may overlap d except s == d exactly for a source copy.
void rop_row(uint8_t rop, uint32_t* d, const uint32_t* s, const uint32_t* p, int n);

}  // namespace host::gdi
