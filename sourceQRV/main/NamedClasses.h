#pragma once

namespace game {

// Registers, at start-up, the screens and the game root that are made by class name.
void registerNamedClasses();

}  // namespace game
