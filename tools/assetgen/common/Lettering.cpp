/*
 * Draws lines of text as coverage masks and as coloured, outlined pictures. Fonts are opened on
 * first use and kept for later calls. A mask is built in two passes over the text: the first finds
 * pen positions and the ink's extent, which fix the mask's size, and the second copies the glyphs
 * in.
 */
#include "tools/assetgen/common/Lettering.h"

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/text/FontFace.h"
#include "tools/assetgen/common/FontFiles.h"

namespace assetgen {

namespace {

// Indexed by the value of Typeface, so the order must match that enum.
constexpr std::array<const char*, 3> kFiles{"DejaVuSans-Bold.ttf", "DejaVuSansMono-Bold.ttf",
                                            "DejaVuSansCondensed-Bold.ttf"};

}  // namespace

// The returned reference stays valid because the static array owns the font until the program
// ends. A failed open leaves the slot empty, so a later call tries again.
platform::FontFace& typeface(Typeface face) {
    static std::array<std::unique_ptr<platform::FontFace>, kFiles.size()> open;
    auto& slot = open[size_t(face)];
    if (!slot) {
        std::string error;
        slot = platform::FontFace::open(std::string(kSystemFontFolder) + kFiles[size_t(face)], error);
        if (!slot) throw std::runtime_error("font " + std::string(kFiles[size_t(face)]) + ": " + error);
    }
    return *slot;
}

Mask textMask(Typeface face, std::string_view text, double size, int pad) {
    auto& font = typeface(face);
    const auto metrics = font.metrics(size);
    const platform::SyntheticStyle plain{};
    // First pass: the pen positions and the ink's horizontal extent.
    double pen = 0;
    // Starting at 0 and 1 keeps the mask at least one pixel wide for empty text.
    int minX = 0, maxX = 1;
    std::vector<double> pens;
    for (size_t i = 0; i < text.size(); ++i) {
        // Each byte is one code point, so multi-byte UTF-8 would come out as separate letters. The
        // cast keeps bytes above 127 from turning negative.
        const char32_t cp = static_cast<unsigned char>(text[i]);
        if (i > 0) pen += font.kerning(static_cast<unsigned char>(text[i - 1]), cp, size);
        pens.push_back(pen);
        const auto& g = font.image(cp, size, plain);
        const int left = int(std::floor(pen)) + g.left;
        if (g.width > 0) {
            minX = std::min(minX, left);
            maxX = std::max(maxX, left + g.width);
        }
        pen += font.advance(cp, size, plain);
    }
    // Includes the last advance, so trailing spaces widen the mask though they have no ink.
    maxX = std::max(maxX, int(std::ceil(pen)));
    const int ascent = int(std::ceil(metrics.ascent)), descent = int(std::ceil(metrics.descent));
    Mask out{maxX - minX + 2 * pad, ascent + descent + 2 * pad, {}};
    out.cover.assign(size_t(out.width) * out.height, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto& g = font.image(static_cast<unsigned char>(text[i]), size, plain);
        // Subtracting minX moves ink that starts left of the origin into the mask: with left -1,
        // minX -1 and pad 2, the first glyph starts at column 2. Vertically, an ascent of 15 and a
        // top of 12 leave 3 rows above the glyph.
        const int ox = int(std::floor(pens[i])) + g.left - minX + pad, oy = ascent - g.top + pad;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const int tx = ox + x, ty = oy + y;
                // Glyphs may reach beyond the rounded ascent or descent; those pixels are cut off.
                if (tx < 0 || ty < 0 || tx >= out.width || ty >= out.height) continue;
                uint8_t& c = out.cover[size_t(ty) * out.width + tx];
                // Where neighbouring glyphs overlap, the stronger coverage wins, so an empty
                // corner cannot erase ink.
                c = std::max(c, g.coverage[size_t(y) * g.width + x]);
            }
    }
    return out;
}

Image outlinedText(Typeface face, std::string_view text, double size, uint32_t top, uint32_t bottom, int outline,
                   uint32_t edge) {
    const Mask fill = textMask(face, text, size);
    const Mask ring = dilate(fill, outline);
    auto image = blank(ring.width, ring.height);
    // The outline goes first and the fill covers its middle. The fill's offset relies on the ring
    // being larger by `outline` pixels at the left and top.
    paintMask(*image, ring, 0, 0, edge);
    paintMaskGradient(*image, fill, outline, outline, top, bottom);
    return image;
}

}  // namespace assetgen
