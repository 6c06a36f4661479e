#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace game {

// The menus' statics that the song screen reads too: the engine's version text and the
// weeks' unlock flags. The menu screens name them as their own members.
struct MenuStatics {
    static inline const std::string nightly;
    static inline const std::string vexoEngineVer = "1.4.2" + nightly;
    static constexpr std::size_t weekCount = 8;
    // One flag per week; every week starts unlocked.
    static inline std::vector<bool> weekUnlocked = std::vector<bool>(weekCount, true);
};

}  // namespace game
