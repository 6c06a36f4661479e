#pragma once
#include <memory>
#include <vector>

#include "engine/addons/IVxEffect.h"
#include "engine/sprite/VxSprite.h"

namespace vx {

// Shows a copy of another sprite's current frame passed through a chain of effects, drawn
// where the effects moved the picture so the target's image stays in place.
// Made with VxSprite::create<VxEffectSprite>(target, effects).
class VxEffectSprite : public VxSprite {
public:
    using Effects = std::vector<std::shared_ptr<IVxEffect>>;

    explicit VxEffectSprite(VxSprite::Ptr target, Effects effects = {});
    std::string className() const override { return "VxEffectSprite"; }

    bool effectsEnabled = true;
    VxSprite::Ptr target;
    bool updateTargetAnimation = true;
    Effects effects;

    void update(double elapsed) override;
    void draw() override;
    VxPoint::Ptr getScreenPosition(const VxPoint::Ptr& point = nullptr,
                                   const std::shared_ptr<VxCamera>& camera = nullptr) const override;
    void destroy() override;

    // The sum of the active effects' offsets in the last draw.
    const VxPoint::Ptr& effectOffset() const { return _effectOffset; }

private:
    VxPoint::Ptr _effectOffset;
};

}  // namespace vx
