#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/art/Moves.h"
#include "tools/assetgen/common/AtlasSheet.h"

namespace assetgen {
class Pack;
}

namespace assetgen::art {

using Frames = AtlasFrames;
using assetgen::writePackerText;
using assetgen::writeSparrow;
using assetgen::writeTexturePackerJson;

// One animation of a character atlas: its frame-name prefix, what it shows, how
// many frames, and the offset pair the game applies to it.
struct AnimSpec {
    std::string prefix;
    Move move = Move::Idle;
    int dir = LEFT;
    int frames = 1;
    double ox = 0, oy = 0;
};

// Frame box of a character, in output pixels: reach left and right of the anchor,
// room above and below it. Offsets shift the anchor inside the box so that the
// figure stays planted once the game applies them; `mirrored` for characters
// that are shown flipped. Pixel sheets are drawn small and enlarged by the game.
struct FrameBox {
    double reach = 200, top = 420, below = 10;
    bool mirrored = false;
    bool pixel = false;
    // Empty room right of the box: the game aims its camera at a frame's middle.
    double roomRight = 0;
};

using Painter = std::function<void(Pen&, const Step&)>;

// "<prefix>0000"...; a prefix ending in the digit 0 ("BF NOTE UP0") supplies that digit itself.
std::string frameName(const std::string& prefix, int index);
Frames drawFrames(const FrameBox& box, const std::vector<AnimSpec>& anims, const Painter& paint);
// Marks as flashes the frames of `anims` that their move's tint lightens.
void markFlashFrames(Pack& pack, const std::vector<AnimSpec>& anims);
// Single frames drawn by `paint(i)`, named by frameName.
Frames sequence(const std::string& prefix, int count, const std::function<Bitmap(int)>& paint);


}  // namespace assetgen::art
