// The instruction sets a pixel operation may have variants for, and which of them the running
// processor has. x86 variants are compiled only where ZOR_X86 is defined; elsewhere every
// operation runs its portable reference.
#pragma once

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define ZOR_X86 1
#endif

namespace host::pixels {

// From the narrowest to the widest; avx512 means its foundation and byte-and-word parts.
enum class InstructionSet { portable, sse2, avx2, avx512 };

// Detected once; portable is always there.
bool processor_has(InstructionSet set);
const char* name_of(InstructionSet set);

}  // namespace host::pixels

// Compiles the functions that follow, up to ZOR_TARGET_END, for one x86 instruction set (a
// string such as "avx2"): a file of them is only ever called on a processor that has the set.
// clang applies the target to every function that follows; GCC takes it for the rest of the file.
#define ZOR_PRAGMA(text) _Pragma(#text)
#ifdef __clang__
#define ZOR_TARGET_BEGIN(set) \
    ZOR_PRAGMA(clang attribute push(__attribute__((target(set))), apply_to = function))
#define ZOR_TARGET_END ZOR_PRAGMA(clang attribute pop)
#else
#define ZOR_TARGET_BEGIN(set) ZOR_PRAGMA(GCC target(set))
#define ZOR_TARGET_END
#endif
