#pragma once
#include <string>
#include <vector>

#include "sourceQRV/menus/NamedScreen.h"

namespace game {

// The story menu (a plain titled screen for now; ESCAPE returns to the main menu).
class StoryMenuState : public NamedScreen {
public:
    StoryMenuState();
    std::string className() const override { return "StoryMenuState"; }

    // One flag per week; every week starts unlocked.
    static std::vector<bool> weekUnlocked;
    static void reset();
};

}  // namespace game
