/*
 * Keeps one optional function per step in an array indexed by the step's enum value. Running steps
 * in order is then a walk up the array from a starting index, passing over empty slots.
 */
#include "engine/core/VxResetSteps.h"

#include <array>
#include <cstddef>

namespace vx {

namespace {
struct Registry {
    std::array<std::function<void()>, static_cast<std::size_t>(VxResetStep::Count)> steps;
    bool servicesMade = false;
};

// Made on first use: libraries add their steps from their own static initialisers.
Registry& registry() {
    static Registry r;
    return r;
}

void runFrom(VxResetStep first) {
    auto& steps = registry().steps;
    for (std::size_t i = static_cast<std::size_t>(first); i < steps.size(); ++i)
        if (steps[i]) steps[i]();
}
}  // namespace

bool VxResetSteps::add(VxResetStep step, std::function<void()> run) {
    auto& r = registry();
    auto& slot = r.steps[static_cast<std::size_t>(step)];
    slot = std::move(run);
    if (slot && r.servicesMade && step >= VxResetStep::MakeScaleMode) slot();
    return true;
}

void VxResetSteps::makeServices() {
    runFrom(VxResetStep::MakeScaleMode);
    // Set last: on the first call, a later step added by a running one is left to the loop and
    // does not run twice.
    registry().servicesMade = true;
}

void VxResetSteps::runAll() { runFrom(VxResetStep::DestroyPlugins); }

}  // namespace vx
