/*
 * Collects named frames and lays them out on one sheet in the order they were added, with a JSON
 * object keyed by frame name beside it. Writing first measures all frames to choose a sheet width,
 * then assigns positions, and only then creates the sheet, because its height depends on the
 * finished rows. Frames are neither sorted, trimmed nor merged.
 */
#include "tools/assetgen/common/JsonAtlas.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "tools/assetgen/common/Pack.h"
#include "tools/assetgen/common/Raster.h"

namespace assetgen {

// Pads to at least four digits: 7 becomes 0007, while 12345 keeps all five.
std::string JsonAtlas::frameName(const std::string& prefix, int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", index);
    return prefix + digits;
}

void JsonAtlas::add(std::string name, std::shared_ptr<platform::BitmapData> frame) {
    frames_.push_back({std::move(name), std::move(frame)});
}

void JsonAtlas::write(Pack& pack, const std::string& rel) const {
    long long area = 0;
    int widest = 1;
    for (const auto& f : frames_) {
        area += (long long)(f.image->width() + 2) * (f.image->height() + 2);
        widest = std::max(widest, f.image->width() + 2);
    }
    // The smallest doubling of 64 whose square covers the area, widened if one frame needs more.
    // The padding of 2 counts here as well, so the widest frame always fits an empty row.
    int sheetWidth = 64;
    while ((long long)sheetWidth * sheetWidth < area) sheetWidth *= 2;
    sheetWidth = std::max(sheetWidth, widest);
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = 0, y = 0, shelf = 0;
    for (const auto& f : frames_) {
        if (x + f.image->width() + 2 > sheetWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // One pixel of the cell stays free on each side of the frame. Places are pushed in frame
        // order and read by the same index below.
        places.push_back({x + 1, y + 1});
        x += f.image->width() + 2;
        shelf = std::max(shelf, f.image->height() + 2);
    }
    // With no frames the sheet still gets a height of 1.
    auto sheet = blank(sheetWidth, std::max(1, y + shelf));
    std::ostringstream json;
    json << "{\"frames\": {\n";
    for (size_t i = 0; i < frames_.size(); ++i) {
        const auto& img = *frames_[i].image;
        sheet->copyPixels(img, img.rect(), {double(places[i].x), double(places[i].y)});
        json << "  \"" << frames_[i].name << "\": {\"frame\": {\"x\": " << places[i].x << ", \"y\": " << places[i].y
             << ", \"w\": " << img.width() << ", \"h\": " << img.height()
             << "}, \"rotated\": false, \"trimmed\": false, \"spriteSourceSize\": {\"x\": 0, \"y\": 0, \"w\": "
             << img.width() << ", \"h\": " << img.height() << "}, \"sourceSize\": {\"w\": " << img.width()
             << ", \"h\": " << img.height() << "}}" << (i + 1 < frames_.size() ? ",\n" : "\n");
    }
    const std::string file = rel.substr(rel.find_last_of('/') + 1);
    json << "},\n\"meta\": {\"image\": \"" << file
         << ".png\", \"format\": \"RGBA8888\", \"size\": {\"w\": " << sheet->width() << ", \"h\": " << sheet->height()
         << "}, \"scale\": \"1\"}\n}\n";
    pack.png(rel + ".png", *sheet);
    pack.text(rel + ".json", json.str());
}

}  // namespace assetgen
