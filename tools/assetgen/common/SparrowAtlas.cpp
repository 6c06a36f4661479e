#include "tools/assetgen/common/SparrowAtlas.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "tools/assetgen/common/Pack.h"

namespace assetgen {

namespace {

struct Trim {
    int left = 0, top = 0, width = 0, height = 0;
};

Trim opaqueBounds(const platform::BitmapData& image) {
    const int w = image.width(), h = image.height();
    const uint32_t* px = image.data();
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[y * w + x] >> 24) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {0, 0, 1, 1};  // fully transparent: keep one pixel
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

std::vector<uint32_t> cut(const platform::BitmapData& image, const Trim& t) {
    std::vector<uint32_t> out(size_t(t.width) * t.height);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) out[size_t(y) * t.width + x] = image.getPixel32(t.left + x, t.top + y);
    return out;
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string SparrowAtlas::frameName(const std::string& prefix, int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", index);
    return prefix + digits;
}

void SparrowAtlas::add(std::string name, std::shared_ptr<platform::BitmapData> frame) {
    frames_.push_back({std::move(name), std::move(frame)});
}

void SparrowAtlas::write(Pack& pack, const std::string& rel) const {
    struct Region {
        Trim trim;
        std::vector<uint32_t> pixels;
        int x = 0, y = 0;
    };
    std::vector<Region> regions;
    std::map<std::vector<uint32_t>, size_t> byPixels;
    std::vector<size_t> regionOf;
    std::vector<Trim> trims;
    for (const auto& f : frames_) {
        Trim t = opaqueBounds(*f.image);
        auto pixels = cut(*f.image, t);
        // Identical pixels share a region only when placed at the same offset.
        auto key = pixels;
        key.push_back(uint32_t(t.left));
        key.push_back(uint32_t(t.top));
        auto [it, fresh] = byPixels.emplace(std::move(key), regions.size());
        if (fresh) regions.push_back({t, std::move(pixels)});
        regionOf.push_back(it->second);
        trims.push_back(t);
    }

    // Shelf packing, tallest first, into a sheet about as wide as it is tall.
    std::vector<size_t> order(regions.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return regions[a].trim.height > regions[b].trim.height; });
    long long area = 0;
    int widest = 1;
    for (const auto& r : regions) {
        area += (long long)(r.trim.width + 2) * (r.trim.height + 2);
        widest = std::max(widest, r.trim.width + 2);
    }
    int sheetWidth = 64;
    while ((long long)sheetWidth * sheetWidth < area) sheetWidth *= 2;
    sheetWidth = std::max(sheetWidth, widest);
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        Region& r = regions[i];
        if (x + r.trim.width + 2 > sheetWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        r.x = x + 1;
        r.y = y + 1;
        x += r.trim.width + 2;
        shelf = std::max(shelf, r.trim.height + 2);
    }
    const int sheetHeight = std::max(1, y + shelf);

    auto sheet = platform::BitmapData::create(sheetWidth, sheetHeight, true, 0);
    uint32_t* out = sheet->mutableData();
    for (const auto& r : regions)
        for (int py = 0; py < r.trim.height; ++py)
            for (int px = 0; px < r.trim.width; ++px)
                out[size_t(r.y + py) * sheetWidth + r.x + px] = r.pixels[size_t(py) * r.trim.width + px];

    const std::string file = rel.substr(rel.find_last_of('/') + 1);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << escape(file) << ".png\">\n";
    for (size_t i = 0; i < frames_.size(); ++i) {
        const Region& r = regions[regionOf[i]];
        const Trim& t = trims[i];
        const auto& img = *frames_[i].image;
        xml << "  <SubTexture name=\"" << escape(frames_[i].name) << "\" x=\"" << r.x << "\" y=\"" << r.y
            << "\" width=\"" << t.width << "\" height=\"" << t.height << "\"";
        if (t.width != img.width() || t.height != img.height())
            xml << " frameX=\"" << -t.left << "\" frameY=\"" << -t.top << "\" frameWidth=\"" << img.width()
                << "\" frameHeight=\"" << img.height() << "\"";
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";
    pack.png(rel + ".png", *sheet);
    pack.text(rel + ".xml", xml.str());
}

}  // namespace assetgen
