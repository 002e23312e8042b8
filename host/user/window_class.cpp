// Window classes: registration and lookup. Classes live until the process ends.
#include "host/user/window_class.h"

#include <cwctype>

#include "host/kernel/kernel_api.h"
#include "host/user/user_api.h"

namespace host {
namespace {

// Atoms count up from here in order of registration. Classes are never removed, so no atom is
// handed out twice.
constexpr ATOM kFirstAtom = 0xC000;

// Compares character by character through towlower, and both strings must end together. "Edit"
// matches "EDIT", but "Ed" does not match "Edit".
bool same_name(const std::wstring& a, LPCWSTR b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != L'\0'; ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    }
    return i == a.size() && b[i] == L'\0';
}

}  // namespace

const WindowClass* find_class(WindowManager& wm, LPCWSTR name) {
    if (name == nullptr) return nullptr;
    for (const auto& window_class : wm.classes) {
        // A name that is really an atom is compared with the class atom, never with the class
        // name.
        bool match = IS_INTRESOURCE(name) ? window_class->atom == reinterpret_cast<ULONG_PTR>(name)
                                          : same_name(window_class->name, name);
        if (match) return window_class.get();
    }
    return nullptr;
}

}  // namespace host

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* window_class) {
    if (window_class == nullptr || window_class->lpfnWndProc == nullptr ||
        window_class->lpszClassName == nullptr || IS_INTRESOURCE(window_class->lpszClassName) ||
        window_class->lpszClassName[0] == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    // The duplicate check uses the same case-blind rule, so "Main" and "MAIN" cannot both be
    // registered.
    if (host::find_class(wm, window_class->lpszClassName) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    // The atom is taken before the push. With two classes already registered, the third gets
    // 0xC002.
    auto atom = static_cast<ATOM>(host::kFirstAtom + wm.classes.size());
    // Each class sits in its own heap block. find_class hands out raw pointers, and those must
    // stay valid as the vector grows.
    wm.classes.push_back(std::make_unique<host::WindowClass>(
        host::WindowClass{window_class->lpszClassName, atom, window_class->style,
                          window_class->lpfnWndProc, window_class->hInstance, window_class->hIcon,
                          window_class->hCursor, window_class->hbrBackground}));
    return atom;
}
