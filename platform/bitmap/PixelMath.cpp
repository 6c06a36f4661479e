/*
 * Does the channel arithmetic behind the bitmap operations: rounding coordinates, transforming
 * colours, converting to and from premultiplied form, and blending. Blending works on unit doubles
 * and divides by the resulting alpha, so its results are straight colours again.
 */
#include "platform/bitmap/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace platform::pixel {

namespace {

// Truncates, so 50.5 becomes 50; the negated test also sends NaN to 0.
uint32_t clampChannel(double v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return uint32_t(v);
}

// Rounds to nearest: 0.5 * 255 = 127.5 becomes 128.
uint32_t roundUnit(double v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return uint32_t(std::lround(v * 255));
}

// Separable blend function on unit colour values (destination, source).
double blendChannel(BlendMode mode, double d, double s) {
    switch (mode) {
        case BlendMode::MULTIPLY:
            return s * d;
        case BlendMode::SCREEN:
            return s + d - s * d;
        case BlendMode::SUBTRACT:
            return std::max(0.0, d - s);
        default:
            return s;
    }
}

}  // namespace

int toPixel(double v) {
    // NaN would pass through the clamp, and converting it to int is undefined.
    if (std::isnan(v)) return 0;
    // Halves go upward for negative values too: -2.5 becomes -2, where lround would give -3.
    double r = std::floor(v + 0.5);
    return int(std::clamp(r, -1e9, 1e9));
}

uint32_t transformColor(uint32_t argb, const ColorTransform& ct) {
    return pack(clampChannel(alpha(argb) * ct.alphaMultiplier + ct.alphaOffset),
                clampChannel(red(argb) * ct.redMultiplier + ct.redOffset),
                clampChannel(green(argb) * ct.greenMultiplier + ct.greenOffset),
                clampChannel(blue(argb) * ct.blueMultiplier + ct.blueOffset));
}

void premultiplyToRgba(const uint32_t* argb, size_t count, uint8_t* rgba) {
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = argb[i];
        const uint32_t a = p >> 24;
        // Adding 127 rounds to nearest: c 100 at a 150 gives 15127 / 255 = 59, where plain
        // division would give 58.
        auto scale = [a](uint32_t c) { return uint8_t((c * a + 127) / 255); };
        // Read whole before written: the two may be the same memory.
        const uint8_t bytes[4] = {scale(red(p)), scale(green(p)), scale(blue(p)), uint8_t(a)};
        std::copy(bytes, bytes + 4, rgba + i * 4);
    }
}

uint32_t unpremultiply(uint32_t p) {
    uint32_t a = alpha(p);
    if (a == 0) return 0;
    // Adding a / 2 rounds to nearest: 59 at alpha 150 gives 15120 / 150 = 100. The cap covers
    // input whose colour exceeds its alpha.
    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return pack(a, channel(red(p)), channel(green(p)), channel(blue(p)));
}

uint32_t sourceOver(uint32_t src, uint32_t dst) { return blend(src, dst, BlendMode::NORMAL); }

uint32_t blend(uint32_t src, uint32_t dst, BlendMode mode) {
    double sa = alpha(src) / 255.0, da = alpha(dst) / 255.0;
    // ERASE and ALPHA use only the source's alpha; the destination keeps its colour.
    if (mode == BlendMode::ERASE) return pack(roundUnit(da * (1 - sa)), red(dst), green(dst), blue(dst));
    if (mode == BlendMode::ALPHA) return pack(roundUnit(da * sa), red(dst), green(dst), blue(dst));
    const int shifts[3] = {16, 8, 0};
    uint32_t out[3];
    if (mode == BlendMode::ADD) {
        double ra = std::min(1.0, sa + da);
        if (ra <= 0) return 0;
        for (int i = 0; i < 3; ++i) {
            double s = ((src >> shifts[i]) & 0xFF) / 255.0, d = ((dst >> shifts[i]) & 0xFF) / 255.0;
            // The sum is capped while still premultiplied, then divided by ra: opaque reds 200 and
            // 100 exceed 1 and give 255.
            out[i] = roundUnit(std::min(1.0, sa * s + da * d) / ra);
        }
        return pack(roundUnit(ra), out[0], out[1], out[2]);
    }
    bool separable = mode == BlendMode::MULTIPLY || mode == BlendMode::SCREEN || mode == BlendMode::SUBTRACT;
    if (!separable) {
        // Exact shortcuts that avoid the arithmetic; the separable modes cannot take the first, as
        // an opaque source still mixes with what lies below.
        if (alpha(src) == 255) return src;
        if (alpha(src) == 0) return dst;
    }
    double ra = sa + da * (1 - sa);
    if (ra <= 0) return 0;
    for (int i = 0; i < 3; ++i) {
        double s = ((src >> shifts[i]) & 0xFF) / 255.0, d = ((dst >> shifts[i]) & 0xFF) / 255.0;
        // Over a clear destination da is 0 and the source colour stays unmixed. MULTIPLY of 128 on
        // 128, both opaque, gives about 0.252, stored as 64.
        double mixed = separable ? (1 - da) * s + da * blendChannel(mode, d, s) : s;
        out[i] = roundUnit((sa * mixed + (1 - sa) * da * d) / ra);
    }
    return pack(roundUnit(ra), out[0], out[1], out[2]);
}

}  // namespace platform::pixel
