/*
 * Opens font files through FreeType and serves scaled metrics, advances, kerning and 8-bit glyph
 * images from them. Both open functions hand the FreeType face to adopt(), which builds the object
 * that owns it. The caches are keyed by the clamped 26.6 size, not by the double the caller gave.
 * A FreeType face has one current size and one glyph slot, both shared by the methods here, so
 * selectSize() has to succeed before scaled data is read.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Starts FreeType on first use and keeps the result for the whole process. A failed start leaves
// null for good, which both open functions check.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

FT_Face ft(void* face) { return static_cast<FT_Face>(face); }

// Size in 1/64 pixel: 12.5 becomes 800. The clamp limits the result to 64 .. 64000.
long toFixed(double size) { return std::lround(clampFontSize(size) * 64.0); }

// Packs the code point into bits 0-20, italic into 21, bold into 22 and the size from 23 up. 21
// bits hold the largest code point, 0x10FFFF, so the parts cannot overlap.
uint64_t glyphKey(char32_t cp, long size26, SyntheticStyle style) {
    return (static_cast<uint64_t>(size26) << 23) | (style.bold ? 1ull << 22 : 0) |
           (style.italic ? 1ull << 21 : 0) | (cp & 0x1FFFFF);
}

// Skipping embedded bitmaps makes scalable glyphs arrive as outlines, which render() can widen and
// slant.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// Outline widening of a fake bold, in 26.6 units.
FT_Pos emboldenStrength(FT_Face face) { return FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24; }

}  // namespace

double clampFontSize(double size) {
    // Infinity becomes 1 here, not the upper bound, and so does NaN.
    if (!std::isfinite(size) || size < 1) return 1;
    return std::min(size, 1000.0);
}

std::unique_ptr<FontFace> FontFace::open(const std::string& path, std::string& error) {
    if (!library()) {
        error = "FreeType could not start";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library(), path.c_str(), 0, &face) != 0 || !face) {
        error = "not a readable font file: " + path;
        return nullptr;
    }
    return adopt(face, path, {}, error);
}

std::unique_ptr<FontFace> FontFace::openData(std::vector<uint8_t> bytes, const std::string& name,
                                             std::string& error) {
    if (!library()) {
        error = "FreeType could not start";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) != 0 || !face) {
        error = "not a readable font file: " + name;
        return nullptr;
    }
    // FreeType keeps pointing into the bytes; moving the vector keeps its buffer.
    return adopt(face, name, std::move(bytes), error);
}

// Owns `opened` from the first line: a rejected face is closed here, so callers must not close it.
// The family name is tested because a null one cannot be assigned to a std::string.
std::unique_ptr<FontFace> FontFace::adopt(void* opened, const std::string& path, std::vector<uint8_t> bytes,
                                          std::string& error) {
    FT_Face face = ft(opened);
    if (!FT_IS_SCALABLE(face) || !face->family_name) {
        FT_Done_Face(face);
        error = "not a scalable font: " + path;
        return nullptr;
    }
    std::unique_ptr<FontFace> f(new FontFace());
    f->face_ = face;
    f->bytes_ = std::move(bytes);
    f->family_ = face->family_name;
    f->path_ = path;
    f->bold_ = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    f->italic_ = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    return f;
}

FontFace::~FontFace() {
    // Runs before the members are destroyed, so bytes_ still exists while FreeType closes a face
    // that reads from it.
    if (face_) FT_Done_Face(ft(face_));
}

bool FontFace::selectSize(double size) {
    long size26 = toFixed(size);
    // Glyph loads ask for the same size many times in a row, so an unchanged size skips FreeType.
    if (size26 == selectedSize_) return true;
    // Width 0 means the same as the height, and at 72 dpi one point is one pixel. On failure
    // selectedSize_ keeps its former value.
    if (FT_Set_Char_Size(ft(face_), 0, size26, 72, 72) != 0) return false;
    selectedSize_ = size26;
    return true;
}

FaceMetrics FontFace::metrics(double size) {
    long size26 = toFixed(size);
    auto it = metrics_.find(size26);
    if (it != metrics_.end()) return it->second;
    FaceMetrics m;
    if (selectSize(size)) {
        FT_Face face = ft(face_);
        const FT_Size_Metrics& sm = face->size->metrics;
        // FreeType gives the descender and underline position as negative below the baseline; the
        // signs are flipped to match FaceMetrics. The underline values are in font units, so
        // y_scale brings them to 26.6 first.
        m.ascent = std::ceil(sm.ascender / 64.0);
        m.descent = std::ceil(-sm.descender / 64.0);
        m.underlinePosition = -FT_MulFix(face->underline_position, sm.y_scale) / 64.0;
        m.underlineThickness = std::max(1.0, std::round(FT_MulFix(face->underline_thickness, sm.y_scale) / 64.0));
    }
    // The defaults are cached too when the size could not be selected, so a failure is not
    // retried.
    metrics_.emplace(size26, m);
    return m;
}

// Finds or creates the cache entry, with the advance but not yet the image. A character that fails
// to load is kept with advance 0. The reference survives later insertions, since unordered_map
// does not move its elements.
FontFace::Glyph& FontFace::glyph(char32_t cp, double size, SyntheticStyle style) {
    uint64_t key = glyphKey(cp, toFixed(size), style);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    if (selectSize(size)) {
        FT_Face face = ft(face_);
        if (FT_Load_Char(face, cp, kLoadFlags) == 0) {
            // linearHoriAdvance is 16.16 fixed point, unlike the 26.6 used elsewhere. A fake bold
            // also moves the pen on by the added outline width: at 24 pixels per em that is 1536 /
            // 24 = 64 units, or one pixel.
            g.advance = face->glyph->linearHoriAdvance / 65536.0;
            if (style.bold) g.advance += emboldenStrength(face) / 64.0;
        }
    }
    return glyphs_.emplace(key, std::move(g)).first->second;
}

double FontFace::advance(char32_t cp, double size, SyntheticStyle style) { return glyph(cp, size, style).advance; }

double FontFace::kerning(char32_t left, char32_t right, double size) {
    FT_Face face = ft(face_);
    if (!FT_HAS_KERNING(face) || !selectSize(size)) return 0;
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_UNFITTED, &k) != 0)
        return 0;
    return k.x / 64.0;
}

const GlyphImage& FontFace::image(char32_t cp, double size, SyntheticStyle style) {
    Glyph& g = glyph(cp, size, style);
    // A cache hit in glyph() does not select the size, so it is done here before drawing. The
    // entry is marked rendered even on failure, which leaves an empty image and prevents another
    // try.
    if (!g.rendered && selectSize(size)) render(g, cp, style);
    g.rendered = true;
    return g.image;
}

void FontFace::render(Glyph& g, char32_t cp, SyntheticStyle style) {
    FT_Face face = ft(face_);
    // The slot holds whatever glyph was loaded last, so this one is loaded again. Widening and
    // slanting change only the slot's outline, and must precede FT_Render_Glyph, which turns it
    // into a bitmap.
    if (FT_Load_Char(face, cp, kLoadFlags) != 0) return;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (style.bold) FT_Outline_Embolden(&slot->outline, emboldenStrength(face));
        if (style.italic) {
            // Adds 0x366A / 0x10000, about 0.21, of the height to x: a point 10 pixels above the
            // baseline moves about 2.1 to the right.
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    GlyphImage& img = g.image;
    img.left = slot->bitmap_left;
    img.top = slot->bitmap_top;
    img.width = static_cast<int>(bm.width);
    img.height = static_cast<int>(bm.rows);
    img.coverage.resize(static_cast<size_t>(img.width) * img.height);
    for (int row = 0; row < img.height; ++row) {
        // pitch is the byte distance between rows and can exceed the width, so rows are copied one
        // by one into a buffer without padding.
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        std::copy(src, src + img.width, img.coverage.begin() + static_cast<ptrdiff_t>(row) * img.width);
    }
}

}  // namespace platform
