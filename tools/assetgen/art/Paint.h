#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/VectorCanvas.h"

namespace assetgen::art {

using Bitmap = std::shared_ptr<platform::BitmapData>;

struct Pt {
    double x = 0, y = 0;
};

Bitmap blank(int width, int height);
// f < 1 darkens towards black, f > 1 lightens towards white.
uint32_t shade(uint32_t rgb, double f);

// Shape helpers over a VectorCanvas: every call is one filled and/or outlined shape.
class Pen {
public:
    // `clip` limits the drawing to that part of the target (target pixels).
    explicit Pen(platform::BitmapData& target, const platform::Matrix& transform = {},
                 const platform::ColorTransform& tint = {}, const platform::Rectangle* clip = nullptr);

    void ellipse(double cx, double cy, double rx, double ry, uint32_t fill, double outline = 0, uint32_t line = 0,
                 double alpha = 1);
    void poly(const std::vector<Pt>& points, uint32_t fill, double outline = 0, uint32_t line = 0, double alpha = 1);
    void rect(double x, double y, double w, double h, uint32_t fill, double alpha = 1);
    void roundRect(double x, double y, double w, double h, double corner, uint32_t fill, double outline = 0,
                   uint32_t line = 0);
    // Open polyline of the given width, round caps.
    void stroke(const std::vector<Pt>& points, double width, uint32_t color, double alpha = 1);
    // A limb: a thick stroke with a darker rim.
    void limb(const std::vector<Pt>& points, double width, uint32_t color, double outline, uint32_t line);
    // A soft round glow fading out from the centre.
    void glow(double cx, double cy, double r, uint32_t color, double alpha);
    // Vertical gradient over a rectangle.
    void gradient(double x, double y, double w, double h, const std::vector<uint32_t>& colors);

private:
    platform::VectorCanvas canvas_;
};

// Pixel art: draws at four times the size and samples pixel centres, with hard alpha.
// `place` positions the drawing in low-resolution pixels.
Bitmap pixelArt(int width, int height, const std::function<void(Pen&)>& draw,
                const platform::ColorTransform& tint = {}, const platform::Matrix& place = {});
// Nearest-neighbour enlargement.
Bitmap upscale(const platform::BitmapData& source, int factor);

// Small deterministic generator for scattered details.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 1) {}
    double next();  // 0..1
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t state_;
};

}  // namespace assetgen::art
