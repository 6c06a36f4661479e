#pragma once
#include <string>

#include "sourceQRV/menus/NamedScreen.h"

namespace game {

// The options menu (a plain titled screen for now; ESCAPE returns to the main menu).
class OptionsMenu : public NamedScreen {
public:
    OptionsMenu();
    std::string className() const override { return "OptionsMenu"; }
};

}  // namespace game
