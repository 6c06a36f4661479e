#include "engine/addons/TransitionEffect.h"

#include "engine/timer/VxTimer.h"

namespace vx {

TransitionEffect::TransitionEffect(TransitionData::Ptr data) : _data(std::move(data)) {}

void TransitionEffect::start(int32_t status) {
    _started = true;
    _endStatus = status == TransitionStatus::IN ? TransitionStatus::FULL : TransitionStatus::EMPTY;
}

void TransitionEffect::delayThenFinish() {
    if (_finishTimer) _finishTimer->cancel();
    _finishTimer = std::make_shared<VxTimer>();
    std::weak_ptr<TransitionEffect> self = std::static_pointer_cast<TransitionEffect>(shared_from_this());
    _finishTimer->start(_finalDelayTime, [self](VxTimer&) {
        if (auto effect = self.lock()) effect->onFinish();
    });
}

void TransitionEffect::onFinish() {
    _finishTimer = nullptr;
    finished = true;
    if (auto callback = std::move(finishCallback)) {
        finishCallback = nullptr;
        callback();
    }
}

void TransitionEffect::destroy() {
    if (_finishTimer) {
        _finishTimer->cancel();
        _finishTimer = nullptr;
    }
    VxTypedSpriteGroup<VxSprite>::destroy();
    finishCallback = nullptr;
}

}  // namespace vx
