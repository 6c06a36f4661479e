/*
 * Draws one bitmap onto another through an affine matrix by working backwards: each destination
 * pixel in the clipped bounding box is mapped to a source position and sampled there. Moves by
 * whole pixels skip the mapping and index the source directly. The sample then passes through the
 * optional colour transform and is blended into the destination, with alpha forced to 0xFF on
 * opaque bitmaps.
 */
#include <algorithm>
#include <cmath>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PixelMath.h"

namespace platform {

namespace {

// Bilinear sample at source position (u, v) with edge texels repeated outward;
// interpolates premultiplied colour so transparent texels do not darken edges.
uint32_t sampleBilinear(const uint32_t* pixels, int width, int height, bool opaque, double u, double v) {
    // Texel centres lie at half coordinates. For u 1.25, fx is 0.75, so texel 0 weighs 0.25 and
    // texel 1 weighs 0.75.
    double fx = u - 0.5, fy = v - 0.5;
    double x0f = std::floor(fx), y0f = std::floor(fy);
    double tx = fx - x0f, ty = fy - y0f;
    int xs[2] = {std::clamp(int(x0f), 0, width - 1), std::clamp(int(x0f) + 1, 0, width - 1)};
    int ys[2] = {std::clamp(int(y0f), 0, height - 1), std::clamp(int(y0f) + 1, 0, height - 1)};
    double weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    double a = 0, r = 0, g = 0, b = 0;
    for (int k = 0; k < 4; ++k) {
        // k % 2 picks the column and k / 2 the row, in the same order as the weights.
        uint32_t p = pixels[size_t(ys[k / 2]) * size_t(width) + size_t(xs[k % 2])];
        double pa = opaque ? 255.0 : pixel::alpha(p);
        double w = weights[k] * pa;
        a += weights[k] * pa;
        r += w * pixel::red(p);
        g += w * pixel::green(p);
        b += w * pixel::blue(p);
    }
    // Guards the divisions by a below, which undo the alpha weighting. Half opaque red and half
    // clear texel gives a = 127.5 and r / a = 255: full red at alpha 128, not a darkened red.
    if (a <= 0) return 0;
    auto channel = [](double v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    return pixel::pack(channel(a), channel(r / a), channel(g / a), channel(b / a));
}

}  // namespace

void BitmapData::draw(const BitmapData& src, const Matrix* matrix, const ColorTransform* ct, BlendMode blend,
                      const Rectangle* clip, bool smoothing) {
    if (src.width_ == 0 || src.height_ == 0 || width_ == 0 || height_ == 0) return;
    Matrix m = matrix ? *matrix : Matrix{};
    Matrix inverse = m;
    // A matrix without an inverse gives no source position to sample, so nothing is drawn.
    if (!inverse.invert()) return;

    // Destination box of the transformed source, clipped.
    double xs[4], ys[4];
    // An affine map turns the source into a parallelogram, so its extremes are found at the four
    // corners.
    const double cx[4] = {0, double(src.width_), 0, double(src.width_)};
    const double cy[4] = {0, 0, double(src.height_), double(src.height_)};
    for (int i = 0; i < 4; ++i) {
        xs[i] = m.transformX(cx[i], cy[i]);
        ys[i] = m.transformY(cx[i], cy[i]);
    }
    // Widened outward to whole pixels; positions in the box that miss the source are skipped in
    // the loop.
    Rectangle box{std::floor(*std::min_element(xs, xs + 4)), std::floor(*std::min_element(ys, ys + 4)), 0, 0};
    box.width = std::ceil(*std::max_element(xs, xs + 4)) - box.x;
    box.height = std::ceil(*std::max_element(ys, ys + 4)) - box.y;
    if (clip) box = box.intersection(*clip);
    IntRect area = clipToBounds(box);
    if (area.w == 0) return;

    // Drawing a bitmap onto itself reads from a copy.
    std::vector<uint32_t> copy;
    // Fetched once through stored(), so released source pixels are read back before the loop.
    const uint32_t* from = src.stored().data();
    if (&src == this) {
        copy = stored();
        from = copy.data();
    }
    bool opaque = !src.transparent_;
    bool colour = ct && !ct->isIdentity();
    // A move by whole pixels reads the source directly; plain source-over keeps the
    // destination under a clear pixel and takes an opaque one as it is.
    bool wholeMove = !smoothing && m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) &&
                     m.ty == std::floor(m.ty) && std::abs(m.tx) < 1e9 && std::abs(m.ty) < 1e9;
    bool over = blend == BlendMode::NORMAL;
    long moveX = wholeMove ? long(m.tx) : 0, moveY = wholeMove ? long(m.ty) : 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            uint32_t s;
            if (wholeMove) {
                long u = x - moveX, v = y - moveY;
                if (u < 0 || v < 0 || u >= src.width_ || v >= src.height_) continue;
                s = from[size_t(v) * size_t(src.width_) + size_t(u)];
                if (opaque) s |= 0xFF000000u;
            } else {
                // Maps the pixel's centre: at scale 2, destination x 3 gives u = 3.5 / 2 = 1.75,
                // hence source column 1.
                double u = inverse.transformX(x + 0.5, y + 0.5), v = inverse.transformY(x + 0.5, y + 0.5);
                // Written as a negated test so that a NaN position is skipped too.
                if (!(u >= 0 && v >= 0 && u < src.width_ && v < src.height_)) continue;
                if (smoothing) {
                    s = sampleBilinear(from, src.width_, src.height_, opaque, u, v);
                } else {
                    s = from[size_t(v) * size_t(src.width_) + size_t(u)];
                    if (opaque) s |= 0xFF000000u;
                }
            }
            if (colour) s = pixel::transformColor(s, *ct);
            uint32_t& d = at(x, y);
            uint32_t sa = pixel::alpha(s);
            // Under NORMAL, blend() would return the same two results, so this only saves work. On
            // an opaque destination fixAlpha restores the alpha that ERASE and ALPHA alter, so
            // those modes leave it unchanged.
            if (over && (sa == 0 || sa == 255))
                d = fixAlpha(sa == 0 ? d : s);
            else
                d = fixAlpha(pixel::blend(s, d, blend));
        }
    }
    touch();
}

}  // namespace platform
