#include "sourceQRV/menus/FreeplayState.h"

#include <memory>

#include "sourceQRV/menus/MainMenuState.h"

namespace game {

FreeplayState::FreeplayState() : NamedScreen("FREEPLAY", [] { return std::make_shared<MainMenuState>(); }) {}

}  // namespace game
