#pragma once

namespace game::testing {

// Every static of the game back to its start value (the asset base folder too), and the
// screens made by name registered, as the game root registers them at start-up.
void resetGameStatics();

}  // namespace game::testing
