/*
 * Builds the title screen's two sprites, setting the frames first because the animations are
 * picked from them. The logo comes back already playing; the dancer has no animation started.
 */
#include "sourceQRV/characters/TitleSprites.h"

#include <vector>

#include "engine/core/VxG.h"
#include "sourceQRV/data/Paths.h"

namespace game {

std::shared_ptr<vx::VxSprite> makeTitleLogo() {
    auto logo = vx::VxSprite::create(200, -200);
    logo->set_frames(Paths::getPackerAtlasJson("qrvlogo"));
    logo->antialiasing = true;
    logo->animation->addByPrefix("bump", "logo bumpin", 24);
    logo->animation->play("bump");
    // Comes after play so that the hitbox is measured on a frame of "bump".
    logo->updateHitbox();
    return logo;
}

std::shared_ptr<vx::VxSprite> makeTitleDancer() {
    // Placed by screen size: 1280 by 720 gives (512, 50.4).
    auto dancer = vx::VxSprite::create(vx::VxG::width * 0.4, vx::VxG::height * 0.07);
    dancer->set_frames(Paths::getSparrowAtlas("gfDanceTitle"));
    std::vector<int> left{30};
    for (int i = 0; i <= 14; ++i) left.push_back(i);
    std::vector<int> right;
    for (int i = 15; i <= 29; ++i) right.push_back(i);
    dancer->animation->addByIndices("danceLeft", "gfDance", left, "", 24, false);
    dancer->animation->addByIndices("danceRight", "gfDance", right, "", 24, false);
    dancer->antialiasing = true;
    return dancer;
}

}  // namespace game
