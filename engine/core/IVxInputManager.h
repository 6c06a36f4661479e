#pragma once
#include "engine/util/IVxDestroyable.h"
#include "platform/runtime/Object.h"

namespace vx {

// An input manager the game object updates once per step and tells of focus changes.
class IVxInputManager : public platform::Object, public IVxDestroyable {
public:
    virtual void reset() = 0;
    virtual void update() = 0;
    virtual void onFocus() = 0;
    virtual void onFocusLost() = 0;
};

}  // namespace vx
