// wsprintfW: the platform's small formatter (no floating point), into a wide buffer that receives
// at most 1024 characters and a terminator.
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "host/kernel/kernel_api.h"

namespace {

constexpr int kMaxOutput = 1024;

// Keeps characters up to the platform's limit and drops the rest.
class Output {
  public:
    explicit Output(LPWSTR buffer) : buffer_(buffer) {}

    void put(wchar_t c) {
        if (length_ < kMaxOutput) buffer_[length_++] = c;
    }
    void repeat(wchar_t c, int count) {
        for (; count > 0; --count) put(c);
    }
    int finish() {
        buffer_[length_] = L'\0';
        return length_;
    }

  private:
    LPWSTR buffer_;
    int length_ = 0;
};

enum class Size { kDefault, kShort, kLong };

struct Conversion {
    bool left_align = false;
    bool zero_fill = false;
    bool alternate = false;  // 0x before hexadecimal
    int width = 0;
    int precision = -1;  // digits at least, or characters at most; -1: none
    Size size = Size::kDefault;
    wchar_t type = L'\0';
};

// Widths beyond the output limit cannot show, so they are capped there.
int read_number(const wchar_t*& p) {
    int number = 0;
    // wchar_t is signed on some processors and unsigned on others: the digit is made an int.
    for (; *p >= L'0' && *p <= L'9'; ++p)
        number = std::min(number * 10 + static_cast<int>(*p - L'0'), kMaxOutput);
    return number;
}

// Reads what follows a '%' and leaves p after the type character.
Conversion parse_conversion(const wchar_t*& p) {
    Conversion c;
    for (;; ++p) {
        if (*p == L'-') {
            c.left_align = true;
        } else if (*p == L'0') {
            c.zero_fill = true;
        } else if (*p == L'#') {
            c.alternate = true;
        } else {
            break;
        }
    }
    c.width = read_number(p);
    if (*p == L'.') c.precision = read_number(++p);
    if (*p == L'h' || *p == L'l') c.size = *p++ == L'h' ? Size::kShort : Size::kLong;
    c.type = *p;
    if (*p != L'\0') ++p;
    return c;
}

// Narrow text is taken as Latin-1, the platform's Western code page for these characters.
template <class Char>
wchar_t widen(Char c) {
    return static_cast<wchar_t>(static_cast<std::make_unsigned_t<Char>>(c));
}

// Lays out prefix, zeros and body within the field width.
template <class Char>
void emit_field(Output& out, const Conversion& c, std::wstring_view prefix, int zeros,
                std::basic_string_view<Char> body) {
    int length = static_cast<int>(prefix.size()) + zeros + static_cast<int>(body.size());
    int padding = std::max(0, c.width - length);
    if (!c.left_align && !c.zero_fill) out.repeat(L' ', padding);
    for (wchar_t ch : prefix) out.put(ch);
    if (!c.left_align && c.zero_fill) out.repeat(L'0', padding);
    out.repeat(L'0', zeros);
    for (Char ch : body) out.put(widen(ch));
    if (c.left_align) out.repeat(L' ', padding);
}

void emit_integer(Output& out, const Conversion& c, uint64_t magnitude, bool negative,
                  unsigned base, bool upper_case) {
    const wchar_t* digit_set = upper_case ? L"0123456789ABCDEF" : L"0123456789abcdef";
    wchar_t digits[24];
    int count = 0;
    bool zero = magnitude == 0;
    do {
        digits[count++] = digit_set[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    std::reverse(digits, digits + count);
    std::wstring_view prefix;
    if (negative) {
        prefix = L"-";
    } else if (c.alternate && base == 16 && !zero) {
        prefix = upper_case ? L"0X" : L"0x";
    }
    emit_field(out, c, prefix, std::max(0, c.precision - count),
               std::wstring_view(digits, static_cast<size_t>(count)));
}

void emit_signed(Output& out, const Conversion& c, int value) {
    uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : value;
    emit_integer(out, c, magnitude, value < 0, 10, false);
}

template <class Char>
void emit_text(Output& out, const Conversion& c, const Char* text) {
    if (text == nullptr) {
        emit_text(out, c, L"(null)");
        return;
    }
    size_t length = 0;
    while ((c.precision < 0 || length < static_cast<size_t>(c.precision)) && text[length] != 0) {
        ++length;
    }
    emit_field(out, c, {}, 0, std::basic_string_view<Char>(text, length));
}

template <class Char>
void emit_character(Output& out, const Conversion& c, Char character) {
    emit_field(out, c, {}, 0, std::basic_string_view<Char>(&character, 1));
}

// %s and %c take wide text, %S and %C narrow; 'h' forces narrow and 'l' wide.
bool is_wide(const Conversion& c) {
    if (c.size != Size::kDefault) return c.size == Size::kLong;
    return c.type == L's' || c.type == L'c';
}

void emit_conversion(Output& out, const Conversion& c, va_list* args) {
    switch (c.type) {
        case L'd':
        case L'i':
            emit_signed(out, c, va_arg(*args, int));
            break;
        case L'u':
            emit_integer(out, c, va_arg(*args, unsigned), false, 10, false);
            break;
        case L'x':
        case L'X':
            emit_integer(out, c, va_arg(*args, unsigned), false, 16, c.type == L'X');
            break;
        case L'p': {
            Conversion pointer = c;
            pointer.precision = static_cast<int>(sizeof(void*) * 2);
            emit_integer(out, pointer, reinterpret_cast<uintptr_t>(va_arg(*args, void*)), false, 16,
                         true);
            break;
        }
        case L's':
        case L'S':
            if (is_wide(c)) {
                emit_text(out, c, va_arg(*args, const wchar_t*));
            } else {
                emit_text(out, c, va_arg(*args, const char*));
            }
            break;
        case L'c':
        case L'C':
            if (is_wide(c)) {
                emit_character(out, c, static_cast<wchar_t>(va_arg(*args, int)));
            } else {
                emit_character(out, c, static_cast<char>(va_arg(*args, int)));
            }
            break;
        case L'\0':
            break;
        default:  // "%%" and unknown types print the type character itself
            out.put(c.type);
            break;
    }
}

}  // namespace

int WINAPI wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
    if (buffer == nullptr) return 0;
    va_list args;
    va_start(args, format);
    Output out(buffer);
    for (const wchar_t* p = format != nullptr ? format : L""; *p != L'\0';) {
        if (*p != L'%') {
            out.put(*p++);
            continue;
        }
        ++p;
        emit_conversion(out, parse_conversion(p), &args);
    }
    va_end(args);
    return out.finish();
}
