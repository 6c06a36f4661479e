#pragma once
#include <memory>

namespace vx {

class VxObject;

// A path that drives an object (placeholder: the fields VxObject uses; the tween
// services fill in the motion).
class VxPath {
public:
    virtual ~VxPath() = default;
    bool active = true;
    std::weak_ptr<VxObject> object;
    virtual void update(double elapsed) { (void)elapsed; }
};

}  // namespace vx
