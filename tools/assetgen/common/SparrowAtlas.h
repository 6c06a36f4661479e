#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "tools/assetgen/common/AtlasSheet.h"

namespace assetgen {

class Pack;

// Collects named frames and writes them as one PNG sheet with its Sparrow XML
// ("<SubTexture name x y width height [frameX frameY frameWidth frameHeight]>").
// Transparent borders are trimmed; frames with identical pixels share one region.
class SparrowAtlas {
public:
    // `name` is the full frame name, e.g. "BF idle dance0003".
    void add(std::string name, std::shared_ptr<platform::BitmapData> frame);
    // Adds `count` frames "<prefix>0000", "<prefix>0001", ... drawn by `draw(i)`.
    template <typename Draw>
    void addSequence(const std::string& prefix, int count, Draw draw) {
        for (int i = 0; i < count; ++i) add(frameName(prefix, i), draw(i));
    }
    static std::string frameName(const std::string& prefix, int index);

    std::size_t size() const { return frames_.size(); }

    // Writes "<rel>.png" and "<rel>.xml"; `rel` has no extension ("assets/images/NOTE_assets").
    void write(Pack& pack, const std::string& rel) const;

private:
    AtlasFrames frames_;
};

}  // namespace assetgen
