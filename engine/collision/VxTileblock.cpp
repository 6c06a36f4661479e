#include "engine/collision/VxTileblock.h"

#include <algorithm>

namespace vx {

VxTileblock::VxTileblock(int x, int y, int width, int height)
    : VxSprite(x, y), blockWidth_(std::max(width, 0)), blockHeight_(std::max(height, 0)) {}

void VxTileblock::postConstruct() {
    VxSprite::postConstruct();
    makeGraphic(blockWidth_, blockHeight_, 0, true);
    set_active(false);
    set_immovable(true);
    set_moves(false);
}

}  // namespace vx
