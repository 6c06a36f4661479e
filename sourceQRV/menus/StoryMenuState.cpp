#include "sourceQRV/menus/StoryMenuState.h"

#include <memory>

#include "sourceQRV/menus/MainMenuState.h"

namespace game {

namespace {
constexpr std::size_t kWeeks = 8;
}

std::vector<bool> StoryMenuState::weekUnlocked(kWeeks, true);

void StoryMenuState::reset() { weekUnlocked.assign(kWeeks, true); }

StoryMenuState::StoryMenuState() : NamedScreen("STORY MODE", [] { return std::make_shared<MainMenuState>(); }) {}

}  // namespace game
