#pragma once
#include <string>

namespace game {

// The tempos a chart may use: a slower one would hold the countdown for hours (or for
// ever), a faster one would make steps too short to count.
inline constexpr double kMinBpm = 1;
inline constexpr double kMaxBpm = 10000;

// Whether a tempo can be used: from kMinBpm to kMaxBpm.
bool isUsableBpm(double bpm);
// The rule of a usable tempo, for messages: "a tempo must be from 1 to 10000".
std::string usableTempoText();

}  // namespace game
