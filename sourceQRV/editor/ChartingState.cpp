#include "sourceQRV/editor/ChartingState.h"

#include <memory>

#include "sourceQRV/menus/MainMenuState.h"

namespace game {

ChartingState::ChartingState() : NamedScreen("CHART EDITOR", [] { return std::make_shared<MainMenuState>(); }) {}

}  // namespace game
