/*
 * Makes the two UI state classes creatable by name through the platform factory. Each registered
 * function turns a loose list of dynamic arguments into constructor arguments, with defaults for
 * those left out.
 */
#include "engine/ui/state/UIStateClasses.h"

#include <memory>
#include <vector>

#include "engine/ui/state/VxUIState.h"
#include "engine/ui/state/VxUISubState.h"
#include "platform/runtime/Factory.h"

namespace vx {

void registerUIStateClasses() {
    using Args = std::vector<platform::Dynamic>;
    // Both names are registered together, so finding the first is enough to skip both.
    if (platform::Factory::has("vx.addons.ui.VxUIState")) return;
    // A missing argument reads as a null value, which gives a null transition or, for the
    // sub-state, colour 0.
    auto arg = [](const Args& args, std::size_t i) { return i < args.size() ? args[i] : platform::Dynamic(); };
    // (transIn = the default, transOut = the default)
    platform::Factory::addWithArgs("vx.addons.ui.VxUIState", [arg](const Args& args) -> std::shared_ptr<platform::Object> {
        return std::make_shared<VxUIState>(arg(args, 0).objectAs<TransitionData>(),
                                           arg(args, 1).objectAs<TransitionData>());
    });
    // (background colour = 0, transparent)
    platform::Factory::addWithArgs("vx.addons.ui.VxUISubState", [arg](const Args& args) -> std::shared_ptr<platform::Object> {
        const auto color = arg(args, 0);
        return std::make_shared<VxUISubState>(color.isNull() ? 0u : static_cast<uint32_t>(color.asInt()));
    });
}

}  // namespace vx
