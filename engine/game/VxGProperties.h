#pragma once
#include <memory>

#include "platform/runtime/Object.h"

namespace vx {

// Registers the by-name properties of VxState and the VxG statics, after the core's
// (once; later calls do nothing).
void registerGameProperties();

// The VxG statics as one object for by-name access ("VxG"): writes of updateFramerate,
// drawFramerate, fullscreen, mouse and scaleMode go through their setters; renderMethod
// reads and takes the constant's name.
std::shared_ptr<platform::Object> vxgStatics();

}  // namespace vx
