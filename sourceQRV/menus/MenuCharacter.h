#pragma once
#include <map>
#include <string>

#include "engine/sprite/VxSprite.h"

namespace game {

// Placement of one menu character: drawing offset, size and which way its art faces.
struct CharacterSetting {
    int32_t x = 0;
    int32_t y = 0;
    double scale = 1.0;
    bool flipped = false;
};

// One of the three character slots above the story menu's week list.
// Made with VxSprite::create<MenuCharacter>(x, y, scale, flipped).
class MenuCharacter : public vx::VxSprite {
public:
    MenuCharacter(double x, double y, double scale, bool flipped);
    std::string className() const override { return "MenuCharacter"; }

    bool flipped = false;
    static const std::map<std::string, CharacterSetting> settings;

    // Shows `character` in this slot; the empty id hides the slot.
    void setCharacter(const std::string& character);

protected:
    void postConstruct() override;

private:
    double scale_;
};

}  // namespace game
