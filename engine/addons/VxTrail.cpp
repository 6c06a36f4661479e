/*
 * Keeps a short history of a target sprite's state and shows it through a row of ghost sprites.
 * Each time the update counter reaches the delay, record puts the target's state at the front of
 * the lists and place applies entry i to ghost i. The lists share one index and are cut to the
 * trail length, so the oldest entry falls off the end.
 */
#include "engine/addons/VxTrail.h"

#include "engine/animation/VxAnimation.h"
#include "engine/util/VxDestroyUtil.h"

namespace vx {

VxTrail::VxTrail(VxSprite::Ptr target, std::optional<VxGraphicAsset> graphic, int length, int delay, double alpha,
                 double diff)
    : VxTypedSpriteGroup(0, 0),
      target(std::move(target)),
      delay(delay),
      _initialLength(length),
      _graphic(std::move(graphic)),
      _transp(alpha),
      _difference(diff) {}

void VxTrail::postConstruct() {
    VxTypedSpriteGroup::postConstruct();
    // The target's origin is copied once here; ghosts turn around this copy even if the target's
    // origin changes later.
    _spriteOrigin = VxPoint::get(target ? target->origin->x() : 0, target ? target->origin->y() : 0);
    increaseLength(_initialLength);
    set_solid(false);
}

void VxTrail::increaseLength(int amount) {
    if (amount <= 0) return;
    _trailLength += amount;
    for (int i = 0; i < amount; ++i) {
        auto ghost = VxSprite::create(0, 0);
        if (_graphic)
            ghost->loadGraphic(*_graphic);
        else if (target)
            ghost->loadGraphicFromSprite(*target);
        // A ghost shows recorded frames only: its own copy of the animation stays still.
        ghost->animation->set_curAnim(nullptr);
        // A ghost stays hidden until place has a record for it.
        ghost->set_exists(false);
        add(ghost);
        ghost->set_alpha(_transp);
        // The running alpha is kept between calls, so ghosts added later go on fading from where
        // the last ones stopped: 0.4, 0.35, 0.3 and so on with the defaults.
        _transp -= _difference;
        ghost->set_solid(get_solid());
        if (ghost->alpha <= 0) ghost->kill();
    }
}

template <class T>
void VxTrail::cacheValue(std::vector<T>& list, T value) {
    list.insert(list.begin(), std::move(value));
    if (list.size() > std::size_t(_trailLength)) list.resize(std::size_t(_trailLength));
}

// Once the list is full, the oldest point is moved to the front and overwritten instead of
// fetching a new one: with length 3, [C, B, A] becomes [D, C, B], with D in A's point. Needs a
// trail length of at least 1, which update checks, since back() on an empty list is undefined.
void VxTrail::cachePoint(std::vector<VxPoint::Ptr>& list, double x, double y) {
    VxPoint::Ptr point;
    if (list.size() >= std::size_t(_trailLength)) {
        point = list.back();
        list.pop_back();
    } else {
        point = VxPoint::get();
    }
    point->set(x, y);
    list.insert(list.begin(), point);
}

void VxTrail::record() {
    // The offset is taken off here, so a ghost's position already includes it.
    cachePoint(_recentPositions, target->x - target->offset->x(), target->y - target->offset->y());
    if (rotationsEnabled) cacheValue(_recentAngles, target->angle);
    if (scalesEnabled) cachePoint(_recentScales, target->scale->x(), target->scale->y());
    if (recordsFrames()) {
        const auto& anim = target->animation ? target->animation->get_curAnim() : nullptr;
        cacheValue(_recentFrames, target->animation ? target->animation->get_frameIndex() : 0);
        // Two flips cancel out: a flipped target playing a flipped animation is recorded as not
        // flipped.
        cacheValue(_recentFlipX, target->flipX != (anim && anim->flipX));
        cacheValue(_recentFlipY, target->flipY != (anim && anim->flipY));
    }
}

// Expects i to be within the recorded positions. The other lists can be shorter, as when a feature
// is switched on later, so each is checked: a missing angle or frame becomes 0, a missing flip
// false, and a missing scale leaves the ghost's scale alone.
void VxTrail::place(VxSprite& ghost, std::size_t i) {
    const auto& position = _recentPositions[i];
    if (xEnabled) ghost.set_x(position->x());
    if (yEnabled) ghost.set_y(position->y());
    if (rotationsEnabled) {
        ghost.set_angle(i < _recentAngles.size() ? _recentAngles[i] : 0);
        ghost.origin->set(_spriteOrigin->x(), _spriteOrigin->y());
    }
    if (scalesEnabled && i < _recentScales.size()) ghost.scale->set(_recentScales[i]->x(), _recentScales[i]->y());
    if (recordsFrames()) {
        ghost.animation->set_curAnim(nullptr);
        ghost.animation->set_frameIndex(i < _recentFrames.size() ? _recentFrames[i] : 0);
        ghost.set_flipX(i < _recentFlipX.size() && _recentFlipX[i]);
        ghost.set_flipY(i < _recentFlipY.size() && _recentFlipY[i]);
    }
    ghost.set_exists(true);
}

void VxTrail::update(double elapsed) {
    ++_counter;
    if (target && group && _counter >= delay && _trailLength >= 1) {
        // With a delay of 3, the third, sixth and ninth updates record.
        _counter = 0;
        record();
        for (std::size_t i = 0; i < _recentPositions.size() && i < std::size_t(group->length); ++i)
            if (auto ghost = group->members->at(i)) place(*ghost, i);
    }
    VxTypedSpriteGroup::update(elapsed);
}

void VxTrail::resetTrail() {
    _recentPositions.clear();
    _recentAngles.clear();
    _recentScales.clear();
    _recentFrames.clear();
    _recentFlipX.clear();
    _recentFlipY.clear();
    forEach([](const std::shared_ptr<VxSprite>& ghost) { ghost->set_exists(false); });
}

void VxTrail::changeGraphic(const std::optional<VxGraphicAsset>& graphic) {
    // Stored before the early return because recordsFrames reads it: while a replacement is set,
    // ghosts no longer follow the target's frames.
    _graphic = graphic;
    if (!graphic || !group) return;
    for (int i = 0; i < _trailLength && i < group->length; ++i)
        if (auto ghost = group->members->at(std::size_t(i))) ghost->loadGraphic(*graphic);
}

void VxTrail::changeValuesEnabled(bool angle, bool x, bool y, bool scale) {
    rotationsEnabled = angle;
    xEnabled = x;
    yEnabled = y;
    scalesEnabled = scale;
}

void VxTrail::destroy() {
    // The points go back to their pool before resetTrail clears the lists, and resetTrail still
    // walks the ghosts, so both come before the base class's destroy.
    VxDestroyUtil::putArray(_recentPositions);
    VxDestroyUtil::putArray(_recentScales);
    resetTrail();
    _spriteOrigin = VxDestroyUtil::put(_spriteOrigin);
    target = nullptr;
    _graphic.reset();
    VxTypedSpriteGroup::destroy();
}

}  // namespace vx
