#pragma once
#include <string>

#include "engine/sprite/VxSprite.h"

namespace vx {

// A sub-screen's background in tile mode: a unique white 1 x 1 pixel, coloured through
// its bitmap and stretched over each camera's view. Made with VxSprite::create<VxBGSprite>().
class VxBGSprite : public VxSprite {
public:
    std::string className() const override { return "VxBGSprite"; }

    void draw() override;

protected:
    // The white pixel; the background stays put while cameras scroll.
    void postConstruct() override;
};

}  // namespace vx
