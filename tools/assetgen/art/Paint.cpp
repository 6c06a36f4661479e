/*
 * Supplies the drawing tools for the art code: empty bitmaps, colour shading, a pen for simple
 * shapes, pixel art, enlargement and repeatable random numbers. The pen's methods share one canvas
 * and its current line style, so those that set a style clear it again before returning. pixelArt
 * hands a pen to the caller's drawing function and then reduces the result to hard-edged pixels.
 */
#include "tools/assetgen/art/Paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art {

// Starts fully transparent, so whatever is not drawn on stays see-through.
Bitmap blank(int width, int height) { return platform::BitmapData::create(width, height, true, 0); }

// Works on each channel alone and returns no alpha bits.
uint32_t shade(uint32_t rgb, double f) {
    auto channel = [&](int shift) {
        double c = (rgb >> shift) & 0xFF;
        // Above 1, the excess is the share of the way to white: 100 at 1.5 gives 100 + 155 * 0.5 =
        // 177.5, rounded to 178. From 2 upwards the result is plain white.
        c = f < 1 ? c * f : c + (255 - c) * std::min(1.0, f - 1);
        return uint32_t(std::clamp(std::lround(c), 0L, 255L)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

Pen::Pen(platform::BitmapData& target, const platform::Matrix& transform, const platform::ColorTransform& tint,
         const platform::Rectangle* clip)
    : canvas_(target, transform, tint, platform::BlendMode::NORMAL, clip) {}

void Pen::ellipse(double cx, double cy, double rx, double ry, uint32_t fill, double outline, uint32_t line,
                  double alpha) {
    // Without an outline no style is set, and the shape is only filled.
    if (outline > 0) canvas_.lineStyle(outline, line);
    canvas_.beginFill(fill, alpha);
    canvas_.drawEllipse(cx - rx, cy - ry, rx * 2, ry * 2);
    canvas_.endFill();
    canvas_.lineStyle();
}

void Pen::poly(const std::vector<Pt>& points, uint32_t fill, double outline, uint32_t line, double alpha) {
    // Fewer than three points enclose no area, so nothing is drawn.
    if (points.size() < 3) return;
    if (outline > 0) canvas_.lineStyle(outline, line);
    canvas_.beginFill(fill, alpha);
    canvas_.moveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) canvas_.lineTo(points[i].x, points[i].y);
    // Goes back to the start so that the outline also covers the last edge.
    canvas_.lineTo(points[0].x, points[0].y);
    canvas_.endFill();
    canvas_.lineStyle();
}

// Sets no line style and so has no border, which relies on the other methods having cleared
// theirs.
void Pen::rect(double x, double y, double w, double h, uint32_t fill, double alpha) {
    canvas_.beginFill(fill, alpha);
    canvas_.drawRect(x, y, w, h);
    canvas_.endFill();
}

void Pen::roundRect(double x, double y, double w, double h, double corner, uint32_t fill, double outline,
                    uint32_t line) {
    if (outline > 0) canvas_.lineStyle(outline, line);
    canvas_.beginFill(fill);
    canvas_.drawRoundRect(x, y, w, h, corner);
    canvas_.endFill();
    canvas_.lineStyle();
}

void Pen::stroke(const std::vector<Pt>& points, double width, uint32_t color, double alpha) {
    if (points.empty()) return;
    canvas_.lineStyle(width, color, alpha);
    canvas_.moveTo(points[0].x, points[0].y);
    // A single point gets a tiny segment, so that the round caps have a line to sit on and leave a
    // dot.
    if (points.size() == 1) canvas_.lineTo(points[0].x + 0.01, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) canvas_.lineTo(points[i].x, points[i].y);
    canvas_.lineStyle();
    canvas_.moveTo(0, 0);
}

void Pen::limb(const std::vector<Pt>& points, double width, uint32_t color, double outline, uint32_t line) {
    // The rim goes first and is wider by `outline` on both sides: width 20 with outline 5 makes
    // 30. In the other order it would cover the limb.
    if (outline > 0) stroke(points, width + outline * 2, line);
    stroke(points, width, color);
}

void Pen::glow(double cx, double cy, double r, uint32_t color, double alpha) {
    platform::Matrix box;
    box.createGradientBox(r * 2, r * 2, 0, cx - r, cy - r);
    // Both stops have the same colour and only the alpha falls to 0, so the edge fades without a
    // dark ring.
    canvas_.beginGradientFill(platform::GradientType::RADIAL, {color, color}, {alpha, 0}, {0, 255}, &box);
    canvas_.drawCircle(cx, cy, r);
    canvas_.endFill();
}

void Pen::gradient(double x, double y, double w, double h, const std::vector<uint32_t>& colors) {
    std::vector<double> alphas(colors.size(), 1.0), ratios;
    // Spreads the colours evenly over 0..255: three give 0, 127.5 and 255. A single colour gets 0,
    // which avoids dividing by zero.
    for (size_t i = 0; i < colors.size(); ++i)
        ratios.push_back(colors.size() > 1 ? 255.0 * double(i) / double(colors.size() - 1) : 0);
    platform::Matrix box;
    // The quarter turn makes the colours run from top to bottom.
    box.createGradientBox(w, h, M_PI / 2, x, y);
    canvas_.beginGradientFill(platform::GradientType::LINEAR, colors, alphas, ratios, &box);
    canvas_.drawRect(x, y, w, h);
    canvas_.endFill();
}

Bitmap pixelArt(int width, int height, const std::function<void(Pen&)>& draw, const platform::ColorTransform& tint,
                const platform::Matrix& place) {
    constexpr int k = 4;
    auto big = blank(width * k, height * k);
    {
        // Scaling after `place` enlarges its shift as well, so a move of 10 low-resolution pixels
        // becomes 40 here.
        platform::Matrix m = place;
        m.scale(k, k);
        // A pen paints when it is destroyed, so the block has to close before `big` is read.
        Pen pen(*big, m, tint);
        draw(pen);
    }
    auto out = blank(width, height);
    uint32_t* dst = out->mutableData();
    const uint32_t* src = big->data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Takes one sample from each 4 x 4 block, at offset (2, 2), without averaging, so no
            // blended colours appear.
            uint32_t p = src[size_t(y * k + k / 2) * size_t(width * k) + size_t(x * k + k / 2)];
            // Alpha of 128 or more becomes opaque and the rest fully clear.
            dst[size_t(y) * size_t(width) + size_t(x)] = (p >> 24) >= 128 ? (p | 0xFF000000u) : 0;
        }
    return out;
}

// Integer division maps each run of `factor` target pixels to one source pixel: at factor 3,
// columns 0..2 all read column 0.
Bitmap upscale(const platform::BitmapData& source, int factor) {
    const int w = source.width(), h = source.height();
    auto out = blank(w * factor, h * factor);
    uint32_t* dst = out->mutableData();
    const uint32_t* src = source.data();
    for (int y = 0; y < h * factor; ++y)
        for (int x = 0; x < w * factor; ++x)
            dst[size_t(y) * size_t(w * factor) + size_t(x)] = src[size_t(y / factor) * size_t(w) + size_t(x / factor)];
    return out;
}

// An xorshift step: the same seed gives the same sequence. A zero state would stay zero for good,
// which is why the constructor turns seed 0 into 1.
double Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Divides the low 24 bits by 2^24, so 0 is possible but 1 is never reached.
    return double(state_ & 0xFFFFFF) / double(0x1000000);
}

}  // namespace assetgen::art
