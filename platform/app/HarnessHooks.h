#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the launcher and the game share: the seed given with "--seed" for the game's
// random generator, and the game's report of its current screen, which a headless
// run with "--until-screen" waits for, and its report of the texts on show, which a
// headless run with "--text-log" writes. One per process, on the main thread.
struct HarnessHooks {
    std::optional<int32_t> seed;
    std::function<std::string()> currentScreen;  // set by the game; empty until then
    std::function<std::vector<std::string>()> shownTexts;  // one line per text; set by the game
};

HarnessHooks& harnessHooks();
void resetHarnessHooks();

}  // namespace platform
