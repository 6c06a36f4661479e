#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/VxGraphicAsset.h"
#include "engine/sprite/VxSprite.h"

namespace vx {

class VxFramesCollection;

// A block of scenery for collision: a transparent canvas of its own size, inactive,
// immovable and not moving, onto which random tiles of a brush are stamped.
// Made with VxSprite::create<VxTileblock>(x, y, width, height).
class VxTileblock : public VxSprite {
public:
    VxTileblock(int x, int y, int width, int height);
    std::string className() const override { return "VxTileblock"; }

    // The brush holding the tile frames; owned by the block.
    std::shared_ptr<VxSprite> tileSprite;

    // Cuts tiles of the graphic (0 sizes: square tiles of the smaller side) and fills the block.
    VxTileblock& loadTiles(const std::optional<VxGraphicAsset>& tileGraphic, int tileWidth = 0, int tileHeight = 0,
                           int empties = 0);
    // Grows the canvas to whole tiles, then fills each cell with a random frame, or leaves it
    // empty with a chance of empties / (frames + empties). A collection without frames changes nothing.
    VxTileblock& loadFrames(const std::shared_ptr<VxFramesCollection>& tileFrames, int empties = 0);
    // Stamps frame `index` at tile (x, y); false (nothing drawn) before any tiles were loaded.
    bool setTile(int x, int y, int index);
    void destroy() override;

protected:
    void postConstruct() override;

private:
    void clearCanvas(int tileWidth, int tileHeight);

    int blockWidth_, blockHeight_;
};

}  // namespace vx
