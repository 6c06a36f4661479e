#pragma once
#include <memory>
#include <string>

#include "engine/sprite/VxSprite.h"
#include "platform/runtime/Dynamic.h"

namespace game {

// An animated singer: frames and animations from the roster entry of its name, a draw
// offset per animation, a dance the beat drives and a hold timer that returns it to the
// dance once it stops singing. Made with VxSprite::create<Character>(x, y, name, isPlayer).
class Character : public vx::VxSprite {
public:
    using Ptr = std::shared_ptr<Character>;

    explicit Character(double x = 0, double y = 0, std::string name = "bf", bool isPlayer = false);
    std::string className() const override { return "Character"; }

    // Animation name -> [x, y]; a missing or null element reads as 0.
    platform::Dynamic animOffsets = platform::Dynamic::map();
    bool debugMode = false;
    bool isPlayer = false;
    std::string curCharacter = "bf";
    double holdTimer = 0;
    bool danced = false;

    void addOffset(const std::string& name, double x = 0, double y = 0);
    // Plays the animation (ignored by the controller when it does not exist) and always
    // applies the name's offset, (0, 0) when it has none.
    void playAnim(const std::string& name, bool force = false, bool reversed = false, int frame = 0);
    void dance();
    void update(double elapsed) override;

    // The current animation's name; empty when none plays.
    std::string currentAnimName() const;

protected:
    // Applies the roster entry, dances once and, for the player, mirrors the singer.
    void postConstruct() override;

private:
    // Player side: the left and right sing frames (and misses) change places.
    void exchangeSides();
    void exchangeFrames(const std::string& a, const std::string& b);
};

}  // namespace game
