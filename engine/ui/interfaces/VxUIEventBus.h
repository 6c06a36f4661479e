#pragma once
#include <memory>
#include <string>

#include "platform/runtime/Dynamic.h"
#include "platform/runtime/Object.h"

namespace vx {

class IVxUIState;
class VxSprite;

// The widget event bus: events, focus changes and requests go to the deepest open screen
// when it is a UI screen, and are dropped otherwise. VxUI is the bus, so widgets and
// screens may call these through either name.
class VxUIEventBus {
public:
    static std::shared_ptr<IVxUIState> getLeafUIState();
    static void event(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                      const platform::Dynamic& data, const platform::Dynamic& params = {});
    static void forceFocus(bool b, const std::shared_ptr<VxSprite>& thing);
    static platform::Dynamic request(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                                     const platform::Dynamic& data, const platform::Dynamic& params);
};

}  // namespace vx
