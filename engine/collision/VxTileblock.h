#pragma once
#include <string>

#include "engine/sprite/VxSprite.h"

namespace vx {

// A block of scenery for collision: a transparent canvas of its own size, inactive,
// immovable and not moving. Made with VxSprite::create<VxTileblock>(x, y, width, height).
class VxTileblock : public VxSprite {
public:
    VxTileblock(int x, int y, int width, int height);
    std::string className() const override { return "VxTileblock"; }

protected:
    void postConstruct() override;

private:
    int blockWidth_, blockHeight_;
};

}  // namespace vx
