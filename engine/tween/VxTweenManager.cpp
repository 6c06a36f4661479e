/*
 * Keeps the list of tweens, steps them and finds those acting on a given object. A step has two
 * passes: update() advances the active tweens, then calls finish() on those that reported
 * finished. Tween code may change the list during a walk, so walks over the live list go by index,
 * re-read the size and hold a shared_ptr to the current tween.
 */
#include "engine/tween/VxTweenManager.h"

#include <stdexcept>

#include "engine/core/VxG.h"
#include "engine/tween/TweenFields.h"

namespace vx {

VxTweenManager::VxTweenManager() {
    set_visible(false);
    // The listener is bound to this because self() would return null inside a constructor. Without
    // VxG::signals nothing is subscribed, and screen switches do not clear this manager.
    if (VxG::signals)
        switchListener_ = VxG::signals->preStateSwitch.addScoped(VxListener<>::method(this, &VxTweenManager::clear));
}

std::shared_ptr<VxTween> VxTweenManager::remove(const std::shared_ptr<VxTween>& tween, bool destroy) {
    if (!tween) return tween;
    tween->set_active(false);
    if (destroy) tween->destroy();
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        if (_tweens[i] != tween) continue;
        // Removing B from [A, B, C, D] leaves [A, D, C], so the list order is not stable. Only the
        // first match goes.
        _tweens[i] = _tweens.back();
        _tweens.pop_back();
        break;
    }
    return tween;
}

void VxTweenManager::clear() {
    // Taken out first: a destroy that reaches back into the manager sees an empty list.
    auto dropped = std::move(_tweens);
    _tweens.clear();
    for (auto& tween : dropped) {
        tween->set_active(false);
        tween->destroy();
    }
}

void VxTweenManager::update(double elapsed) {
    if (_tweens.empty()) return;
    std::vector<std::shared_ptr<VxTween>> finished;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        auto tween = _tweens[i];  // kept alive while a callback removes it
        if (!tween->active) continue;
        tween->update(elapsed);
        if (tween->finished) finished.push_back(tween);
    }
    for (auto& tween : finished) tween->finish();
}

void VxTweenManager::completeAll() {
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        auto tween = _tweens[i];
        // BACKWARD does not affect the test: PINGPONG | BACKWARD is 20, and 20 & 6 is 4, so it is
        // skipped; ONESHOT | BACKWARD is 24, and 24 & 6 is 0, so it is stepped.
        bool repeats = (tween->type & (VxTweenType::LOOPING | VxTweenType::PINGPONG)) != 0;
        if (!repeats && tween->active) tween->update(COMPLETE_ELAPSED);
    }
}

void VxTweenManager::forEach(const std::function<void(VxTween&)>& function) {
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        auto tween = _tweens[i];
        function(*tween);
    }
}

void VxTweenManager::cancelTweensOf(const platform::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    forEachTweensOf(object, fieldPaths, [](VxTween& tween) { tween.cancel(); });
}

void VxTweenManager::completeTweensOf(const platform::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    forEachTweensOf(object, fieldPaths, [](VxTween& tween) {
        bool repeats = (tween.type & (VxTweenType::LOOPING | VxTweenType::PINGPONG)) != 0;
        if (!repeats && tween.active) tween.update(COMPLETE_ELAPSED);
    });
}

void VxTweenManager::forEachTweensOf(const platform::Dynamic& object, const std::vector<std::string>& fieldPaths,
                                     const std::function<void(VxTween&)>& function) {
    if (object.isNull()) throw std::runtime_error("Cannot cancel tween variables of an object that is null.");

    if (fieldPaths.empty()) {
        for (std::size_t i = _tweens.size(); i-- > 0;) {
            if (i >= _tweens.size()) continue;  // the function removed several tweens
            auto tween = _tweens[i];
            if (tween->isTweenOf(object)) function(*tween);
        }
        return;
    }

    std::vector<FieldRef> fields;
    // Paths that do not resolve are dropped. If none resolves, no tween matches, unlike an empty
    // fieldPaths, which matches on the object alone.
    for (auto& path : fieldPaths)
        if (auto ref = resolveFieldPath(object, path)) fields.push_back(std::move(*ref));
    for (std::size_t i = _tweens.size(); i-- > 0;) {
        if (i >= _tweens.size()) continue;
        auto tween = _tweens[i];
        for (auto& ref : fields) {
            if (!tween->isTweenOf(ref.owner, ref.field)) continue;
            function(*tween);
            // One call per visit is enough, and the function may have destroyed the tween, so it
            // is not asked about further fields.
            break;
        }
    }
}

void VxTweenManager::destroy() {
    VxBasic::destroy();
    switchListener_.reset();
}

std::shared_ptr<VxTweenManager> VxTweenManager::self() {
    return std::static_pointer_cast<VxTweenManager>(weak_from_this().lock());
}

}  // namespace vx
