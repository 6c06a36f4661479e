#pragma once
#include <string>

namespace game {

class ChartSong;

// What a modder is told of the notes a chart places off its lanes or before its start: how
// many are in no lane from 0 to 7 (a lane that is not a whole number among them) and how
// many are at a negative time, each with the first one's place; empty when there are none.
// The song screen still makes them as it always has.
std::string strayNotesText(const ChartSong& song);

}  // namespace game
