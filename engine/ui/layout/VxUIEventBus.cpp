// The widget event bus: events go to the deepest open screen when it is a UI screen.
#include "engine/core/VxG.h"
#include "engine/game/VxState.h"
#include "engine/game/VxSubState.h"
#include "engine/ui/interfaces/IVxUIState.h"
#include "engine/ui/layout/VxUI.h"

namespace vx {
namespace {

// Passes widget events, requests and focus calls to the screen on top. leafState walks from the
// global state down the subState links to the last one, and getLeafUIState casts that to a UI
// state. The static-style calls event, forceFocus and request go through it; when the deepest
// state is no UI screen, the first two do nothing and request returns an empty value. getEvent,
// callEvent and getRequest work the other way, from one layout to its own event getter.
std::shared_ptr<VxState> leafState() {
    std::shared_ptr<VxState> leaf = VxG::get_state();
    while (leaf && leaf->subState) leaf = leaf->subState;
    return leaf;
}

}  // namespace

std::shared_ptr<IVxUIState> VxUI::getLeafUIState() {
    return std::dynamic_pointer_cast<IVxUIState>(leafState());
}

void VxUI::event(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                 const platform::Dynamic& data, const platform::Dynamic& params) {
    if (auto leaf = getLeafUIState()) leaf->getEvent(name, sender, data, params);
}

void VxUI::forceFocus(bool b, const Widget& thing) {
    if (auto leaf = getLeafUIState()) leaf->forceFocus(b, thing);
}

platform::Dynamic VxUI::request(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                                const platform::Dynamic& data, const platform::Dynamic& params) {
    auto leaf = getLeafUIState();
    return leaf ? leaf->getRequest(name, sender, data, params) : platform::Dynamic();
}

void VxUI::getEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                    const platform::Dynamic& data, const platform::Dynamic& params) {
    // Without an event getter the call ends here, so a "post_load" does not reach the nested
    // layouts either.
    auto owner = eventGetter();
    if (!owner) return;
    owner->getEvent(name, sender, data, params);
    // A child hands "post_load" back up to this layout: pass it down only once.
    if (name != "post_load" || _passingPostLoad) return;
    _passingPostLoad = true;
    // The loop runs over a copy of the index, because a child's handler may add or remove assets,
    // which could invalidate iterators into the live map.
    for (const auto& [id, widget] : std::map<std::string, Widget>(_asset_index))
        if (auto child = std::dynamic_pointer_cast<VxUI>(widget)) child->getEvent("post_load", sender, data, {});
    _passingPostLoad = false;
}

void VxUI::callEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                     const platform::Dynamic& data, const platform::Dynamic& params) {
    getEvent(name, sender, data, params);
}

platform::Dynamic VxUI::getRequest(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                                   const platform::Dynamic& data, const platform::Dynamic& params) {
    auto owner = eventGetter();
    return owner ? owner->getRequest(name, sender, data, params) : platform::Dynamic();
}

}  // namespace vx
