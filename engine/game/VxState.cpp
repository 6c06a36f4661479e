/*
 * Runs a screen and the chain of sub-screens above it. openSubState and closeSubState only record
 * a request; tryUpdate applies it through resetSubState once the screen's own update has returned,
 * so members are not stepped while the sub-screen is being swapped. Drawing goes from the bottom
 * screen up, and destroy() takes the open sub-screen down too.
 */
#include "engine/game/VxState.h"

#include "engine/camera/CameraFrontEnd.h"
#include "engine/core/VxG.h"
#include "engine/game/VxGProperties.h"
#include "engine/game/VxSubState.h"

namespace vx {

VxState::VxState(int32_t maxSize) : VxTypedGroup<VxBasic>(maxSize) { registerGameProperties(); }

void VxState::openSubState(std::shared_ptr<VxSubState> requested) {
    _requestedSubState = std::move(requested);
    _requestSubStateReset = true;
}

// Only the flag is set: with nothing requested, resetSubState() installs null, which means closed.
void VxState::closeSubState() { _requestSubStateReset = true; }

bool VxState::switchTo(const std::shared_ptr<VxState>&) { return true; }

uint32_t VxState::get_bgColor() const { return VxG::cameras->get_bgColor(); }

uint32_t VxState::set_bgColor(uint32_t color) { return VxG::cameras->set_bgColor(color); }

void VxState::tryUpdate(double elapsed) {
    // Walks the chain: each screen updates, applies its sub-screen request, then hands on.
    VxState* screen = this;
    std::shared_ptr<VxState> hold;  // keeps the sub-screen being stepped alive
    while (screen) {
        if (screen->persistentUpdate || !screen->subState) screen->update(elapsed);
        if (screen->_requestSubStateReset) {
            // Cleared before the call, so a request made by a callback inside resetSubState()
            // stays pending for the next step.
            screen->_requestSubStateReset = false;
            screen->resetSubState();
        }
        // Read after the reset, so a sub-screen opened in this step is also stepped in it.
        hold = screen->subState;
        screen = hold.get();
    }
}

void VxState::resetSubState() {
    if (auto old = subState) {
        if (old->closeCallback) old->closeCallback();
        if (_subStateClosed) _subStateClosed->dispatch(old);
        if (destroySubStates) old->destroy();
    }
    subState = std::move(_requestedSubState);
    _requestedSubState = nullptr;
    if (!subState) return;
    auto opened = subState;
    if (!persistentUpdate) VxG::inputs->onStateSwitch();
    opened->_parentState = std::static_pointer_cast<VxState>(weak_from_this().lock());
    // create() runs on the first opening only; a sub-screen that was kept alive comes back without
    // building its content again.
    if (!opened->_created) {
        opened->_created = true;
        opened->create();
    }
    if (opened->openCallback) opened->openCallback();
    if (_subStateOpened) _subStateOpened->dispatch(opened);
}

VxState::SubStateSignal& VxState::get_subStateOpened() {
    if (!_subStateOpened) _subStateOpened = std::make_shared<SubStateSignal>();
    return *_subStateOpened;
}

VxState::SubStateSignal& VxState::get_subStateClosed() {
    if (!_subStateClosed) _subStateClosed = std::make_shared<SubStateSignal>();
    return *_subStateClosed;
}

void VxState::draw() {
    if (persistentDraw || !subState) VxTypedGroup<VxBasic>::draw();
    if (auto sub = subState) sub->draw();
}

void VxState::destroy() {
    if (_subStateOpened) _subStateOpened->destroy();
    if (_subStateClosed) _subStateClosed->destroy();
    // Detached before it is destroyed, so code run by its destroy() finds no open sub-screen here.
    if (auto sub = std::move(subState)) {
        subState = nullptr;
        sub->destroy();
    }
    VxTypedGroup<VxBasic>::destroy();
}

}  // namespace vx
