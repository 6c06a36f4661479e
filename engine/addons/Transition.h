#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/addons/TransitionData.h"
#include "engine/game/VxSubState.h"

namespace vx {

class TransitionEffect;

// The sub-screen a screen opens over itself to play one transition effect, updated once
// per frame like any member, so a sweep lasts its duration. A record of a type no effect
// knows gives a sub-screen without effect, which does nothing.
class Transition : public VxSubState {
public:
    explicit Transition(const TransitionData::Ptr& data);
    std::string className() const override { return "Transition"; }

    // The effect for a record: "fade", "tiles", else null.
    static std::shared_ptr<TransitionEffect> createEffect(const TransitionData::Ptr& data);

    void setStatus(int32_t status);
    void start(int32_t status);
    // Stored in the effect; reads null and stores nothing without one.
    std::function<void()> get_finishCallback() const;
    std::function<void()> set_finishCallback(std::function<void()> callback);

    const std::shared_ptr<TransitionEffect>& effect() const { return _effect; }

    void destroy() override;

private:
    std::shared_ptr<TransitionEffect> _effect;
};

}  // namespace vx
