#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Dynamic.h"

namespace game {

// The settings keys and their defaults.
class VexoEngineData {
public:
    // Every defaulted key with its default, in the order initSave treats them.
    static const std::vector<std::pair<std::string, platform::Dynamic>>& defaults();

    // Gives every absent setting its default, repairs the frame-rate cap, derives the
    // beat clock's hit windows and applies the watermark and cap to the game root.
    // Never flushes.
    static void initSave();
};

}  // namespace game
