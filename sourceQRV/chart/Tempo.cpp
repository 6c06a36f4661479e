#include "sourceQRV/chart/Tempo.h"

#include <cmath>

namespace game {

bool isUsableBpm(double bpm) { return std::isfinite(bpm) && bpm > 0; }

}  // namespace game
