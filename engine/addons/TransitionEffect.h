#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/addons/TransitionData.h"
#include "engine/spritegroup/VxTypedSpriteGroup.h"

namespace vx {

class VxTimer;

// Base of the transition effects: the start/status protocol and the finish that comes
// one timer update after the sweep ended. Made with VxSprite::create.
class TransitionEffect : public VxTypedSpriteGroup<VxSprite> {
public:
    explicit TransitionEffect(TransitionData::Ptr data);
    std::string className() const override { return "TransitionEffect"; }

    // Called once when the effect has finished, then cleared.
    std::function<void()> finishCallback;
    bool finished = false;

    // Begins a sweep: IN ends FULL, every other status ends EMPTY.
    virtual void start(int32_t status);
    // Shows a settled status at once; nothing in the base.
    virtual void setStatus(int32_t status) { (void)status; }
    // Safe twice; a pending finish still comes, without the callback.
    void destroy() override;

    int32_t endStatus() const { return _endStatus; }

protected:
    // Subclasses call it when their sweep has ended.
    void delayThenFinish();
    // The timer callback of delayThenFinish.
    void onFinish(VxTimer& timer);

    bool _started = false;
    int32_t _endStatus = TransitionStatus::IN;
    double _finalDelayTime = 0;
    TransitionData::Ptr _data;
};

}  // namespace vx
