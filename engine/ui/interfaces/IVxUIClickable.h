#pragma once

namespace vx {

// A widget that stops reacting to the mouse while skipButtonUpdate is set.
class IVxUIClickable {
public:
    virtual ~IVxUIClickable() = default;
    bool skipButtonUpdate = false;
    virtual bool set_skipButtonUpdate(bool b) { return skipButtonUpdate = b; }
};

}  // namespace vx
