// A layout's own events and requests, forwarded to its event getter.
#include "engine/ui/layout/VxUI.h"

namespace vx {

void VxUI::getEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                    const platform::Dynamic& data, const platform::Dynamic& params) {
    auto owner = eventGetter();
    if (!owner) return;
    owner->getEvent(name, sender, data, params);
    // A child hands "post_load" back up to this layout: pass it down only once.
    if (name != "post_load" || _passingPostLoad) return;
    _passingPostLoad = true;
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
