#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap/BitmapData.h"

namespace assetgen {

class Pack;

using AtlasFrames = std::vector<std::pair<std::string, std::shared_ptr<platform::BitmapData>>>;

// Where one frame landed on the sheet.
struct SheetPlace {
    int x = 0, y = 0;           // in the sheet
    int left = 0, top = 0;      // trimmed away from the frame
    int width = 0, height = 0;  // kept
    int sourceW = 0, sourceH = 0;
    bool trimmed() const { return width != sourceW || height != sourceH; }
};

struct PackedSheet {
    std::shared_ptr<platform::BitmapData> sheet;
    std::vector<SheetPlace> places;  // one per frame, in frame order
};

// Shelf packing, tallest first, one pixel of space around each region; transparent
// borders are trimmed when `trim`; frames with identical pixels share one region.
PackedSheet packSheet(const AtlasFrames& frames, bool trim);

// The three description formats the game reads, each beside "<rel>.png".
void writeSparrow(Pack& pack, const std::string& rel, const AtlasFrames& frames);            // .xml, trimmed
void writeTexturePackerJson(Pack& pack, const std::string& rel, const AtlasFrames& frames);  // .json, trimmed
void writePackerText(Pack& pack, const std::string& rel, const AtlasFrames& frames);         // .txt, untrimmed

}  // namespace assetgen
