/*
 * Builds and blends images of straight-alpha 32-bit ARGB pixels. stamp() and the mask painters
 * clip to the target, skip what is clear and pass each remaining pixel to over(), which does the
 * blending for all of them. Masks hold coverage only and take their colour when painted. dilate()
 * returns a mask larger by the radius on every side, so its result must be painted that many
 * pixels further up and left to stay centred on the original.
 */
#include "tools/assetgen/common/Raster.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Image blank(int width, int height, uint32_t fill) {
    return platform::BitmapData::create(width, height, true, fill);
}

uint32_t argb(uint32_t rgb, double alpha) {
    // Rounds to the nearest step, so 0.5 gives 127.5 and then 128; opacity outside 0..1 is clamped
    // and cannot spill past the top byte.
    const auto a = uint32_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return (a << 24) | (rgb & 0xFFFFFF);
}

uint32_t mixColor(uint32_t a, uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        // The result lies between the two channel values, so it fits its byte.
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

uint32_t over(uint32_t dst, uint32_t src) {
    const uint32_t sa = src >> 24, da = dst >> 24;
    // After these two returns sa is at least 1, so total cannot be zero in the division below.
    if (sa == 255 || da == 0) return src;
    if (sa == 0) return dst;
    const uint32_t dw = da * (255 - sa);   // destination weight, scaled by 255
    const uint32_t total = sa * 255 + dw;  // output alpha, scaled by 255
    // Two half-clear pixels, both of alpha 128, give dw 16256 and total 48896, hence an output
    // alpha of 192.
    uint32_t out = ((total + 127) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t cs = (src >> shift) & 0xFF, cd = (dst >> shift) & 0xFF;
        out |= ((cs * sa * 255 + cd * dw + total / 2) / total) << shift;
    }
    return out;
}

namespace {

// Maximum over the window [i - half, i + half] of a row, for every i (van Herk / Gil-Werman).
std::vector<uint8_t> slidingMax(const std::vector<uint8_t>& row, int half) {
    // Each window of k cells touches at most two blocks of k: suffix covers it up to its first
    // block's end, prefix from the next block's start, so the cost per cell does not grow with
    // half. With half 1, the window over padded cells 2..4 is suffix[2] and prefix[4].
    const int n = int(row.size()), k = 2 * half + 1, padded = n + 2 * half;
    const int blocks = (padded + k - 1) / k;
    std::vector<uint8_t> src(size_t(blocks) * k, 0), prefix(src.size()), suffix(src.size());
    // The zeros on both sides let windows at the row's ends run past it.
    std::copy(row.begin(), row.end(), src.begin() + half);
    for (int b = 0; b < blocks; ++b) {
        const int lo = b * k, hi = lo + k - 1;
        prefix[size_t(lo)] = src[size_t(lo)];
        for (int i = lo + 1; i <= hi; ++i) prefix[size_t(i)] = std::max(prefix[size_t(i - 1)], src[size_t(i)]);
        suffix[size_t(hi)] = src[size_t(hi)];
        for (int i = hi - 1; i >= lo; --i) suffix[size_t(i)] = std::max(suffix[size_t(i + 1)], src[size_t(i)]);
    }
    std::vector<uint8_t> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out[size_t(i)] = std::max(suffix[size_t(i)], prefix[size_t(i + k - 1)]);
    return out;
}

}  // namespace

Mask dilate(const Mask& mask, int radius) {
    Mask out{mask.width + 2 * radius, mask.height + 2 * radius, {}};
    out.cover.assign(size_t(out.width) * out.height, 0);
    // A round pen is a stack of horizontal runs: one sliding maximum per run width,
    // then each output row takes the maximum of the rows the pen covers.
    std::vector<int> halfWidth(size_t(2 * radius + 1));
    // Adding radius under the root rounds the pen out: for radius 3 the half widths are 1, 2, 3,
    // 3, 3, 2, 1. They never exceed radius, which keeps them valid as indexes into byWidth.
    for (int dy = -radius; dy <= radius; ++dy)
        halfWidth[size_t(dy + radius)] = int(std::floor(std::sqrt(double(radius * radius + radius - dy * dy))));
    std::vector<std::vector<std::vector<uint8_t>>> byWidth(size_t(radius + 1));  // [half][source row]
    for (int half : halfWidth) {
        auto& rows = byWidth[size_t(half)];
        // Pen rows dy and -dy share a width, so its maxima are computed once.
        if (!rows.empty()) continue;
        for (int y = 0; y < mask.height; ++y) {
            std::vector<uint8_t> row(size_t(out.width), 0);
            std::copy_n(mask.cover.begin() + size_t(y) * mask.width, mask.width, row.begin() + radius);
            rows.push_back(slidingMax(row, half));
        }
    }
    for (int y = 0; y < out.height; ++y) {
        uint8_t* dst = &out.cover[size_t(y) * out.width];
        for (int dy = -radius; dy <= radius; ++dy) {
            const int sy = y - radius + dy;
            if (sy < 0 || sy >= mask.height) continue;
            const auto& src = byWidth[size_t(halfWidth[size_t(dy + radius)])][size_t(sy)];
            for (int x = 0; x < out.width; ++x) dst[x] = std::max(dst[x], src[size_t(x)]);
        }
    }
    return out;
}

void paintMask(platform::BitmapData& target, const Mask& mask, int x, int y, uint32_t rgb, double alpha) {
    paintMaskGradient(target, mask, x, y, rgb, rgb, alpha);
}

void paintMaskGradient(platform::BitmapData& target, const Mask& mask, int x, int y, uint32_t top, uint32_t bottom,
                       double alpha) {
    uint32_t* px = target.mutableData();
    // In 256ths, so that full opacity keeps coverage 255 at 255 after the shift.
    const int scale = int(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));
    for (int my = 0; my < mask.height; ++my) {
        const int ty = y + my;
        if (ty < 0 || ty >= target.height()) continue;
        // A one-row mask takes top, which also avoids dividing by zero.
        const uint32_t rgb = mixColor(top, bottom, mask.height > 1 ? double(my) / (mask.height - 1) : 0) & 0xFFFFFF;
        const uint8_t* row = &mask.cover[size_t(my) * mask.width];
        for (int mx = 0; mx < mask.width; ++mx) {
            const int tx = x + mx;
            const uint32_t c = (uint32_t(row[mx]) * uint32_t(scale)) >> 8;
            if (!c || tx < 0 || tx >= target.width()) continue;
            uint32_t& d = px[size_t(ty) * target.width() + tx];
            d = over(d, (c << 24) | rgb);
        }
    }
}

void stamp(platform::BitmapData& dst, const platform::BitmapData& src, int x, int y) {
    uint32_t* out = dst.mutableData();
    const uint32_t* in = src.data();
    for (int sy = 0; sy < src.height(); ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= dst.height()) continue;
        for (int sx = 0; sx < src.width(); ++sx) {
            const int tx = x + sx;
            const uint32_t s = in[size_t(sy) * src.width() + sx];
            if (!(s >> 24) || tx < 0 || tx >= dst.width()) continue;
            uint32_t& d = out[size_t(ty) * dst.width() + tx];
            d = over(d, s);
        }
    }
}

std::array<int, 4> inkBounds(const platform::BitmapData& image) {
    std::array<int, 4> box{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.getPixel32(x, y) >> 24)
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
    return box;
}

}  // namespace assetgen
