/*
 * Paints a finished text layout into a bitmap's pixels. drawTextLayout walks the lines and their
 * glyphs, rounds positions to whole pixels with px() and hands them to a Painter, which clips to
 * the bitmap and mixes colours through blendOver. Positions stay fractional until that last step,
 * so rounding errors do not add up along a line.
 */
#include "platform/text/TextRaster.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Source-over of colour `rgb` at alpha `a` (0..255) onto a straight-alpha pixel.
uint32_t blendOver(uint32_t dst, uint32_t rgb, uint32_t a) {
    if (a == 0) return dst;
    // Full coverage, or nothing under it: the general formula gives the colour itself.
    if (a == 255 || dst == 0) return (a << 24) | (rgb & 0xFFFFFF);
    uint32_t da = dst >> 24;
    uint32_t outA255 = a * 255 + da * (255 - a);  // alpha * 255
    if (outA255 == 0) return 0;
    auto channel = [&](int shift) {
        uint32_t s = (rgb >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        // Colours are weighted by their alphas, and half the divisor is added to round. White at
        // alpha 128 over black at alpha 128 gives outA255 = 32640 + 16256 = 48896, channel 170 and
        // alpha 192. The sums stay below 2^24, so 32 bits are enough.
        return (s * a * 255 + d * da * (255 - a) + outA255 / 2) / outA255;
    };
    uint32_t outA = (outA255 + 127) / 255;
    return (outA << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

class Painter {
public:
    Painter(BitmapData& target) : w_(target.width()), h_(target.height()), px_(target.mutableData()) {}

    void glyph(const GlyphImage& img, int penX, int baseline, uint32_t rgb) {
        int x0 = penX + img.left, y0 = baseline - img.top;
        // Skips the rows above the bitmap and stops at its bottom: y0 = -3 starts at row 3.
        // Columns are clipped the same way, which keeps the index inside the pixel array.
        for (int row = std::max(0, -y0); row < img.height && y0 + row < h_; ++row) {
            const uint8_t* cov = img.coverage.data() + static_cast<size_t>(row) * img.width;
            uint32_t* dst = px_ + static_cast<size_t>(y0 + row) * w_;
            for (int col = std::max(0, -x0); col < img.width && x0 + col < w_; ++col)
                dst[x0 + col] = blendOver(dst[x0 + col], rgb, cov[col]);
        }
    }

    void bar(int x0, int x1, int y0, int rows, uint32_t rgb) {
        for (int y = std::max(0, y0); y < std::min(h_, y0 + rows); ++y)
            for (int x = std::max(0, x0); x < std::min(w_, x1); ++x)
                px_[static_cast<size_t>(y) * w_ + x] = blendOver(px_[static_cast<size_t>(y) * w_ + x], rgb, 255);
    }

private:
    int w_, h_;
    uint32_t* px_;
};

// Nearest pixel; far-off or undefined positions land well outside any bitmap.
int px(double v) {
    constexpr double kFar = 1e9;
    // NaN is caught first because converting it to int is undefined. Halves round up: 2.5 gives 3
    // and -2.5 gives -2.
    return std::isnan(v) ? static_cast<int>(-kFar) : static_cast<int>(std::floor(std::clamp(v + 0.5, -kFar, kFar)));
}

}  // namespace

void drawTextLayout(const TextLayout& layout, BitmapData& target, double scrollH) {
    if (target.width() == 0 || target.height() == 0) return;
    Painter paint(target);
    for (const TextLine& line : layout.lines) {
        int baseline = px(line.y + line.ascent);
        for (const LaidGlyph& g : line.glyphs) {
            const RunStyle& s = layout.styles[g.style];
            double x = line.x + g.x - scrollH;
            // Drawn before blanks are skipped, so an underline runs on through spaces and tabs.
            if (s.underline)
                paint.bar(px(x), px(x + g.advance), baseline + px(s.metrics.underlinePosition),
                          static_cast<int>(s.metrics.underlineThickness), s.color);
            if (!s.face.face || g.cp == U' ' || g.cp == U'\t') continue;
            paint.glyph(s.face.face->image(g.cp, s.size, s.face.synthetic), px(x), baseline, s.color);
        }
    }
}

}  // namespace platform
