#pragma once

namespace game {

// Every instance field of the song screen, read and written by name (scalars as numbers,
// flags and texts; objects as references; lists as arrays). The countdown timer, which is
// no by-name object, is left out.
void registerPlayStateFields();

}  // namespace game
