/*
 * Builds two background sprites whose sway has a left and a right animation, and flips between
 * them on each dance call. postConstruct sets the atlas before adding the animations, which pick
 * their frames from it by prefix, and starts on the left; danceDir is still false then, so the
 * first dance goes right.
 */
#include "sourceQRV/characters/BackgroundDancers.h"

#include "sourceQRV/data/CoolUtil.h"
#include "sourceQRV/data/Paths.h"

namespace game {

namespace {

constexpr int kDanceRate = 24;

// The two sides of a sway, by frame indices of one prefix, not looped.
void addSides(vx::VxSprite& sprite, const std::string& prefix, const std::vector<int>& left,
              const std::vector<int>& right) {
    sprite.animation->addByIndices("danceLeft", prefix, left, "", kDanceRate, false);
    sprite.animation->addByIndices("danceRight", prefix, right, "", kDanceRate, false);
}

void sway(vx::VxSprite& sprite, bool& danceDir) {
    danceDir = !danceDir;
    // Forced, so the side starts again from its beginning even if it is still playing.
    sprite.animation->play(danceDir ? "danceRight" : "danceLeft", true);
}

void addGirlsSides(vx::VxSprite& sprite, const std::string& prefix) {
    addSides(sprite, prefix, CoolUtil::numberArray(14), CoolUtil::numberArray(30, 15));
}

}  // namespace

void BackgroundDancer::postConstruct() {
    vx::VxSprite::postConstruct();
    set_frames(Paths::getSparrowAtlas("limo/limoDancer"));
    addSides(*this, "bg dancer sketch PINK", CoolUtil::numberArray(15), CoolUtil::numberArray(30, 15));
    animation->play("danceLeft");
    set_antialiasing(true);
}

void BackgroundDancer::dance() { sway(*this, danceDir); }

void BackgroundGirls::postConstruct() {
    vx::VxSprite::postConstruct();
    set_frames(Paths::getSparrowAtlas("weeb/bgFreaks"));
    addGirlsSides(*this, "BG girls group");
    animation->play("danceLeft");
}

void BackgroundGirls::dance() { sway(*this, danceDir); }

void BackgroundGirls::getScared() {
    // The animation names stay the same, so dance needs no second mode; dancing at once shows the
    // new frames without waiting for the next call.
    addGirlsSides(*this, "BG fangirls dissuaded");
    dance();
}

}  // namespace game
