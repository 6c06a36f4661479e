#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/game/VxState.h"
#include "platform/runtime/Dynamic.h"

namespace game {

// A screen made through its registered factory, so that a screen can switch to one its
// library does not link (the game root registers every screen at start-up). Throws
// when no screen of that name is registered.
std::shared_ptr<vx::VxState> screenByName(std::string_view className, const std::vector<platform::Dynamic>& args = {});

}  // namespace game
