#pragma once
#include <memory>

#include "platform/runtime/Object.h"

namespace vx {

// Registers the by-name properties of VxBasic, VxObject, groups ("length"), VxState and
// the VxG statics (once; later calls do nothing).
void registerCoreProperties();

// The VxG statics as one object for by-name access ("VxG"): writes of updateFramerate,
// drawFramerate, fullscreen, mouse and scaleMode go through their setters; renderMethod
// reads and takes the constant's name.
std::shared_ptr<platform::Object> vxgStatics();

}  // namespace vx
