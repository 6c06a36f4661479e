#include "tools/assetgen/art/Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "tools/assetgen/common/Pack.h"
#include "tools/assetgen/common/SparrowAtlas.h"

namespace assetgen::art {

std::string frameName(const std::string& prefix, int index) {
    if (!prefix.empty() && prefix.back() == '0')
        return SparrowAtlas::frameName(prefix.substr(0, prefix.size() - 1), index);
    return SparrowAtlas::frameName(prefix, index);
}

Frames drawFrames(const FrameBox& box, const std::vector<AnimSpec>& anims, const Painter& paint) {
    const double unit = box.pixel ? 6 : 1;  // offsets are screen pixels; pixel sheets are enlarged 6 times
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& a : anims) {
        minX = std::min(minX, a.ox / unit);
        maxX = std::max(maxX, a.ox / unit);
        minY = std::min(minY, a.oy / unit);
        maxY = std::max(maxY, a.oy / unit);
    }
    const int width = int(std::ceil(box.reach * 2 + maxX - minX));
    const int height = int(std::ceil(box.top + box.below + maxY - minY));
    Frames out;
    for (const auto& a : anims) {
        const double ax = std::round(box.reach + (box.mirrored ? maxX - a.ox / unit : a.ox / unit - minX));
        const double ay = std::round(box.top + a.oy / unit - minY);
        for (int i = 0; i < a.frames; ++i) {
            const Step step{a.move, a.dir, i, a.frames};
            platform::Matrix place;
            place.translate(ax, ay);
            Bitmap image;
            if (box.pixel) {
                image = pixelArt(width, height, [&](Pen& pen) { paint(pen, step); }, tintFor(step), place);
            } else {
                image = blank(width, height);
                Pen pen(*image, place, tintFor(step));
                paint(pen, step);
            }
            out.emplace_back(frameName(a.prefix, i), std::move(image));
        }
    }
    return out;
}

Frames sequence(const std::string& prefix, int count, const std::function<Bitmap(int)>& paint) {
    Frames out;
    for (int i = 0; i < count; ++i) out.emplace_back(frameName(prefix, i), paint(i));
    return out;
}

void writeSparrow(Pack& pack, const std::string& rel, const Frames& frames) {
    SparrowAtlas atlas;
    for (const auto& [name, image] : frames) atlas.add(name, image);
    atlas.write(pack, rel);
}

namespace {

struct Placed {
    int x = 0, y = 0;             // in the sheet
    int left = 0, top = 0;        // trimmed away
    int width = 0, height = 0;    // kept
    int sourceW = 0, sourceH = 0;
};

struct Packed {
    Bitmap sheet;
    std::vector<Placed> places;
};

Placed bounds(const platform::BitmapData& image, bool trim) {
    const int w = image.width(), h = image.height();
    Placed p{0, 0, 0, 0, w, h, w, h};
    if (!trim) return p;
    int minX = w, minY = h, maxX = -1, maxY = -1;
    const uint32_t* px = image.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[size_t(y) * size_t(w) + size_t(x)] >> 24) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {0, 0, 0, 0, 1, 1, w, h};
    return {0, 0, minX, minY, maxX - minX + 1, maxY - minY + 1, w, h};
}

// Shelf packing, tallest first; frames with identical pixels share a region.
Packed pack(const Frames& frames, bool trim) {
    std::vector<Placed> places;
    std::vector<size_t> regionOf;
    std::vector<size_t> regions;  // frame index that owns each region
    std::map<std::vector<uint32_t>, size_t> seen;
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& image = *frames[i].second;
        Placed p = bounds(image, trim);
        std::vector<uint32_t> key{uint32_t(p.left), uint32_t(p.top), uint32_t(p.width), uint32_t(p.height)};
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) key.push_back(image.getPixel32(p.left + x, p.top + y));
        auto [it, fresh] = seen.emplace(std::move(key), regions.size());
        if (fresh) regions.push_back(i);
        regionOf.push_back(it->second);
        places.push_back(p);
    }
    std::vector<size_t> order(regions.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return places[regions[a]].height > places[regions[b]].height; });
    long long area = 0;
    int widest = 1;
    for (size_t r : regions) {
        area += (long long)(places[r].width + 2) * (places[r].height + 2);
        widest = std::max(widest, places[r].width + 2);
    }
    int sheetW = 64;
    while ((long long)sheetW * sheetW < area) sheetW *= 2;
    sheetW = std::max(sheetW, widest);
    int x = 0, y = 0, shelf = 0;
    std::vector<std::pair<int, int>> at(regions.size());
    for (size_t r : order) {
        const Placed& p = places[regions[r]];
        if (x + p.width + 2 > sheetW) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        at[r] = {x + 1, y + 1};
        x += p.width + 2;
        shelf = std::max(shelf, p.height + 2);
    }
    Packed out;
    out.sheet = blank(sheetW, std::max(1, y + shelf));
    uint32_t* dst = out.sheet->mutableData();
    for (size_t r = 0; r < regions.size(); ++r) {
        const Placed& p = places[regions[r]];
        const auto& image = *frames[regions[r]].second;
        for (int py = 0; py < p.height; ++py)
            for (int px = 0; px < p.width; ++px)
                dst[size_t(at[r].second + py) * size_t(sheetW) + size_t(at[r].first + px)] =
                    image.getPixel32(p.left + px, p.top + py);
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        places[i].x = at[regionOf[i]].first;
        places[i].y = at[regionOf[i]].second;
    }
    out.places = std::move(places);
    return out;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

void writeTexturePackerJson(Pack& out, const std::string& rel, const Frames& frames) {
    Packed packed = pack(frames, true);
    const std::string file = rel.substr(rel.find_last_of('/') + 1);
    std::ostringstream json;
    json << "{\"frames\": [\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Placed& p = packed.places[i];
        json << "  {\"filename\": " << jsonString(frames[i].first) << ", \"frame\": {\"x\": " << p.x << ", \"y\": " << p.y
             << ", \"w\": " << p.width << ", \"h\": " << p.height << "}, \"rotated\": false, \"trimmed\": "
             << (p.width != p.sourceW || p.height != p.sourceH ? "true" : "false")
             << ", \"spriteSourceSize\": {\"x\": " << p.left << ", \"y\": " << p.top << ", \"w\": " << p.width
             << ", \"h\": " << p.height << "}, \"sourceSize\": {\"w\": " << p.sourceW << ", \"h\": " << p.sourceH << "}}"
             << (i + 1 < frames.size() ? ",\n" : "\n");
    }
    json << "],\n\"meta\": {\"image\": " << jsonString(file + ".png") << ", \"format\": \"RGBA8888\", \"size\": {\"w\": "
         << packed.sheet->width() << ", \"h\": " << packed.sheet->height() << "}, \"scale\": \"1\"}\n}\n";
    out.png(rel + ".png", *packed.sheet);
    out.text(rel + ".json", json.str());
}

void writePackerText(Pack& out, const std::string& rel, const Frames& frames) {
    Packed packed = pack(frames, false);
    std::ostringstream text;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Placed& p = packed.places[i];
        text << frames[i].first << " = " << p.x << " " << p.y << " " << p.width << " " << p.height << "\n";
    }
    out.png(rel + ".png", *packed.sheet);
    out.text(rel + ".txt", text.str());
}

}  // namespace assetgen::art
