#pragma once
#include <string>

namespace vx {

// The UI button: toggling, mouse-over queries and forced state handlers.
class IVxUIButton {
public:
    virtual ~IVxUIButton() = default;
    virtual bool set_toggled(bool value) = 0;
    virtual bool get_justMousedOver() const = 0;
    virtual bool get_mouseIsOver() const = 0;
    virtual bool get_mouseIsOut() const = 0;
    virtual bool get_justMousedOut() const = 0;
    virtual void autoCenterLabel() = 0;
    virtual void forceStateHandler(const std::string& event) = 0;
};

}  // namespace vx
