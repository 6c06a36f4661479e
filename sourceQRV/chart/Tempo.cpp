/*
 * Checks a tempo against inclusive bounds, which NaN fails too, and words that rule for messages.
 */
#include "sourceQRV/chart/Tempo.h"

#include "platform/runtime/NumberText.h"

namespace game {

bool isUsableBpm(double bpm) { return bpm >= kMinBpm && bpm <= kMaxBpm; }

std::string usableTempoText() {
    return "a tempo must be from " + platform::numberText(kMinBpm) + " to " + platform::numberText(kMaxBpm);
}

}  // namespace game
