/*
 * Draws a week's title picture, easing it toward its row and tinting it in pulses after
 * startFlashing(). Both effects advance once per update() call, so their speed depends on the
 * frame rate.
 */
#include "sourceQRV/menus/MenuItem.h"

#include <cmath>
#include <string>

#include "engine/core/VxG.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"

namespace game {

MenuItem::MenuItem(double x, double y, int32_t weekNum) : vx::VxTypedSpriteGroup<vx::VxSprite>(x, y), weekNum_(weekNum) {
    // The step before the switch decides the flash period; never below one frame.
    const double elapsed = vx::VxG::elapsed > 0 ? vx::VxG::elapsed : 1.0 / 60;
    // About a tenth of the frame rate, in frames: 1/60 second gives floor(6.5) = 6.
    fakeFramerate = std::max(1, platform::toInt32(std::floor(1 / elapsed / 10 + 0.5)));
}

void MenuItem::postConstruct() {
    vx::VxTypedSpriteGroup<vx::VxSprite>::postConstruct();
    week = vx::VxSprite::create();
    week->loadGraphic(Paths::image("storymenu/week" + std::to_string(weekNum_)));
    add(week);
}

void MenuItem::update(double elapsed) {
    vx::VxTypedSpriteGroup<vx::VxSprite>::update(elapsed);
    const double cap = GameSave::get("fpsCap").asFloat();
    // Covers a share of the remaining distance per frame, 0.17 at a cap of 60 and 0.085 at 120.
    // Row 0 settles at y 480, row 1 at 600.
    set_y(y + (targetY * 120 + 480 - y) * (0.17 * 60 / (cap > 0 ? cap : 120)));
    if (isFlashing) ++flashingInt;
    // With a period of 6, counts 0 to 2 are untinted and 3 to 5 tinted.
    if (flashingInt % fakeFramerate >= fakeFramerate / 2)
        week->set_color(0xFF33FFFF);
    else if (GameSave::flag("flashing"))
        week->set_color(0xFFFFFFFF);
}

}  // namespace game
