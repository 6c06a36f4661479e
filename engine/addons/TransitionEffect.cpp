#include "engine/addons/TransitionEffect.h"

#include "engine/addons/TransitionClasses.h"
#include "engine/timer/VxTimer.h"

namespace vx {

TransitionEffect::TransitionEffect(TransitionData::Ptr data) : _data(std::move(data)) { registerTransitionClasses(); }

void TransitionEffect::start(int32_t status) {
    _started = true;
    _endStatus = status == TransitionStatus::IN ? TransitionStatus::FULL : TransitionStatus::EMPTY;
}

void TransitionEffect::delayThenFinish() {
    std::weak_ptr<TransitionEffect> self = std::static_pointer_cast<TransitionEffect>(shared_from_this());
    std::make_shared<VxTimer>()->start(_finalDelayTime, [self](VxTimer& timer) {
        if (auto effect = self.lock()) effect->onFinish(timer);
    });
}

void TransitionEffect::onFinish(VxTimer&) {
    auto keep = shared_from_this();  // the callback may close the screen that holds the effect
    finished = true;
    if (!finishCallback) return;
    auto callback = finishCallback;  // a copy: the callback may replace or clear the field
    callback();
    finishCallback = nullptr;
}

void TransitionEffect::destroy() {
    // A pending finish still comes; it finds the callback cleared.
    VxTypedSpriteGroup<VxSprite>::destroy();
    finishCallback = nullptr;
}

}  // namespace vx
