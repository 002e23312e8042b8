// Finding installed font files with fontconfig: by family, and for characters the chosen family
// lacks.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host::gdi::text {

struct FontFile {
    std::string path;
    int index = 0;  // the face within a collection
};

// The family used when a face name matches no installed font.
inline constexpr const char* kDefaultFamily = "DejaVu Sans";

// The installed font that fits family (UTF-8) best, the default family where no installed
// font has that name; none only when fontconfig finds no font at all. Callers hold the text lock.
std::optional<FontFile> match_family(const std::string& family, bool bold, bool italic);
// The installed font that has glyphs for the most of characters, or none: one search for a
// whole run of characters the chosen font lacks.
std::optional<FontFile> match_characters(const std::vector<char32_t>& characters, bool bold,
                                         bool italic);

}  // namespace host::gdi::text
