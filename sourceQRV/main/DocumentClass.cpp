/*
 * Creates the game root inside a container supplied by the host, either directly or through the
 * factory by name.
 */
#include "sourceQRV/main/DocumentClass.h"

#include <stdexcept>

#include "platform/display/Event.h"
#include "platform/runtime/Factory.h"

namespace game {

std::shared_ptr<DocumentClass> DocumentClass::create(platform::DisplayObjectContainer& current) {
    auto root = std::make_shared<DocumentClass>();
    current.addChild(root);
    // If the container is on a stage, setup happens here. Otherwise attach starts listening, and
    // the event sent below reaches init, which returns early and keeps waiting.
    root->attach();
    platform::Event added(platform::Event::ADDED_TO_STAGE);
    root->dispatchEvent(added);
    return root;
}

void DocumentClass::registerClass() {
    platform::Factory::addWithArgs("DocumentClass", [](const std::vector<platform::Dynamic>& args) {
        auto container = args.empty() ? nullptr : args[0].objectAs<platform::DisplayObjectContainer>();
        if (!container) throw std::invalid_argument("DocumentClass needs the display container to place itself in");
        return std::static_pointer_cast<platform::Object>(create(*container));
    });
}

}  // namespace game
