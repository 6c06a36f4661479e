/*
 * Packs named frames into one sheet and writes it as a PNG with a description in one of three text
 * formats. The packing step finds the part of each frame to keep, merges identical frames into
 * shared regions, lays the regions out in rows and copies their pixels. It returns one place per
 * frame in the caller's order, so the writers walk frames and places by the same index. They
 * differ in whether they trim and in how they express what was trimmed.
 */
#include "tools/assetgen/common/AtlasSheet.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/runtime/Json.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen {

namespace {

// Finds the smallest box around all pixels with nonzero alpha. In a 10x8 frame with ink in columns
// 3 to 6 and rows 2 to 5, it gives left 3, top 2, width 4 and height 4. The sheet position stays 0
// until packing is done.
SheetPlace bounds(const platform::BitmapData& image, bool trim) {
    const int w = image.width(), h = image.height();
    SheetPlace p{0, 0, 0, 0, w, h, w, h};
    if (!trim) return p;
    // The limits start inverted, so the first visible pixel sets all four, and maxX stays -1 when
    // there is none.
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
    if (maxX < 0) return {0, 0, 0, 0, 1, 1, w, h};  // fully transparent: keep one pixel
    return {0, 0, minX, minY, maxX - minX + 1, maxY - minY + 1, w, h};
}

// Works character by character, so the ampersands it adds are not escaped again. Apostrophes can
// stay because the attributes here are in double quotes.
std::string escapeXml(const std::string& s) {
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

std::string jsonString(const std::string& s) { return platform::writeJson(platform::Dynamic(s)); }

// Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
// returned.
std::string fileName(const std::string& rel) { return rel.substr(rel.find_last_of('/') + 1); }

}  // namespace

PackedSheet packSheet(const AtlasFrames& frames, bool trim) {
    std::vector<SheetPlace> places;
    // Region number of each frame. Frames A, B, A give regionOf 0, 1, 0 and regions 0, 1.
    std::vector<size_t> regionOf;
    std::vector<size_t> regions;  // frame index that owns each region
    std::map<std::vector<uint32_t>, size_t> seen;
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& image = *frames[i].second;
        SheetPlace p = bounds(image, trim);
        // The box leads the key so that a 2x8 and a 4x4 area with the same pixel sequence stay
        // apart. Equal art with different trimmed offsets also gets separate regions.
        std::vector<uint32_t> key{uint32_t(p.left), uint32_t(p.top), uint32_t(p.width), uint32_t(p.height)};
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) key.push_back(image.getPixel32(p.left + x, p.top + y));
        // regions.size() is the number the next new region will have. For a duplicate, emplace
        // keeps the earlier entry, and its number is used.
        auto [it, fresh] = seen.emplace(std::move(key), regions.size());
        if (fresh) regions.push_back(i);
        regionOf.push_back(it->second);
        places.push_back(p);
    }

    std::vector<size_t> order(regions.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Tall regions first keeps the rows evenly filled. The stable sort leaves equal heights in
    // frame order, so the same input gives the same sheet.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return places[regions[a]].height > places[regions[b]].height; });
    long long area = 0;
    int widest = 1;
    for (size_t r : regions) {
        area += (long long)(places[r].width + 2) * (places[r].height + 2);
        widest = std::max(widest, places[r].width + 2);
    }
    // Doubles until a square of this side could hold the total area: 5000 pixels need 128, since
    // 64 * 64 is 4096. A wider single region then sets the width itself, which need not be a power
    // of two.
    int sheetW = 64;
    while ((long long)sheetW * sheetW < area) sheetW *= 2;
    sheetW = std::max(sheetW, widest);
    int x = 0, y = 0, shelf = 0;
    std::vector<std::pair<int, int>> at(regions.size());
    for (size_t r : order) {
        const SheetPlace& p = places[regions[r]];
        // Starts a new row below the tallest region of the current one. With a width of 64 and x
        // at 40, a region 30 wide needs 72 and wraps. An empty row fits any region because sheetW
        // is at least the widest.
        if (x + p.width + 2 > sheetW) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // Each region takes a cell two pixels larger than itself and sits one pixel in, so
        // neighbours are two pixels apart.
        at[r] = {x + 1, y + 1};
        x += p.width + 2;
        shelf = std::max(shelf, p.height + 2);
    }

    PackedSheet out;
    // The height is at least 1 even with no frames, and the zero fill leaves the gaps transparent.
    out.sheet = platform::BitmapData::create(sheetW, std::max(1, y + shelf), true, 0);
    uint32_t* dst = out.sheet->mutableData();
    for (size_t r = 0; r < regions.size(); ++r) {
        const SheetPlace& p = places[regions[r]];
        const auto& image = *frames[regions[r]].second;
        for (int py = 0; py < p.height; ++py)
            for (int px = 0; px < p.width; ++px)
                dst[size_t(at[r].second + py) * size_t(sheetW) + size_t(at[r].first + px)] =
                    image.getPixel32(p.left + px, p.top + py);
    }
    // Sheet positions are filled in only now, through the region, so duplicates get the position
    // of the frame that owns it.
    for (size_t i = 0; i < frames.size(); ++i) {
        places[i].x = at[regionOf[i]].first;
        places[i].y = at[regionOf[i]].second;
    }
    out.places = std::move(places);
    return out;
}

void writeSparrow(Pack& pack, const std::string& rel, const AtlasFrames& frames) {
    const PackedSheet packed = packSheet(frames, true);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" << escapeXml(fileName(rel))
        << ".png\">\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const SheetPlace& p = packed.places[i];
        xml << "  <SubTexture name=\"" << escapeXml(frames[i].first) << "\" x=\"" << p.x << "\" y=\"" << p.y
            << "\" width=\"" << p.width << "\" height=\"" << p.height << "\"";
        // The offsets are negated because they place the full frame relative to the kept part: 3
        // columns cut on the left become frameX -3.
        if (p.trimmed())
            xml << " frameX=\"" << -p.left << "\" frameY=\"" << -p.top << "\" frameWidth=\"" << p.sourceW
                << "\" frameHeight=\"" << p.sourceH << "\"";
        xml << "/>\n";
    }
    xml << "</TextureAtlas>\n";
    pack.png(rel + ".png", *packed.sheet);
    pack.text(rel + ".xml", xml.str());
}

void writeTexturePackerJson(Pack& pack, const std::string& rel, const AtlasFrames& frames) {
    const PackedSheet packed = packSheet(frames, true);
    std::ostringstream json;
    json << "{\"frames\": [\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const SheetPlace& p = packed.places[i];
        // Frames form an array here, so their order is kept. jsonString supplies the quotes around
        // the name.
        json << "  {\"filename\": " << jsonString(frames[i].first) << ", \"frame\": {\"x\": " << p.x << ", \"y\": " << p.y
             << ", \"w\": " << p.width << ", \"h\": " << p.height << "}, \"rotated\": false, \"trimmed\": "
             << (p.trimmed() ? "true" : "false") << ", \"spriteSourceSize\": {\"x\": " << p.left << ", \"y\": " << p.top
             << ", \"w\": " << p.width << ", \"h\": " << p.height << "}, \"sourceSize\": {\"w\": " << p.sourceW
             << ", \"h\": " << p.sourceH << "}}" << (i + 1 < frames.size() ? ",\n" : "\n");
    }
    json << "],\n\"meta\": {\"image\": " << jsonString(fileName(rel) + ".png")
         << ", \"format\": \"RGBA8888\", \"size\": {\"w\": " << packed.sheet->width()
         << ", \"h\": " << packed.sheet->height() << "}, \"scale\": \"1\"}\n}\n";
    pack.png(rel + ".png", *packed.sheet);
    pack.text(rel + ".json", json.str());
}

void writePackerText(Pack& pack, const std::string& rel, const AtlasFrames& frames) {
    // Each text line has room only for a position and a size, so a trimmed offset could not be
    // recorded and frames are kept whole.
    const PackedSheet packed = packSheet(frames, false);
    std::ostringstream text;
    for (size_t i = 0; i < frames.size(); ++i) {
        const SheetPlace& p = packed.places[i];
        text << frames[i].first << " = " << p.x << " " << p.y << " " << p.width << " " << p.height << "\n";
    }
    pack.png(rel + ".png", *packed.sheet);
    pack.text(rel + ".txt", text.str());
}

}  // namespace assetgen
