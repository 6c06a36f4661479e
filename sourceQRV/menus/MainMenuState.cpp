#include "sourceQRV/menus/MainMenuState.h"

namespace game {

MainMenuState::MainMenuState() : NamedScreen("MAIN MENU", nullptr) {}

}  // namespace game
