/*
 * Subscribes the manager's clear to the signal sent before a screen switch, so VxG::signals must
 * exist before one is constructed.
 */
#include "engine/core/VxTweenManager.h"

#include "engine/core/VxG.h"

namespace vx {

std::shared_ptr<VxTweenManager> VxTween::globalManager;

VxTweenManager::VxTweenManager() {
    set_visible(false);
    switchListener_ = VxG::signals->preStateSwitch.addScoped(VxListener<>::method(this, &VxTweenManager::clear));
}

void VxTweenManager::destroy() {
    clear();
    switchListener_.reset();
    VxBasic::destroy();
}

}  // namespace vx
