#pragma once
#include <functional>
#include <memory>

#include "engine/addons/TransitionData.h"
#include "engine/game/VxState.h"

namespace vx {

class Transition;

// A screen that uncovers itself with an in-transition when created and, asked to switch,
// first plays its out-transition and lets the same switch through when that has ended.
class VxTransitionableState : public VxState {
public:
    // Taken by screens constructed without their own transitions (read at construction).
    static TransitionData::Ptr defaultTransIn;
    static TransitionData::Ptr defaultTransOut;
    // The next in-transition played is skipped; the next out-transition is cut short.
    static bool skipNextTransIn;
    static bool skipNextTransOut;
    // Back to the start-up values (between tests).
    static void resetStatics();

    explicit VxTransitionableState(TransitionData::Ptr transIn = nullptr, TransitionData::Ptr transOut = nullptr);
    std::string className() const override { return "VxTransitionableState"; }

    TransitionData::Ptr transIn;
    TransitionData::Ptr transOut;
    bool transOutFinished = false;

    // A record whose type no effect knows (null included) counts as none: createTransition
    // makes no sub-screen for it, so playing it would open a null transition, and an
    // out-transition that never ends would hold the switch for ever.
    bool get_hasTransIn() const { return playable(transIn); }
    bool get_hasTransOut() const { return playable(transOut); }
    bool exiting() const { return _exiting; }

    void create() override;
    bool switchTo(const std::shared_ptr<VxState>& nextState) override;
    void destroy() override;

    void transitionIn();
    // Plays the out-transition, then runs onExit (at once without one).
    void transitionOut(std::function<void()> onExit = nullptr);
    void transitionToState(const std::shared_ptr<VxState>& nextState);
    // The sub-screen for a record; null for a type no effect knows.
    std::shared_ptr<Transition> createTransition(const TransitionData::Ptr& data) const;
    void finishTransIn();
    void finishTransOut();

private:
    static bool playable(const TransitionData::Ptr& data);
    // A callback into this screen that does nothing once the screen is gone.
    std::function<void()> callback(void (VxTransitionableState::*method)());

    bool _exiting = false;
    std::function<void()> _onExit;
};

}  // namespace vx
