#include "sourceQRV/options/OptionsMenu.h"

#include <memory>

#include "sourceQRV/menus/MainMenuState.h"

namespace game {

OptionsMenu::OptionsMenu() : NamedScreen("OPTIONS", [] { return std::make_shared<MainMenuState>(); }) {}

}  // namespace game
