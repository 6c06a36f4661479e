/*
 * Plays a covering effect around the entry and exit of a screen. create opens a sub-screen that
 * starts full and clears; switchTo holds the switch back, starts the out-transition and remembers
 * the next screen in `_onExit`. When the effect ends, finishTransOut sets transOutFinished before
 * it runs `_onExit`, so the repeated request gets through. `_exiting` keeps a second request from
 * starting another transition.
 */
#include "engine/addons/VxTransitionableState.h"

#include "engine/addons/Transition.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"

namespace vx {

TransitionData::Ptr VxTransitionableState::defaultTransIn;
TransitionData::Ptr VxTransitionableState::defaultTransOut;
bool VxTransitionableState::skipNextTransIn = false;
bool VxTransitionableState::skipNextTransOut = false;

void VxTransitionableState::resetStatics() {
    defaultTransIn = nullptr;
    defaultTransOut = nullptr;
    skipNextTransIn = false;
    skipNextTransOut = false;
}

VxTransitionableState::VxTransitionableState(TransitionData::Ptr transIn, TransitionData::Ptr transOut)
    : transIn(transIn ? std::move(transIn) : defaultTransIn),
      transOut(transOut ? std::move(transOut) : defaultTransOut) {}

bool VxTransitionableState::playable(const TransitionData::Ptr& data) {
    return data && data->type && (*data->type == "fade" || *data->type == "tiles");
}

std::function<void()> VxTransitionableState::callback(void (VxTransitionableState::*method)()) {
    // shared_from_this needs a screen already held by a shared_ptr, so this cannot be used from
    // the constructor.
    std::weak_ptr<VxTransitionableState> self = std::static_pointer_cast<VxTransitionableState>(shared_from_this());
    return [self, method] {
        if (auto screen = self.lock()) ((*screen).*method)();
    };
}

void VxTransitionableState::create() {
    VxState::create();
    transitionIn();
}

bool VxTransitionableState::switchTo(const std::shared_ptr<VxState>& nextState) {
    if (!get_hasTransOut()) return true;
    // While the out-transition plays, further requests return false and are dropped, even for
    // another screen: the first one decides where the switch goes.
    if (!_exiting) transitionToState(nextState);
    return transOutFinished;
}

void VxTransitionableState::transitionIn() {
    if (!get_hasTransIn()) return;
    // Checked after get_hasTransIn, so a screen without an in-transition leaves the flag set for a
    // later one.
    if (skipNextTransIn) {
        skipNextTransIn = false;
        finishTransIn();
        return;
    }
    // Not null, since get_hasTransIn and createTransition both ask playable. Keep the two tests
    // the same, as the result is used unchecked.
    auto transition = createTransition(transIn);
    // Full before it opens, so the screen is covered from the start; the OUT below then uncovers
    // it.
    transition->setStatus(TransitionStatus::FULL);
    openSubState(transition);
    transition->set_finishCallback(callback(&VxTransitionableState::finishTransIn));
    transition->start(TransitionStatus::OUT);
}

void VxTransitionableState::transitionToState(const std::shared_ptr<VxState>& nextState) {
    // Set before the transition starts, because finishTransOut reads it to decide whether to close
    // the sub-screen.
    _exiting = true;
    transitionOut([nextState] { VxG::switchState(nextState); });
    if (skipNextTransOut) {
        // Cleared before finishTransOut, which starts the switch, so the skip is used only once.
        skipNextTransOut = false;
        finishTransOut();
    }
}

void VxTransitionableState::transitionOut(std::function<void()> onExit) {
    _onExit = std::move(onExit);
    if (get_hasTransOut()) {
        auto transition = createTransition(transOut);
        transition->setStatus(TransitionStatus::EMPTY);
        openSubState(transition);
        // The callback is in place before start, so the end of the effect cannot be missed.
        transition->set_finishCallback(callback(&VxTransitionableState::finishTransOut));
        transition->start(TransitionStatus::IN);
        return;
    }
    if (_onExit) _onExit();
}

std::shared_ptr<Transition> VxTransitionableState::createTransition(const TransitionData::Ptr& data) const {
    if (!playable(data)) return nullptr;
    auto transition = std::make_shared<Transition>(data);
    // On the topmost camera: its region is in screen pixels, which a zoomed game camera
    // below (a stage far out) would shrink to the middle of the screen.
    if (VxG::cameras && !VxG::cameras->list.empty())
        transition->set_cameras(std::make_shared<std::vector<std::shared_ptr<VxCamera>>>(
            std::vector<std::shared_ptr<VxCamera>>{VxG::cameras->list.back()}));
    return transition;
}

void VxTransitionableState::finishTransIn() { closeSubState(); }

void VxTransitionableState::finishTransOut() {
    transOutFinished = true;
    // When leaving, the covering effect stays open so the old screen does not show again before
    // the switch. After a plain transitionOut the screen lives on and has to be uncovered.
    if (!_exiting) closeSubState();
    if (_onExit) _onExit();
}

void VxTransitionableState::destroy() {
    VxState::destroy();
    transIn = nullptr;
    transOut = nullptr;
    // The stored function holds the next screen, so clearing it lets go of that reference.
    _onExit = nullptr;
}

}  // namespace vx
