// Font look-up through fontconfig. The configuration is loaded once and kept for the process.
#include "host/gdi/text/font_match.h"

#include "host/gdi/text/text_counters.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace host::gdi::text {
namespace {

// Lets unique_ptr free a pattern through fontconfig on every return path.
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

FcConfig* config() {
    // The static runs the load once. A null result is kept as well, so every later look-up then
    // returns none.
    static FcConfig* const loaded = FcInitLoadConfigAndFonts();
    return loaded;
}

// Every search asks for the requested weight and slant, and for scalable faces only.
Pattern styled_pattern(bool bold, bool italic) {
    Pattern pattern(FcPatternCreate());
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return pattern;
}

std::optional<FontFile> best_match(FcPattern* pattern) {
    FcConfig* cfg = config();
    if (cfg == nullptr) return std::nullopt;
    // The configuration and default substitutions fill in the pattern before FcFontMatch ranks
    // fonts against it.
    FcConfigSubstitute(cfg, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(cfg, pattern, &result));
    if (!found) return std::nullopt;
    FcChar8* file = nullptr;
    // A match with no file path yields none.
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FontFile font;
    // The path points into the matched pattern, so it is copied into the string before found is
    // destroyed.
    font.path = reinterpret_cast<const char*>(file);
    // The index stays 0 when the match has none.
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &font.index);
    return font;
}

}  // namespace

std::optional<FontFile> match_family(const std::string& family, bool bold, bool italic) {
    Pattern pattern = styled_pattern(bold, italic);
    // The default family follows the requested one, so an unknown name lands on it rather than
    // on whatever the configuration would rank first.
    if (!family.empty()) {
        FcPatternAddString(pattern.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    // Added after the requested family, the default ranks below it.
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kDefaultFamily));
    return best_match(pattern.get());
}

std::optional<FontFile> match_characters(const std::vector<char32_t>& characters, bool bold,
                                         bool italic) {
    // Every call is counted, whether or not it finds a font.
    ++text_counters().fallback_matches;
    Pattern pattern = styled_pattern(bold, italic);
    FcCharSet* wanted = FcCharSetCreate();
    for (char32_t c : characters) FcCharSetAddChar(wanted, c);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted);
    // FcPatternAddCharSet keeps its own copy, so the local set is released at once.
    FcCharSetDestroy(wanted);
    return best_match(pattern.get());
}

}  // namespace host::gdi::text
