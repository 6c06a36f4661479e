/*
 * Remembers weakly which screen or sub-screen the tooltips belong to, without keeping either
 * alive.
 */
#include "engine/ui/VxUITooltipManager.h"

#include "engine/core/VxState.h"

namespace vx {

VxUITooltipManager::VxUITooltipManager(std::weak_ptr<VxState> state, std::weak_ptr<VxState> subState)
    : _state(std::move(state)), _subState(std::move(subState)) {}

void VxUITooltipManager::destroy() {
    _state.reset();
    _subState.reset();
}

// The sub-screen wins while it lives; null once both are gone.
std::shared_ptr<VxState> VxUITooltipManager::owner() const {
    if (auto sub = _subState.lock()) return sub;
    return _state.lock();
}

}  // namespace vx
