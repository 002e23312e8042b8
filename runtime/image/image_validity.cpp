// The message boxes and the exit of the fatal image errors.
#include "runtime/image/image_validity.h"

#include <cstdint>
#include <iterator>

#include "runtime/core/graph_context.h"

namespace {

constexpr UINT kFatalExitCode = static_cast<UINT>(-11);

[[noreturn]] void fail(const wchar_t* text, const wchar_t* caption) {
    MessageBoxW(zorcontext->hwnd, text, caption, MB_ICONERROR);
    ExitProcess(kFatalExitCode);
}

}  // namespace

void checkimage(const IMAGE* image, const wchar_t* method) {
    if (image->type_tag == IMAGE_TYPE_TAG) return;
    wchar_t text[256];
    wsprintfW(text, L"Fatal error: read/write at 0x%p. At function '%s'", image, method);
    fail(text, L"ZOR ERROR message");
}

void checkimageof(const IMAGE* image, const char* operation) {
    if (image->type_tag == IMAGE_TYPE_TAG) return;
    // Operation names are plain ASCII identifiers.
    wchar_t name[64] = {};
    for (size_t i = 0; i + 1 < std::size(name) && operation[i] != '\0'; ++i) name[i] = operation[i];
    checkimage(image, name);
}

void failimagebeforeinitgraph(const IMAGE* image) {
    // Eight hex digits hold a 32-bit address; a wider one is printed whole, as two halves.
    const uint64_t address = reinterpret_cast<uintptr_t>(image);
    const unsigned high = static_cast<unsigned>(address >> 32);
    const unsigned low = static_cast<unsigned>(address & 0xFFFFFFFFu);
    wchar_t text[256];
    if (sizeof(void*) > 4) {
        wsprintfW(text,
                  L"Fatal error: read/write at 0x%08x%08x. At function 'newimage', construct "
                  L"PIMAGE before 'initgraph'?",
                  high, low);
    } else {
        wsprintfW(text,
                  L"Fatal error: read/write at 0x%08x. At function 'newimage', construct PIMAGE "
                  L"before 'initgraph'?",
                  low);
    }
    fail(text, L"ERROR message");
}
