#pragma once
#include <memory>
#include <string>

#include "sourceQRV/characters/Character.h"

namespace game {

// The player's singer: always built as the player; its update ties the hold timer to
// singing, returns a finished miss to the idle pose and follows the first death with
// the death loop. Made with VxSprite::create<Boyfriend>(x, y, name).
class Boyfriend : public Character {
public:
    using Ptr = std::shared_ptr<Boyfriend>;

    explicit Boyfriend(double x = 0, double y = 0, std::string name = "bf");
    std::string className() const override { return "Boyfriend"; }

    // Set and read by the song screen while the player is stunned.
    bool stunned = false;

    void update(double elapsed) override;
};

}  // namespace game
