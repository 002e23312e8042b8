// Opening faces: FreeType for glyph images, HarfBuzz's own font functions for shaping, sized
// alike so that shaped positions and rendered glyphs agree.
#include "host/gdi/text/sized_face.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace host::gdi::text {
namespace {

constexpr size_t kMostFaces = 64;
// Synthetic bold widens strokes by this share of the em; synthetic italic leans by this shear.
constexpr int64_t kEmboldenDivisor = 24;
constexpr FT_Fixed kItalicShear = 0x3400;  // about 0.2 in 16.16
// Hinting moves outline points by up to about a pixel, and anti-aliasing adds one more.
constexpr int64_t kReachMargin = 3 * 64;

FT_Library library() {
    static FT_Library const lib = [] {
        FT_Library created = nullptr;
        return FT_Init_FreeType(&created) == 0 ? created : nullptr;
    }();
    return lib;
}

using FaceKey = std::tuple<std::string, int, int64_t, bool, bool>;

std::map<FaceKey, std::unique_ptr<SizedFace>>& open_faces() {
    static auto* faces = new std::map<FaceKey, std::unique_ptr<SizedFace>>();
    return *faces;
}

uint32_t next_serial() {
    static uint32_t serial = 0;
    return ++serial;
}

hb_font_t* make_shaper(const FontFile& file, int64_t ppem) {
    hb_blob_t* blob = hb_blob_create_from_file(file.path.c_str());
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(file.index));
    hb_blob_destroy(blob);
    hb_font_t* font = hb_font_create(face);
    hb_face_destroy(face);
    hb_font_set_scale(font, static_cast<int>(ppem), static_cast<int>(ppem));
    return font;
}

// The face's bounding box, which every glyph lies in, widened by the styles and the margin. A
// face without a usable box gets a reach no clip can exclude.
void set_reach(SizedFace* sized) {
    const FT_Face face = sized->face;
    const FT_BBox& box = face->bbox;
    if (box.xMax <= box.xMin || box.yMax <= box.yMin) {
        sized->reach_left = -(int64_t{1} << 40);
        sized->reach_right = int64_t{1} << 40;
        return;
    }
    const FT_Fixed x_scale = face->size->metrics.x_scale;
    const FT_Fixed y_scale = face->size->metrics.y_scale;
    int64_t left = FT_MulFix(box.xMin, x_scale);
    int64_t right = FT_MulFix(box.xMax, x_scale);
    if (sized->slanted) {
        left += std::min<int64_t>(0, FT_MulFix(FT_MulFix(box.yMin, y_scale), kItalicShear));
        right += std::max<int64_t>(0, FT_MulFix(FT_MulFix(box.yMax, y_scale), kItalicShear));
    }
    sized->reach_left = left - sized->embolden - kReachMargin;
    sized->reach_right = right + 2 * sized->embolden + kReachMargin;
}

}  // namespace

std::mutex& text_mutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

SizedFace::~SizedFace() {
    if (shaper != nullptr) hb_font_destroy(shaper);
    if (face != nullptr) FT_Done_Face(face);
}

int64_t SizedFace::ascender() const {
    return FT_MulFix(face->ascender, face->size->metrics.y_scale);
}

int64_t SizedFace::descender() const {
    return -FT_MulFix(face->descender, face->size->metrics.y_scale);
}

SizedFace* open_face(const FontFile& file, int64_t ppem, bool bold, bool italic) {
    const FaceKey key{file.path, file.index, ppem, bold, italic};
    auto& faces = open_faces();
    if (auto found = faces.find(key); found != faces.end()) return found->second.get();
    if (library() == nullptr) return nullptr;
    std::unique_ptr<SizedFace> sized(new SizedFace());
    if (FT_New_Face(library(), file.path.c_str(), file.index, &sized->face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(sized->face) ||
        FT_Set_Char_Size(sized->face, 0, static_cast<FT_F26Dot6>(ppem), 72, 72) != 0) {
        return nullptr;
    }
    sized->serial = next_serial();
    sized->ppem = ppem;
    // What the face itself lacks of the style asked for is synthesised.
    const bool has_bold = (sized->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    const bool has_italic = (sized->face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    sized->embolden = bold && !has_bold ? ppem / kEmboldenDivisor : 0;
    sized->slanted = italic && !has_italic;
    if (sized->slanted) {
        FT_Matrix shear = {0x10000, kItalicShear, 0, 0x10000};
        FT_Set_Transform(sized->face, &shear, nullptr);
    }
    set_reach(sized.get());
    sized->shaper = make_shaper(file, ppem);
    return faces.emplace(key, std::move(sized)).first->second.get();
}

bool trim_faces() {
    auto& faces = open_faces();
    if (faces.size() <= kMostFaces) return false;
    faces.clear();
    return true;
}

}  // namespace host::gdi::text
