/*
 * Turns edits of a text field into named events on the UI event bus: typing and deleting each send
 * their own event and then the general change event, while enter sends its own alone.
 */
#include "engine/ui/widgets/VxUIInputText.h"

#include "engine/ui/interfaces/VxUIEventBus.h"

namespace vx {

void VxUIInputText::resize(double w, double h) {
    set_width(w);
    set_height(h);
    calcFrame();
}

const platform::Dynamic& VxUIInputText::set_params(const platform::Dynamic& p) {
    VxInputText::set_params(p);
    IHasParams::params = VxInputText::params;  // arrays are shared: one list
    return p;
}

void VxUIInputText::onChange(const std::string& action) {
    VxInputText::onChange(action);
    // Tested after the base handler, so a field destroyed during that call sends nothing.
    if (!broadcastToVxUI || destroyed()) return;
    auto self = shared_from_this();
    auto send = [&](const std::string& name) { VxUIEventBus::event(name, self, text, params); };
    if (action == INPUT_ACTION) {
        send(INPUT_EVENT);
        send(CHANGE_EVENT);
    } else if (action == BACKSPACE_ACTION || action == DELETE_ACTION) {
        send(DELETE_EVENT);
        send(CHANGE_EVENT);
    } else if (action == ENTER_ACTION) {
        send(ENTER_EVENT);
    }
}

}  // namespace vx
