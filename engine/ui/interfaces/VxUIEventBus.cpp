/*
 * Hands static bus calls to the innermost sub-state of the current state. The target is looked up
 * anew on each call, so a sub-state opened or closed in between changes who receives the next one.
 */
#include "engine/ui/interfaces/VxUIEventBus.h"

#include "engine/core/VxG.h"
#include "engine/game/VxState.h"
#include "engine/game/VxSubState.h"
#include "engine/ui/interfaces/IVxUIState.h"

namespace vx {
namespace {

std::shared_ptr<VxState> leafState() {
    std::shared_ptr<VxState> leaf = VxG::get_state();
    while (leaf && leaf->subState) leaf = leaf->subState;
    return leaf;
}

}  // namespace

std::shared_ptr<IVxUIState> VxUIEventBus::getLeafUIState() {
    // Null when the innermost state is no IVxUIState, even if a state further up the chain is one.
    return std::dynamic_pointer_cast<IVxUIState>(leafState());
}

void VxUIEventBus::event(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                         const platform::Dynamic& data, const platform::Dynamic& params) {
    if (auto leaf = getLeafUIState()) leaf->getEvent(name, sender, data, params);
}

void VxUIEventBus::forceFocus(bool b, const std::shared_ptr<VxSprite>& thing) {
    if (auto leaf = getLeafUIState()) leaf->forceFocus(b, thing);
}

platform::Dynamic VxUIEventBus::request(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                                        const platform::Dynamic& data, const platform::Dynamic& params) {
    auto leaf = getLeafUIState();
    // An empty Dynamic is the answer when no UI screen is on top.
    return leaf ? leaf->getRequest(name, sender, data, params) : platform::Dynamic();
}

}  // namespace vx
