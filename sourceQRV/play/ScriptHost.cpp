#include "sourceQRV/play/ScriptHost.h"

#include "platform/runtime/IntMath.h"

namespace game {

bool ScriptHost::truthy(const platform::Dynamic& value) {
    return value.isBool() ? value.asBool() : value.isNumber() && platform::toInt32(value.asFloat()) != 0;
}

}  // namespace game
