/*
 * Holds the named animations of a sprite and decides what drives its frame: the current animation,
 * a prerotated one, or a frame set directly. The add methods turn prefixes, numbers or names into
 * sprite frame indices and store them as lists under a name. play makes one of them current,
 * update moves it, and set_frameIndex shows a frame and fires the callback. Changes to _curAnim or
 * the prerotated animation are followed by reportState, which tells the sprite whether there is
 * anything to update. The table and the prerotated animation sit in extra_, which is created when
 * first needed.
 */
#include "engine/animation/VxAnimationController.h"

#include <algorithm>

#include "engine/core/VxG.h"
#include "engine/graphics/frames/VxFramesCollection.h"
#include "platform/runtime/NumberParse.h"

namespace vx {

// Null without a sprite or without its frames; the searches below then end early.
std::shared_ptr<VxFramesCollection> VxAnimationController::spriteFrames() const {
    auto s = sprite();
    return s ? s->get_frames() : nullptr;
}

int VxAnimationController::get_frames() const {
    auto s = sprite();
    return s ? s->get_numFrames() : 0;
}

void VxAnimationController::store(const std::string& name, Indices&& frames, double frameRate, bool looped, bool flipX,
                                  bool flipY) {
    // An empty result stores nothing, so an animation already under this name stays.
    if (frames.empty()) return;
    animationTable()[name] = std::make_shared<VxAnimation>(
        weak_from_this(), name, std::make_shared<Indices>(std::move(frames)), frameRate, looped, flipX, flipY);
}

void VxAnimationController::add(const std::string& name, const Indices& frames, double frameRate, bool looped,
                                bool flipX, bool flipY) {
    add(name, std::make_shared<Indices>(frames), frameRate, looped, flipX, flipY);
}

void VxAnimationController::add(const std::string& name, const VxAnimation::FrameList& frames, double frameRate,
                                bool looped, bool flipX, bool flipY) {
    if (!frames) return;
    int numFrames = get_frames();
    auto list = frames;
    // Backwards, so an erase does not move entries still to be tested.
    for (std::size_t i = list->size(); i-- > 0;) {
        if ((*list)[i] < numFrames) continue;
        // The given list may belong to another animation, as in copyFrom, so it is copied before
        // the first removal. With 4 sprite frames {0, 5, 3} becomes a new {0, 3}; a list with
        // nothing to drop stays shared.
        if (list == frames) list = std::make_shared<Indices>(*frames);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (list->empty()) return;
    animationTable()[name] =
        std::make_shared<VxAnimation>(weak_from_this(), name, list, frameRate, looped, flipX, flipY);
}

void VxAnimationController::findByPrefix(std::vector<std::shared_ptr<VxFrame>>& animFrames, const std::string& prefix) {
    auto frames = spriteFrames();
    if (!frames) return;
    // Frames without a name are passed over, so byPrefixHelper may read the names it is given.
    for (const auto& frame : frames->frames)
        if (frame && frame->name && frame->name->starts_with(prefix)) animFrames.push_back(frame);
}

void VxAnimationController::byPrefixHelper(Indices& addTo, std::vector<std::shared_ptr<VxFrame>>& animFrames,
                                           const std::string& prefix) {
    if (animFrames.empty()) return;
    const std::string& first = *animFrames.front()->name;
    // The first name stands for the rest: for "walk0001.png" and the prefix "walk" the dot is at 8
    // and the postfix length is 12 - 8 = 4. The search starts after the prefix, so a dot inside it
    // does not count.
    std::size_t dot = first.find('.', prefix.size());
    int postfixLength = dot == std::string::npos ? 0 : static_cast<int>(first.size() - dot);
    VxFrame::sort(animFrames, static_cast<int>(prefix.size()), postfixLength);
    for (const auto& frame : animFrames) addTo.push_back(getFrameIndex(frame));
}

void VxAnimationController::addByPrefix(const std::string& name, const std::string& prefix, int frameRate, bool looped,
                                        bool flipX, bool flipY) {
    if (!spriteFrames()) return;
    std::vector<std::shared_ptr<VxFrame>> found;
    findByPrefix(found, prefix);
    Indices indices;
    byPrefixHelper(indices, found, prefix);
    store(name, std::move(indices), frameRate, looped, flipX, flipY);
}

// The text of a name between a prefix and a postfix, as a string's substring from one
// index to another reads it (indices exchanged when the first is larger).
static std::string_view between(const std::string& name, std::size_t from, std::size_t to) {
    // Prefix and postfix may overlap: for the name "walk1", prefix "walk1" and postfix "1" the
    // indices are 5 and 4. Unexchanged, the unsigned difference would wrap round.
    if (from > to) std::swap(from, to);
    return std::string_view(name).substr(from, to - from);
}

int VxAnimationController::findSpriteFrame(const std::string& prefix, int index, const std::string& postfix) {
    auto frames = spriteFrames();
    if (!frames) return -1;
    int count = std::min(get_frames(), frames->get_numFrames());
    for (int i = 0; i < count; ++i) {
        const auto& frame = frames->frames[i];
        if (!frame || !frame->name) continue;
        const std::string& n = *frame->name;
        if (!n.starts_with(prefix) || !n.ends_with(postfix)) continue;
        // Compared as a number and not as text: "walk12.png" with prefix "walk" and postfix ".png"
        // answers to index 12. The first match wins.
        auto number = platform::parseInt(between(n, prefix.size(), n.size() - postfix.size()));
        if (number && *number == index) return i;
    }
    return -1;
}

void VxAnimationController::byIndicesHelper(Indices& addTo, const std::string& prefix, const Indices& indices,
                                            const std::string& postfix) {
    for (int index : indices) {
        int found = findSpriteFrame(prefix, index, postfix);
        // A number without a frame is left out; the order and repeats of the given numbers are
        // kept.
        if (found != -1) addTo.push_back(found);
    }
}

void VxAnimationController::addByIndices(const std::string& name, const std::string& prefix, const Indices& indices,
                                         const std::string& postfix, int frameRate, bool looped, bool flipX,
                                         bool flipY) {
    if (!spriteFrames()) return;
    Indices found;
    byIndicesHelper(found, prefix, indices, postfix);
    store(name, std::move(found), frameRate, looped, flipX, flipY);
}

void VxAnimationController::byNamesHelper(Indices& addTo, const std::vector<std::string>& frameNames) {
    auto frames = spriteFrames();
    if (!frames) return;
    // Unknown names are left out, so the list may be shorter than the names given.
    for (const auto& frameName : frameNames)
        if (auto frame = frames->getByName(frameName)) addTo.push_back(getFrameIndex(frame));
}

void VxAnimationController::byStringIndicesHelper(Indices& addTo, const std::string& prefix,
                                                  const std::vector<std::string>& indices, const std::string& postfix) {
    std::vector<std::string> names;
    names.reserve(indices.size());
    // The index is joined as text, so "03" and "3" ask for different names, unlike the numeric
    // comparison in findSpriteFrame.
    for (const auto& index : indices) names.push_back(prefix + index + postfix);
    byNamesHelper(addTo, names);
}

void VxAnimationController::addByStringIndices(const std::string& name, const std::string& prefix,
                                               const std::vector<std::string>& indices, const std::string& postfix,
                                               int frameRate, bool looped, bool flipX, bool flipY) {
    if (!spriteFrames()) return;
    Indices found;
    byStringIndicesHelper(found, prefix, indices, postfix);
    store(name, std::move(found), frameRate, looped, flipX, flipY);
}

void VxAnimationController::addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                                       int frameRate, bool looped, bool flipX, bool flipY) {
    if (!spriteFrames()) return;
    Indices found;
    byNamesHelper(found, frameNames);
    store(name, std::move(found), frameRate, looped, flipX, flipY);
}

int VxAnimationController::getFrameIndex(const std::shared_ptr<VxFrame>& frame) const {
    auto frames = spriteFrames();
    return frames ? frames->getFrameIndex(frame) : -1;
}

void VxAnimationController::append(const std::string& name, const Indices& frames) {
    auto anim = getByName(name);
    if (!anim || !anim->frames) return;
    // The list is extended in place, so an animation sharing it gets the new frames too. Indices
    // beyond the sprite's frames are dropped.
    int numFrames = get_frames();
    for (int f : frames)
        if (f < numFrames) anim->frames->push_back(f);
}

// The common gate of the append methods that search: a null result, for an unknown name, a missing
// list or a sprite without frames, makes them do nothing.
VxAnimation::Ptr VxAnimationController::appendTarget(const std::string& name) const {
    auto anim = getByName(name);
    return anim && anim->frames && spriteFrames() ? anim : nullptr;
}

void VxAnimationController::appendByPrefix(const std::string& name, const std::string& prefix) {
    auto anim = appendTarget(name);
    if (!anim) return;
    std::vector<std::shared_ptr<VxFrame>> found;
    findByPrefix(found, prefix);
    // The sort covers the newly found frames; those already in the list keep their places in
    // front.
    byPrefixHelper(*anim->frames, found, prefix);
}

void VxAnimationController::appendByIndices(const std::string& name, const std::string& prefix, const Indices& indices,
                                            const std::string& postfix) {
    if (auto anim = appendTarget(name)) byIndicesHelper(*anim->frames, prefix, indices, postfix);
}

void VxAnimationController::appendByStringIndices(const std::string& name, const std::string& prefix,
                                                  const std::vector<std::string>& indices, const std::string& postfix) {
    if (auto anim = appendTarget(name)) byStringIndicesHelper(*anim->frames, prefix, indices, postfix);
}

void VxAnimationController::appendByNames(const std::string& name, const std::vector<std::string>& frameNames) {
    if (auto anim = appendTarget(name)) byNamesHelper(*anim->frames, frameNames);
}

void VxAnimationController::play(const Name& animName, bool force, bool reversed, int frame) {
    if (!animName) {
        if (auto current = _curAnim) current->stop();
        _curAnim = nullptr;
        reportState();
        return;
    }
    auto anim = getByName(*animName);
    // An unknown name leaves the current animation as it is.
    if (!anim) return;
    // These stay false when nothing was current or the same animation is played again, so a
    // flipped one then marks the sprite dirty too.
    bool oldFlipX = false, oldFlipY = false;
    if (auto current = _curAnim; current && current->name != animName) {
        oldFlipX = current->flipX;
        oldFlipY = current->flipY;
        current->stop();
    }
    // Made current before play, which can fire the finish callback; that callback then finds the
    // new animation in place.
    _curAnim = anim;
    reportState();
    anim->play(force, reversed, frame);
    if (anim->flipX != oldFlipX || anim->flipY != oldFlipY)
        if (auto s = sprite()) s->set_dirty(true);
}

void VxAnimationController::pause() {
    if (auto current = _curAnim) current->pause();
}
void VxAnimationController::resume() {
    if (auto current = _curAnim) current->resume();
}
void VxAnimationController::stop() {
    if (auto current = _curAnim) current->stop();
}
// The local pointer keeps the animation alive if a finish callback clears _curAnim during the
// call.
void VxAnimationController::reset() {
    if (auto current = _curAnim) current->reset();
}
void VxAnimationController::finish() {
    if (auto current = _curAnim) current->finish();
}
void VxAnimationController::reverse() {
    if (auto current = _curAnim) current->reverse();
}

std::map<std::string, VxAnimation::Ptr>& VxAnimationController::animationTable() {
    if (!extra_) extra_ = std::make_unique<Extra>();
    return extra_->_animations;
}

const std::shared_ptr<VxPrerotatedAnimation>& VxAnimationController::prerotated() const {
    // An empty pointer that outlives the call, so a reference can be returned when extra_ does not
    // exist.
    static const std::shared_ptr<VxPrerotatedAnimation> none;
    return extra_ ? extra_->_prerotated : none;
}

VxAnimationController::~VxAnimationController() {
    // The controller is being destroyed here, so the sprite must not keep the reference.
    if (auto s = sprite()) s->animationStateChanged(*this, false);
}

void VxAnimationController::reportState() {
    // A paused or finished current animation still counts as not idle.
    if (auto s = sprite()) s->animationStateChanged(*this, !_curAnim && !prerotated());
}

void VxAnimationController::update(double elapsed) {
    // The current animation goes first; the sprite's angle is followed just when there is none.
    if (auto current = _curAnim)
        current->update(elapsed);
    else if (auto rotated = prerotated())
        if (auto s = sprite()) rotated->set_angle(s->get_angle());
}

void VxAnimationController::randomFrame() {
    if (auto current = _curAnim) current->stop();
    // Cleared before the frame is set, so the callback reports no animation name.
    _curAnim = nullptr;
    reportState();
    set_frameIndex(VxG::random ? VxG::random->int_(0, get_frames() - 1) : 0);
}

VxAnimation::Ptr VxAnimationController::getByName(const std::string& name) const {
    if (!extra_) return nullptr;
    auto it = extra_->_animations.find(name);
    return it == extra_->_animations.end() ? nullptr : it->second;
}

void VxAnimationController::fireCallback() {
    if (!callback) return;
    auto current = _curAnim;
    // A copy is called, so the callback may replace itself. Without a current animation the frame
    // index stands in for the position too.
    auto cb = callback;
    cb(current ? current->name : std::nullopt, current ? current->get_curFrame() : frameIndex, frameIndex);
}

void VxAnimationController::fireFinishCallback(const Name& name) {
    if (!finishCallback) return;
    auto cb = finishCallback;
    cb(name);
}

void VxAnimationController::remove(const std::string& name) {
    auto anim = getByName(name);
    if (!anim) return;
    // The current animation is dropped first: a destroyed animation is never played again.
    if (anim == _curAnim) _curAnim = nullptr;
    reportState();
    // extra_ exists, because the name was found in it; anim keeps the object alive until destroy
    // has run.
    extra_->_animations.erase(name);
    anim->destroy();
}

void VxAnimationController::clearAnimations() {
    std::map<std::string, VxAnimation::Ptr> animations;
    // Taken out first, so the controller already holds no animations when the sprite is told and
    // the objects are destroyed.
    if (extra_) animations.swap(extra_->_animations);
    _curAnim = nullptr;
    reportState();
    for (auto& entry : animations) entry.second->destroy();
}

void VxAnimationController::clearPrerotated() {
    if (extra_) {
        if (auto rotated = std::move(extra_->_prerotated)) rotated->destroy();
        extra_->_prerotated = nullptr;
    }
    reportState();
}

void VxAnimationController::destroyAnimations() {
    clearAnimations();
    clearPrerotated();
}

void VxAnimationController::destroy() {
    destroyAnimations();
    callback = nullptr;
    finishCallback = nullptr;
    // Detached from its sprite, it can no longer say when it plays again.
    if (auto s = sprite()) s->animationStateChanged(*this, false);
    // Last, because the reports above reach the sprite through it.
    _sprite.reset();
}

VxAnimationController::Ptr VxAnimationController::copyFrom(const Ptr& controller) {
    // Copying from itself would destroy the animations before they are read.
    if (!controller || controller.get() == this) return shared_from_this();
    destroyAnimations();
    // add drops indices this sprite has no frame for; otherwise the lists are shared with the
    // source.
    if (controller->extra_)
        for (const auto& [name, anim] : controller->extra_->_animations)
            add(name, anim->frames, anim->get_frameRate(), anim->looped, anim->flipX, anim->flipY);
    if (controller->prerotated()) createPrerotated();
    if (auto name = controller->get_name()) play(name);
    set_frameIndex(controller->frameIndex);
    return shared_from_this();
}

void VxAnimationController::createPrerotated(Ptr controller) {
    destroyAnimations();
    // Without a controller this one serves as owner. The owner's sprite gives the baked angle,
    // this sprite the angle to show.
    Ptr owner = controller ? controller : shared_from_this();
    auto ownerSprite = owner->sprite();
    auto s = sprite();
    if (!ownerSprite || !s) return;
    if (!extra_) extra_ = std::make_unique<Extra>();
    auto rotated = std::make_shared<VxPrerotatedAnimation>(owner, ownerSprite->get_bakedRotationAngle());
    extra_->_prerotated = rotated;
    reportState();
    rotated->set_angle(s->get_angle());
}

VxAnimation::Ptr VxAnimationController::set_curAnim(const VxAnimation::Ptr& anim) {
    if (anim != _curAnim) {
        if (auto current = _curAnim) current->stop();
        if (anim) anim->play();
    }
    _curAnim = anim;
    reportState();
    return anim;
}

VxAnimationController::Name VxAnimationController::set_name(const Name& value) {
    play(value);
    return value;
}

VxAnimationController::Name VxAnimationController::get_frameName() const {
    auto s = sprite();
    auto frame = s ? s->get_frame() : nullptr;
    return frame ? frame->name : std::nullopt;
}

VxAnimationController::Name VxAnimationController::set_frameName(const Name& value) {
    auto frames = spriteFrames();
    if (!frames || !value) return value;
    auto frame = frames->getByName(*value);
    // An unknown frame name changes nothing, and the current animation goes on.
    if (!frame) return value;
    if (auto current = _curAnim) current->stop();
    _curAnim = nullptr;
    reportState();
    set_frameIndex(getFrameIndex(frame));
    return value;
}

bool VxAnimationController::set_paused(bool value) {
    if (auto current = _curAnim) value ? current->pause() : current->resume();
    return value;
}

bool VxAnimationController::set_finished(bool value) {
    if (value)
        if (auto current = _curAnim) current->finish();
    return value;
}

int VxAnimationController::set_frameIndex(int frame) {
    auto s = sprite();
    auto frames = s ? s->get_frames() : nullptr;
    int numFrames = s ? s->get_numFrames() : 0;
    // Leaves the index as it is and fires no callback; a count of 0 would also make the remainder
    // below undefined.
    if (!frames || numFrames <= 0) return frameIndex;
    // Too large an index wraps: 12 with 10 frames becomes 2.
    frame %= numFrames;
    s->set_frame(frames->getByIndex(frame));
    frameIndex = frame;
    fireCallback();
    return frameIndex;
}

}  // namespace vx
