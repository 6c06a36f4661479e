#pragma once

namespace game {

// Whether a chart's tempo can be used: positive and finite.
bool isUsableBpm(double bpm);

}  // namespace game
