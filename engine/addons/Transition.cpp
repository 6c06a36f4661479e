/*
 * Wraps one transition effect in a sub-screen: the constructor picks the effect from the record's
 * type and adds it as a member, and the status, start and callback calls pass straight through to
 * it. Without an effect those calls do nothing, so a caller need not check the type first.
 */
#include "engine/addons/Transition.h"

#include "engine/addons/TransitionEffect.h"
#include "engine/addons/TransitionFade.h"
#include "engine/addons/TransitionTiles.h"

namespace vx {

Transition::Transition(const TransitionData::Ptr& data) : _effect(createEffect(data)) {
    if (!_effect) return;
    // A zero scroll factor keeps the effect fixed to the screen while the camera scrolls.
    _effect->scrollFactor->set(0, 0);
    add(_effect);
}

std::shared_ptr<TransitionEffect> Transition::createEffect(const TransitionData::Ptr& data) {
    if (!data || !data->type) return nullptr;
    if (*data->type == "fade") return VxSprite::create<TransitionFade>(data);
    if (*data->type == "tiles") return VxSprite::create<TransitionTiles>(data);
    return nullptr;
}

void Transition::setStatus(int32_t status) {
    if (_effect) _effect->setStatus(status);
}

void Transition::start(int32_t status) {
    if (_effect) _effect->start(status);
}

std::function<void()> Transition::get_finishCallback() const {
    return _effect ? _effect->finishCallback : nullptr;
}

std::function<void()> Transition::set_finishCallback(std::function<void()> callback) {
    if (!_effect) return nullptr;
    _effect->finishCallback = std::move(callback);
    return _effect->finishCallback;
}

void Transition::destroy() {
    VxSubState::destroy();
    if (_effect) {
        _effect->finishCallback = nullptr;
        _effect->destroy();
        _effect = nullptr;
    }
}

}  // namespace vx
