#pragma once
#include <memory>

#include "engine/spritegroup/VxTypedSpriteGroup.h"

namespace game {

// One week's title picture in the story menu: glides toward row `targetY` (0 = the
// selected week) and flashes once its week is chosen.
// Made with VxSprite::create<MenuItem>(x, y, weekNum).
class MenuItem : public vx::VxTypedSpriteGroup<vx::VxSprite> {
public:
    MenuItem(double x, double y, int32_t weekNum = 0);
    std::string className() const override { return "MenuItem"; }

    double targetY = 0;
    std::shared_ptr<vx::VxSprite> week;
    int32_t flashingInt = 0;
    bool isFlashing = false;
    int32_t fakeFramerate = 1;

    void startFlashing() { isFlashing = true; }
    void update(double elapsed) override;

protected:
    void postConstruct() override;

private:
    int32_t weekNum_;
};

}  // namespace game
