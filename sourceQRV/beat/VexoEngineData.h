#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Dynamic.h"

namespace game {

// The settings keys, their defaults and the values each may hold.
class VexoEngineData {
public:
    // Every defaulted key with its default, in the order initSave treats them.
    static const std::vector<std::pair<std::string, platform::Dynamic>>& defaults();

    // Gives every absent setting its default, puts every stored value outside what its key
    // may hold back to the default (telling the player), derives the beat clock's hit
    // windows and applies the watermark and cap to the game root. Never flushes.
    static void initSave();

    // The stored value of `key` when its key may hold it, else the key's default.
    static platform::Dynamic checked(std::string_view key);
};

}  // namespace game
