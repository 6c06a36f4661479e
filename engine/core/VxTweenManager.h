#pragma once
#include <memory>

#include "engine/core/VxBasic.h"
#include "engine/signal/VxSignalToken.h"

namespace vx {

// Tween plugin (placeholder: it holds no tweens yet; the tween services fill it in).
// Like the timer manager it is invisible and clears itself at every screen switch.
class VxTweenManager : public VxBasic {
public:
    VxTweenManager();
    std::string className() const override { return "VxTweenManager"; }
    virtual void clear() {}
    void destroy() override;

private:
    VxSignalToken switchListener_;
};

struct VxTween {
    static std::shared_ptr<VxTweenManager> globalManager;
};

}  // namespace vx
