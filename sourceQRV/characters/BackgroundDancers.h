#pragma once
#include <memory>
#include <string>

#include "engine/sprite/VxSprite.h"

namespace game {

// The limousine stage's dancer: sways "danceLeft" / "danceRight", one step per dance.
// Made with VxSprite::create<BackgroundDancer>(x, y).
class BackgroundDancer : public vx::VxSprite {
public:
    using Ptr = std::shared_ptr<BackgroundDancer>;

    explicit BackgroundDancer(double x = 0, double y = 0) : vx::VxSprite(x, y) {}
    std::string className() const override { return "BackgroundDancer"; }

    // True after "danceRight", false after "danceLeft".
    bool danceDir = false;

    // Flips the direction and restarts that side's animation.
    void dance();

protected:
    void postConstruct() override;
};

// The school stage's crowd of girls, who can be switched to a frightened version of
// the same dance. Made with VxSprite::create<BackgroundGirls>(x, y).
class BackgroundGirls : public vx::VxSprite {
public:
    using Ptr = std::shared_ptr<BackgroundGirls>;

    explicit BackgroundGirls(double x = 0, double y = 0) : vx::VxSprite(x, y) {}
    std::string className() const override { return "BackgroundGirls"; }

    bool danceDir = false;

    void dance();
    // One way: the frightened frames replace both sides, then one dance.
    void getScared();

protected:
    void postConstruct() override;
};

}  // namespace game
