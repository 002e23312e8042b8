// The line cache: a bounded map from font and text to the shaped line, emptied when full.
#include "host/gdi/text/line_cache.h"

#include <map>
#include <string>
#include <utility>

namespace host::gdi::text {
namespace {

constexpr size_t kMostLines = 256;
constexpr size_t kLongestCached = 256;  // characters; longer lines are shaped each time

using LineKey = std::pair<const ResolvedFont*, std::wstring>;

std::map<LineKey, ShapedLine>& lines() {
    static auto* cached = new std::map<LineKey, ShapedLine>();
    return *cached;
}

}  // namespace

const ShapedLine& shaped_line(ResolvedFont& font, const wchar_t* text, size_t count,
                              const ShapeNeeds& needs) {
    if (count > kLongestCached) {
        static ShapedLine scratch;
        shape_line(font, text, count, &scratch, needs);
        return scratch;
    }
    auto& cached = lines();
    LineKey key{&font, std::wstring(text, count)};
    if (auto found = cached.find(key); found != cached.end()) return found->second;
    if (cached.size() >= kMostLines) cached.clear();
    ShapedLine& line = cached[std::move(key)];
    shape_line(font, text, count, &line);
    return line;
}

void clear_lines() {
    lines().clear();
}

}  // namespace host::gdi::text
