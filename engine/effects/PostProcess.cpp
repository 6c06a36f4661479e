/*
 * Registers PostProcess with the factory for creation by name; without arguments the constructor
 * gets an empty string.
 */
#include "engine/effects/PostProcess.h"

#include <vector>

#include "platform/runtime/Factory.h"

namespace vx {

void PostProcess::registerClass() {
    platform::Factory::addWithArgs("vx.effects.postprocess.PostProcess", [](const std::vector<platform::Dynamic>& args) {
        return std::make_shared<PostProcess>(args.empty() ? std::string() : args.front().asString());
    });
}

}  // namespace vx
