/*
 * Redraws the text if that is pending, adds its bitmap to an atlas and switches the sprite to the
 * node's frame, or returns false when a key, node or frame is lacking.
 */
#include "engine/atlas/VxAtlas.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/text/VxText.h"

namespace vx {

bool VxText::stampOnAtlas(VxAtlas& atlas) {
    regenGraphic();
    if (!graphic || !graphic->key) return false;
    auto node = atlas.addNode(graphic->bitmap(), graphic->key);
    if (!node) return false;
    auto frame = node->getImageFrame();
    if (!frame) return false;
    set_frames(frame);
    return true;
}

}  // namespace vx
