#pragma once

namespace game {

// The by-name fields the script reaches: the song screen's objects (cameras, strum
// line, health bar, icons, texts) and the cameras' position, zoom and angle (once).
void registerScriptProperties();

}  // namespace game
