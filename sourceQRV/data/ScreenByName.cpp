/*
 * Creates an object by name through the factory and passes it on only if it is a VxState; a null
 * result and an object of another type throw the same std::runtime_error.
 */
#include "sourceQRV/data/ScreenByName.h"

#include <stdexcept>
#include <string>

#include "platform/runtime/Factory.h"

namespace game {

std::shared_ptr<vx::VxState> screenByName(std::string_view className, const std::vector<platform::Dynamic>& args) {
    auto screen = std::dynamic_pointer_cast<vx::VxState>(platform::Factory::create(className, args));
    if (!screen) throw std::runtime_error("No screen is registered as \"" + std::string(className) + "\"");
    return screen;
}

}  // namespace game
