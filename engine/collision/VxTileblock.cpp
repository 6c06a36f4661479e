/*
 * Paints a static block with randomly chosen tiles. The constructor stores the size and
 * postConstruct makes the canvas; loadTiles then cuts a graphic into frames and passes them to
 * loadFrames, which fits the canvas to whole tiles and stamps one tile per cell. A single helper
 * sprite holds the frames and is reused by later loads and by setTile.
 */
#include "engine/collision/VxTileblock.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/VxAnimationController.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFramesCollection.h"
#include "engine/graphics/frames/VxTileFrames.h"
#include "engine/math/VxRandom.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"

namespace vx {

// Negative sizes become 0, so the canvas is never asked for with a negative width or height.
VxTileblock::VxTileblock(int x, int y, int width, int height)
    : VxSprite(x, y), blockWidth_(std::max(width, 0)), blockHeight_(std::max(height, 0)) {}

void VxTileblock::postConstruct() {
    VxSprite::postConstruct();
    makeGraphic(blockWidth_, blockHeight_, 0, true);
    set_active(false);
    set_immovable(true);
    set_moves(false);
}

VxTileblock& VxTileblock::loadTiles(const std::optional<VxGraphicAsset>& tileGraphic, int tileWidth, int tileHeight,
                                    int empties) {
    if (!tileGraphic) return *this;
    auto graphic = BitmapCache::instance().add(*tileGraphic);
    if (!graphic) return *this;
    // A tile size of 0 is worked out from the graphic: a 64 by 16 sheet gives 16 by 16 tiles. The
    // width is settled first because the default height depends on it.
    if (tileWidth == 0) tileWidth = std::min(graphic->width, graphic->height);
    if (tileHeight == 0) tileHeight = std::min(tileWidth, graphic->height);
    auto frames = VxTileFrames::fromGraphic(graphic, VxPoint::get(tileWidth, tileHeight));
    return loadFrames(frames, empties);
}

VxTileblock& VxTileblock::loadFrames(const std::shared_ptr<VxFramesCollection>& tileFrames, int empties) {
    // Missing or empty frames leave the block's present picture untouched, since this returns
    // before the canvas is cleared.
    if (!tileFrames || tileFrames->get_numFrames() == 0) return *this;
    if (!tileSprite) tileSprite = VxSprite::create<VxSprite>();
    tileSprite->set_frames(tileFrames);
    const int sw = platform::toInt32(tileSprite->get_width());
    const int sh = platform::toInt32(tileSprite->get_height());
    // The tile size is a divisor below and in clearCanvas, so it must be positive.
    if (sw <= 0 || sh <= 0) return *this;
    // Has to come before the rows and columns are counted, because it may enlarge the block.
    clearCanvas(sw, sh);

    const double total = tileSprite->numFrames + empties;
    const int columns = platform::toInt32(get_width() / sw);
    const int rows = platform::toInt32(get_height() / sh);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Leaves a cell blank in proportion to empties: if the draws are spread evenly from 0
            // to 1, 3 frames with empties 1 leave about a quarter of the cells blank.
            if (VxG::random->float_() * total <= empties) continue;
            tileSprite->animation->randomFrame();
            tileSprite->drawFrame();
            stamp(*tileSprite, column * sw, row * sh);
        }
    }
    dirty = true;
    return *this;
}

// Widens the canvas to whole tiles (remade), or clears it to transparent.
void VxTileblock::clearCanvas(int tileWidth, int tileHeight) {
    double width = get_width(), height = get_height();
    bool remake = false;
    // Rounds up to the next whole tile: width 100 with 16 pixel tiles becomes 7 tiles, or 112.
    if (std::fmod(width, tileWidth) != 0) {
        width = std::trunc(width / tileWidth + 1) * tileWidth;
        remake = true;
    }
    if (std::fmod(height, tileHeight) != 0) {
        height = std::trunc(height / tileHeight + 1) * tileHeight;
        remake = true;
    }
    if (remake) {
        makeGraphic(platform::toInt32(width), platform::toInt32(height), 0, true);
    } else if (auto canvas = get_pixels()) {
        canvas->fillRect(canvas->rect(), 0);
        dirty = true;
    }
}

// Takes x and y in tiles, not pixels: cell (2, 1) with 16 pixel tiles is stamped at (32, 16).
// Returns false until frames have been loaded.
bool VxTileblock::setTile(int x, int y, int index) {
    if (!tileSprite) return false;
    tileSprite->animation->set_frameIndex(index);
    stamp(*tileSprite, x * platform::toInt32(tileSprite->get_width()), y * platform::toInt32(tileSprite->get_height()));
    dirty = true;
    return true;
}

void VxTileblock::destroy() {
    tileSprite = VxDestroyUtil::destroy(tileSprite);
    VxSprite::destroy();
}

}  // namespace vx
