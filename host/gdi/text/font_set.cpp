// Resolving font descriptions: fontconfig picks the file, the height rule picks the size, and
// every resolution is kept so that drawing the same font again costs one look-up.
#include "host/gdi/text/font_set.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/gdi/text/glyph_cache.h"
#include "host/gdi/text/line_cache.h"
#include "host/unicode/conversions.h"

namespace host::gdi::text {
namespace {

constexpr LONG kBoldWeight = 600;

// The face name as UTF-8, cut at its end or at the field's size.
std::string face_name(const LOGFONTW& description) {
    const std::wstring_view field(description.lfFaceName, LF_FACESIZE);
    return unicode::utf8_from_wide(field.substr(0, field.find(L'\0')));
}

// The fields that change what is drawn, with the face name cut at its end, as a map key.
std::string key_of(const LOGFONTW& description) {
    LOGFONTW key = {};
    key.lfHeight = description.lfHeight;
    key.lfWeight = description.lfWeight;
    key.lfItalic = description.lfItalic != 0;
    key.lfUnderline = description.lfUnderline != 0;
    key.lfStrikeOut = description.lfStrikeOut != 0;
    for (int i = 0; i < LF_FACESIZE && description.lfFaceName[i] != 0; ++i) {
        key.lfFaceName[i] = description.lfFaceName[i];
    }
    return std::string(reinterpret_cast<const char*>(&key), sizeof key);
}

std::map<std::string, std::unique_ptr<ResolvedFont>>& resolved_fonts() {
    static auto* fonts = new std::map<std::string, std::unique_ptr<ResolvedFont>>();
    return *fonts;
}

// A face opened only to read its design units, which fix the size for a cell height.
struct DesignUnits {
    double ascender = 0;
    double descender = 0;  // positive below the baseline
    double per_em = 0;
};

bool read_design_units(const FontFile& file, DesignUnits* units) {
    SizedFace* probe = open_face(file, 64 * 64, false, false);
    if (probe == nullptr || probe->face->units_per_EM == 0) return false;
    units->ascender = probe->face->ascender;
    units->descender = -static_cast<double>(probe->face->descender);
    units->per_em = probe->face->units_per_EM;
    return units->ascender + units->descender > 0;
}

// As on the platform: a positive height is the cell (ascent plus descent), a negative one the
// em, zero the default cell.
void size_font(LONG requested, const DesignUnits& units, ResolvedFont* font) {
    const double span = units.ascender + units.descender;
    if (requested < 0) {
        const int em = static_cast<int>(std::min<int64_t>(-int64_t{requested}, kLargestHeight));
        font->ppem = int64_t{em} * 64;
        font->ascent = static_cast<int>(std::ceil(units.ascender * em / units.per_em));
        font->descent = static_cast<int>(std::ceil(units.descender * em / units.per_em));
        return;
    }
    const int cell = requested == 0 ? kDefaultCellHeight
                                    : static_cast<int>(std::min<LONG>(requested, kLargestHeight));
    font->ppem = std::max<int64_t>(1, std::llround(cell * units.per_em / span * 64));
    font->ascent = static_cast<int>(std::lround(cell * units.ascender / span));
    font->descent = cell - font->ascent;
}

std::unique_ptr<ResolvedFont> make_font(const LOGFONTW& description) {
    auto font = std::make_unique<ResolvedFont>();
    font->bold = description.lfWeight >= kBoldWeight;
    font->italic = description.lfItalic != 0;
    font->underline = description.lfUnderline != 0;
    font->strikeout = description.lfStrikeOut != 0;
    const auto file = match_family(face_name(description), font->bold, font->italic);
    DesignUnits units;
    if (!file || !read_design_units(*file, &units)) return nullptr;
    size_font(description.lfHeight, units, font.get());
    font->primary = open_face(*file, font->ppem, font->bold, font->italic);
    if (font->primary == nullptr) return nullptr;
    return font;
}

}  // namespace

bool ResolvedFont::in_primary(char32_t c) const {
    return c < 0x20 || FT_Get_Char_Index(primary->face, c) != 0;
}

SizedFace* ResolvedFont::face_for(char32_t c) {
    if (in_primary(c)) return primary;
    if (auto found = fallbacks_.find(c); found != fallbacks_.end()) return found->second;
    find_fallbacks({c});
    return fallbacks_.at(c);
}

void ResolvedFont::find_fallbacks(const std::vector<char32_t>& characters) {
    std::vector<char32_t> missing;
    for (char32_t c : characters) {
        if (!in_primary(c) && fallbacks_.emplace(c, primary).second) missing.push_back(c);
    }
    // Each search settles the characters its font has; the rest go to the next one, until a
    // search finds none of them, which leaves those to the primary face.
    while (!missing.empty()) {
        const auto file = match_characters(missing, bold, italic);
        SizedFace* other = file ? open_face(*file, ppem, bold, italic) : nullptr;
        if (other == nullptr) return;
        std::vector<char32_t> lacking;
        for (char32_t c : missing) {
            if (FT_Get_Char_Index(other->face, c) != 0) {
                fallbacks_[c] = other;
            } else {
                lacking.push_back(c);
            }
        }
        if (lacking.size() == missing.size()) return;
        missing = std::move(lacking);
    }
}

ResolvedFont* resolve_font(const LOGFONTW& description) {
    const std::string key = key_of(description);
    auto& fonts = resolved_fonts();
    if (auto found = fonts.find(key); found != fonts.end()) return found->second.get();
    std::unique_ptr<ResolvedFont> font = make_font(description);
    if (!font) return nullptr;
    return fonts.emplace(key, std::move(font)).first->second.get();
}

void trim_text_caches() {
    // Resolved fonts point at faces, so they go whenever the faces do.
    constexpr size_t kMostFonts = 256;
    if (trim_faces() || resolved_fonts().size() > kMostFonts) {
        clear_lines();
        resolved_fonts().clear();
        clear_glyphs();
    }
}

}  // namespace host::gdi::text
