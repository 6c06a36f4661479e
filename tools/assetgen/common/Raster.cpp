#include "tools/assetgen/common/Raster.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Image blank(int width, int height, uint32_t fill) { return platform::BitmapData::create(width, height, true, fill); }

uint32_t argb(uint32_t rgb, double alpha) {
    const auto a = uint32_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return (a << 24) | (rgb & 0xFFFFFF);
}

uint32_t mixColor(uint32_t a, uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

uint32_t over(uint32_t dst, uint32_t src) {
    const double sa = (src >> 24) / 255.0, da = (dst >> 24) / 255.0;
    const double oa = sa + da * (1 - sa);
    if (oa <= 0) return 0;
    uint32_t out = uint32_t(std::lround(oa * 255)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const double cs = (src >> shift) & 0xFF, cd = (dst >> shift) & 0xFF;
        out |= uint32_t(std::lround((cs * sa + cd * da * (1 - sa)) / oa)) << shift;
    }
    return out;
}

Mask dilate(const Mask& mask, int radius) {
    Mask out{mask.width + 2 * radius, mask.height + 2 * radius, {}};
    out.cover.assign(size_t(out.width) * out.height, 0);
    std::vector<std::pair<int, int>> pen;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius + radius) pen.emplace_back(dx, dy);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const uint8_t c = mask.at(x, y);
            if (!c) continue;
            for (auto [dx, dy] : pen) {
                uint8_t& o = out.cover[size_t(y + radius + dy) * out.width + x + radius + dx];
                o = std::max(o, c);
            }
        }
    return out;
}

void paintMask(platform::BitmapData& target, const Mask& mask, int x, int y, uint32_t rgb, double alpha) {
    paintMaskGradient(target, mask, x, y, rgb, rgb, alpha);
}

void paintMaskGradient(platform::BitmapData& target, const Mask& mask, int x, int y, uint32_t top, uint32_t bottom,
                       double alpha) {
    for (int my = 0; my < mask.height; ++my) {
        const uint32_t rgb = mixColor(top, bottom, mask.height > 1 ? double(my) / (mask.height - 1) : 0) & 0xFFFFFF;
        for (int mx = 0; mx < mask.width; ++mx) {
            const auto c = uint32_t(std::lround(mask.cover[size_t(my) * mask.width + mx] * alpha));
            if (!c) continue;
            const int tx = x + mx, ty = y + my;
            if (tx < 0 || ty < 0 || tx >= target.width() || ty >= target.height()) continue;
            target.setPixel32(tx, ty, over(target.getPixel32(tx, ty), (c << 24) | rgb));
        }
    }
}

void stamp(platform::BitmapData& dst, const platform::BitmapData& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            const uint32_t s = src.getPixel32(sx, sy);
            if (!(s >> 24)) continue;
            const int tx = x + sx, ty = y + sy;
            if (tx < 0 || ty < 0 || tx >= dst.width() || ty >= dst.height()) continue;
            dst.setPixel32(tx, ty, over(dst.getPixel32(tx, ty), s));
        }
}

Image scaleNearest(const platform::BitmapData& src, int factor) {
    auto out = blank(src.width() * factor, src.height() * factor);
    for (int y = 0; y < out->height(); ++y)
        for (int x = 0; x < out->width(); ++x) out->setPixel32(x, y, src.getPixel32(x / factor, y / factor));
    return out;
}

}  // namespace assetgen
