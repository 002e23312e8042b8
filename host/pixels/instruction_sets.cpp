// The processor's instruction sets, asked once; the compiler's own detection also checks that
// the operating system saves the wide registers.
#include "host/pixels/instruction_sets.h"

namespace host::pixels {
namespace {

// Every set starts false, so a build without ZOR_X86 reports each one as absent.
struct Detected {
    bool sse2 = false;
    bool avx2 = false;
    bool avx512 = false;
};

Detected detect() {
    Detected found;
#ifdef ZOR_X86
    // Prepares the data __builtin_cpu_supports reads. This is needed when detection may run before
    // the runtime's own initialisers have.
    __builtin_cpu_init();
    found.sse2 = __builtin_cpu_supports("sse2");
    found.avx2 = __builtin_cpu_supports("avx2");
    // Both parts are required, so a processor with avx512f alone reports false.
    found.avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#endif
    return found;
}

}  // namespace

bool processor_has(InstructionSet set) {
    // A function-local static: detect runs once, on the first call, with thread-safe
    // initialisation.
    static const Detected detected = detect();
    switch (set) {
        case InstructionSet::portable:
            return true;
        case InstructionSet::sse2:
            return detected.sse2;
        case InstructionSet::avx2:
            return detected.avx2;
        case InstructionSet::avx512:
            return detected.avx512;
    }
    // Reached only by a value outside the named enumerators, such as a cast integer.
    return false;
}

const char* name_of(InstructionSet set) {
    switch (set) {
        case InstructionSet::portable:
            // The portable set is named after the reference implementations that fast_paths
            // switches to. "?" covers unnamed values.
            return "reference";
        case InstructionSet::sse2:
            return "sse2";
        case InstructionSet::avx2:
            return "avx2";
        case InstructionSet::avx512:
            return "avx512";
    }
    return "?";
}

}  // namespace host::pixels
