#pragma once
#include <string>

#include "sourceQRV/menus/NamedScreen.h"

namespace game {

// The free-play menu (a plain titled screen for now; ESCAPE returns to the main menu).
class FreeplayState : public NamedScreen {
public:
    FreeplayState();
    std::string className() const override { return "FreeplayState"; }
};

}  // namespace game
