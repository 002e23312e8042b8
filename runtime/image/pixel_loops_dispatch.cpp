// The pixel loop variants this tree builds, in the one list the runtime and the tests choose from.
#include "runtime/image/pixel_loops_isa.h"

using host::pixels::InstructionSet;

const host::pixels::Variants<PixelLoops>& pixelloopvariants() {
    static const host::pixels::Variants<PixelLoops> variants{
        {InstructionSet::portable, referencepixelloops()},
#ifdef ZOR_X86
        {InstructionSet::sse2, sse2pixelloops()},
        {InstructionSet::avx2, avx2pixelloops()},
        {InstructionSet::avx512, avx512pixelloops()},
#endif
    };
    return variants;
}

const PixelLoops& pixelloops() {
    return pixelloopvariants().chosen();
}
