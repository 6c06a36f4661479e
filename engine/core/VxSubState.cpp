/*
 * Forwards a close request to the parent only while this is the parent's current sub-screen, and
 * drops callbacks and parent link on destroy.
 */
#include "engine/core/VxSubState.h"

namespace vx {

VxSubState::VxSubState(uint32_t bgColor) : _bgColor(bgColor) {}

void VxSubState::close() {
    auto parent = _parentState.lock();
    if (parent && parent->subState.get() == this) parent->closeSubState();
}

void VxSubState::destroy() {
    VxState::destroy();
    openCallback = nullptr;
    closeCallback = nullptr;
    _parentState.reset();
}

}  // namespace vx
