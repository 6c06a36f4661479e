#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxAnimationController;

// A named animation of a controller: the index of the frame it shows.
class VxBaseAnimation : public IVxDestroyable {
public:
    VxBaseAnimation(std::weak_ptr<VxAnimationController> parent, std::optional<std::string> name)
        : parent(std::move(parent)), name(std::move(name)) {}
    ~VxBaseAnimation() override = default;

    // Stores the index and, when this is the controller's current animation, shows it.
    virtual int set_curIndex(int value);
    int get_curIndex() const { return curIndex; }
    void destroy() override;
    virtual void update(double) {}
    virtual std::shared_ptr<VxBaseAnimation> clone(std::weak_ptr<VxAnimationController>) const { return nullptr; }

    std::weak_ptr<VxAnimationController> parent;
    std::optional<std::string> name;

protected:
    int curIndex = 0;
};

}  // namespace vx
