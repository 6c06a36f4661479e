#pragma once

namespace game {

// The by-name fields the script reaches: the song screen's fields, the sprites' and
// characters', and the cameras' position, zoom and angle (once).
void registerScriptProperties();

}  // namespace game
