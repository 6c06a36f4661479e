#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"

namespace assetgen {

class Pack;

// Collects named frames and writes them as one PNG sheet with a TexturePacker JSON
// description (frames as a hash: "frame", "rotated", "trimmed", "spriteSourceSize",
// "sourceSize"). Frames are laid out untrimmed in rows.
class JsonAtlas {
public:
    void add(std::string name, std::shared_ptr<platform::BitmapData> frame);
    template <typename Draw>
    void addSequence(const std::string& prefix, int count, Draw draw) {
        for (int i = 0; i < count; ++i) add(frameName(prefix, i), draw(i));
    }
    // "<prefix>0000", "<prefix>0001", ...
    static std::string frameName(const std::string& prefix, int index);

    // Writes "<rel>.png" and "<rel>.json".
    void write(Pack& pack, const std::string& rel) const;

private:
    struct Frame {
        std::string name;
        std::shared_ptr<platform::BitmapData> image;
    };
    std::vector<Frame> frames_;
};

}  // namespace assetgen
