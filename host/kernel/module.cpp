// The program's module handle and its resources. A program built here carries no resources, so
// every enumeration finds none.
#include "host/handle.h"
#include "host/kernel/kernel_api.h"

namespace {

class ProgramModule : public host::Object {
  public:
    static constexpr uint32_t kTag = 0x4B4D4F44;  // "KMOD"
    ProgramModule() : Object(kTag) {}
};

// Never destroyed: the handle stays valid while the process exits.
HMODULE program_module() {
    static ProgramModule* instance = new ProgramModule;
    return reinterpret_cast<HMODULE>(instance);
}

}  // namespace

// Only the program itself is loaded; no other module can be found by name.
HMODULE WINAPI GetModuleHandleW(LPCWSTR module_name) {
    if (module_name == nullptr) return program_module();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

BOOL WINAPI EnumResourceNamesW(HMODULE module, LPCWSTR, ENUMRESNAMEPROCW, LONG_PTR) {
    if (module != nullptr && module != program_module()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
}
