#pragma once
#include <memory>

namespace vx {

class VxGroupBase;

// An object that is not a group itself but wraps one (the sprite group): group walks
// and overlap tests look through it at its members.
class IVxGroupHolder {
public:
    virtual ~IVxGroupHolder() = default;
    // The wrapped member group; null once the holder is destroyed.
    virtual std::shared_ptr<VxGroupBase> memberGroup() const = 0;
};

}  // namespace vx
