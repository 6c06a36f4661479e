#pragma once

namespace game {

// Every instance field of the song screen, read and written by name (scalars as numbers,
// flags and texts; objects as references; lists as arrays; the countdown timer as a record
// of its state, read only). The fields it inherits are its base classes'.
void registerPlayStateFields();

}  // namespace game
