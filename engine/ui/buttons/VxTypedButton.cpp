/*
 * Turns mouse and touch input into the up, down, over and out events of a labelled button. On a
 * visible update, updateButton tests the pointers through checkInput, which hands a hit to
 * updateStatus; the handlers then change the status, drive the button's own input and fire the
 * matching event. A mouse-up listener on the stage gives a second way to release a press, outside
 * update. Because a callback may destroy the button, destroyed_ is tested again after steps that
 * can fire one. The status also selects the label's alpha and offset and the animation to play.
 */
#include "engine/ui/buttons/VxTypedButton.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/VxAnimationController.h"
#include "engine/atlas/VxAtlas.h"
#include "engine/atlas/VxNode.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/graphics/frames/VxTileFrames.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/input/mouse/VxMouseButton.h"
#include "engine/input/touch/VxTouch.h"
#include "engine/input/touch/VxTouchManager.h"
#include "engine/text/VxText.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"
#include "platform/runtime/IntMath.h"

namespace vx {

template <class T>
VxTypedButton<T>::VxTypedButton(double x, double y, VxButtonEvent::Callback onClick)
    : VxSprite(x, y),
      labelOffsets{VxPoint::get(0, 0), VxPoint::get(0, 0), VxPoint::get(0, 1)},
      onUp(std::make_shared<VxButtonEvent>(std::move(onClick))),
      onDown(std::make_shared<VxButtonEvent>()),
      onOver(std::make_shared<VxButtonEvent>()),
      onOut(std::make_shared<VxButtonEvent>()) {}

template <class T>
VxTypedButton<T>::~VxTypedButton() = default;

// The listener is set up here and not in the constructor because shared_from_this needs a
// shared_ptr that already owns the button.
template <class T>
void VxTypedButton<T>::postConstruct() {
    VxSprite::postConstruct();
    loadDefaultGraphic();
    set_status(NORMAL);
    scrollFactor->set(0, 0);
    // The token unregisters when the button is destroyed or dropped; the weak reference
    // keeps a dropped button from being reached in between.
    if (auto* stage = VxG::get_stage()) {
        std::weak_ptr<VxTypedButton> weak = std::static_pointer_cast<VxTypedButton>(shared_from_this());
        mouseUpListener_ = stage->listen(platform::MouseEvent::MOUSE_UP, [weak](platform::Event& event) {
            if (auto self = weak.lock()) self->onUpEventListener(event);
        });
    }
}

template <class T>
void VxTypedButton<T>::loadDefaultGraphic() {
    loadGraphic(DEFAULT_GRAPHIC, true, 80, 20);
}

template <class T>
void VxTypedButton<T>::graphicLoaded() {
    VxSprite::graphicLoaded();
    setupAnimation("normal", NORMAL);
    setupAnimation("highlight", HIGHLIGHT);
    setupAnimation("pressed", PRESSED);
}

// Clamps the frame so that a graphic with fewer tiles still gets the animation: with two frames
// PRESSED becomes min(2, 1) = 1, and with no frames the index is 0.
template <class T>
void VxTypedButton<T>::setupAnimation(const std::string& animationName, int frameIndex) {
    if (!animation) return;
    int index = std::max(0, std::min(frameIndex, numFrames - 1));
    animation->add(animationName, {index});
}

template <class T>
void VxTypedButton<T>::update(double elapsed) {
    if (destroyed_) return;
    // A callback may drop the last reference to the button while it is updating.
    auto keepAlive = shared_from_this();
    VxSprite::update(elapsed);
    if (visible) {
        updateButton();
        if (destroyed_) return;
        // lastStatus starts at -1, so the first visible update plays an animation even for NORMAL.
        // Later ones start an animation only when the status has changed.
        if (lastStatus != status) {
            updateStatusAnimation();
            lastStatus = status;
        }
    }
    // Runs for an invisible button too, and after the handlers, so that a press or release made
    // above is recorded before the input advances.
    input->update();
}

template <class T>
void VxTypedButton<T>::updateButton() {
    bool overlap = checkMouseOverlap();
    if (destroyed_) return;
    // Touches are asked only when no mouse button hit the button.
    if (!overlap) overlap = checkTouchOverlap();
    if (destroyed_) return;
    // The release comes before the out test: onUpHandler sets NORMAL and clears currentInput, so
    // the same release does not go on to fire onOut.
    if (currentInput && currentInput->get_justReleased() && overlap) onUpHandler();
    if (destroyed_) return;
    if (status != NORMAL && (!overlap || (currentInput && currentInput->get_justReleased()))) onOutHandler();
}

// A hit does not end the loops, so the remaining buttons and cameras still reach updateStatus. An
// input that has no recorded press position is skipped.
template <class T>
bool VxTypedButton<T>::checkMouseOverlap() {
    bool overlap = false;
    auto cameras = get_cameras();
    if (!cameras || !VxG::mouse) return false;
    for (const auto& camera : *cameras)
        for (int32_t id : mouseButtons) {
            if (destroyed_) return overlap;
            auto button = VxMouseButton::getByID(id);
            if (!button || !button->justPressedPosition) continue;
            if (checkInput(*VxG::mouse, button, *button->justPressedPosition, camera)) overlap = true;
        }
    return overlap;
}

template <class T>
bool VxTypedButton<T>::checkTouchOverlap() {
    bool overlap = false;
    auto cameras = get_cameras();
    if (!cameras || !VxG::touches) return false;
    // A copy: a callback may change the touch list.
    auto touches = VxG::touches->list;
    for (const auto& camera : *cameras)
        for (const auto& touch : touches) {
            if (destroyed_) return overlap;
            if (!touch || !touch->input || !touch->justPressedPosition) continue;
            if (checkInput(*touch, touch->input, *touch->justPressedPosition, camera)) overlap = true;
        }
    return overlap;
}

template <class T>
bool VxTypedButton<T>::checkInput(const VxPointer& pointer, const std::shared_ptr<IVxInput>& pressInput,
                                  const VxPoint& justPressedPosition, const std::shared_ptr<VxCamera>& camera) {
    // Only the input that started the press is held to the movement limit. With a limit of 4, a
    // press at (10, 10) now at (13, 14) has moved hypot(3, 4) = 5, so it is dropped and counts as
    // no overlap; a distance equal to the limit still passes.
    if (std::isfinite(maxInputMovement) && pressInput == currentInput) {
        auto screen = pointer.getScreenPosition(nullptr, VxPoint::get());
        double distance = std::hypot(screen->x() - justPressedPosition.x(), screen->y() - justPressedPosition.y());
        screen->put();
        if (distance > maxInputMovement) {
            currentInput = nullptr;
            return false;
        }
    }
    pointer.getWorldPosition(camera, pointerPoint_);
    if (!overlapsPoint(*pointerPoint_, true, camera)) return false;
    updateStatus(pressInput);
    return true;
}

// A fresh press is taken in any status and becomes currentInput. Otherwise only a NORMAL button
// reacts: an input already held counts as a press when swiping is allowed, anything else as
// hovering. A swiped press does not set currentInput, so its release may have to come from the
// stage listener.
template <class T>
void VxTypedButton<T>::updateStatus(const std::shared_ptr<IVxInput>& pressInput) {
    if (pressInput->get_justPressed()) {
        currentInput = pressInput;
        onDownHandler();
    } else if (status == NORMAL) {
        if (allowSwiping && pressInput->get_pressed())
            onDownHandler();
        else
            onOverHandler();
    }
}

template <class T>
void VxTypedButton<T>::onUpHandler() {
    set_status(NORMAL);
    input->release();
    currentInput = nullptr;
    // The state is settled before the event fires, so the callback sees a released button. The
    // local copy keeps the event alive if the callback destroys the button, which resets onUp.
    if (auto event = onUp) event->fire();
}

template <class T>
void VxTypedButton<T>::onDownHandler() {
    set_status(PRESSED);
    input->press();
    if (auto event = onDown) event->fire();
}

template <class T>
void VxTypedButton<T>::onOverHandler() {
    // With the mouse disabled there is neither a highlight nor an onOver event.
    if (VxG::mouse && !VxG::mouse->enabled) {
        set_status(NORMAL);
        return;
    }
    set_status(HIGHLIGHT);
    if (auto event = onOver) event->fire();
}

template <class T>
void VxTypedButton<T>::onOutHandler() {
    set_status(NORMAL);
    input->release();
    if (auto event = onOut) event->fire();
}

// Needs PRESSED, so a release that updateButton has already handled does not fire onUp twice. In
// the other direction, onUpHandler clears currentInput, which stops updateButton from repeating
// this one.
template <class T>
void VxTypedButton<T>::onUpEventListener(platform::Event& /*event*/) {
    if (destroyed_ || !visible || !exists || !active || status != PRESSED) return;
    auto keepAlive = shared_from_this();
    onUpHandler();
}

template <class T>
void VxTypedButton<T>::updateStatusAnimation() {
    if (animation && status >= 0 && size_t(status) < statusAnimations.size())
        animation->play(statusAnimations[size_t(status)]);
}

template <class T>
void VxTypedButton<T>::updateLabelPosition() {
    if (!label || status < 0 || status >= 3 || !labelOffsets[size_t(status)]) return;
    double baseX = pixelPerfectPosition ? std::floor(x) : x;
    double baseY = pixelPerfectPosition ? std::floor(y) : y;
    label->set_x(baseX + labelOffsets[size_t(status)]->x());
    label->set_y(baseY + labelOffsets[size_t(status)]->y());
}

// The label's alpha is the button's times the factor of the status: a button alpha of 0.5 gives
// 0.4 when NORMAL and 0.25 when PRESSED, with the default factors.
template <class T>
void VxTypedButton<T>::updateLabelAlpha() {
    if (label && status >= 0 && status < int(labelAlphas.size())) label->set_alpha(alpha * labelAlphas[size_t(status)]);
}

// Copies the values into a new point, so the old label keeps its scroll factor but no longer
// changes with the button's.
template <class T>
void VxTypedButton<T>::detachLabel(const std::shared_ptr<T>& old) {
    if (old && old->scrollFactor) old->scrollFactor = VxPoint::get(old->scrollFactor->x(), old->scrollFactor->y());
}

template <class T>
const std::shared_ptr<T>& VxTypedButton<T>::set_label(const std::shared_ptr<T>& value) {
    if (label != value) detachLabel(label);
    // The pointers are compared, not the values: a label that already shares the button's point
    // must not put it back into the pool while the button uses it.
    if (value && value->scrollFactor != scrollFactor) {
        if (value->scrollFactor) value->scrollFactor->put();
        value->scrollFactor = scrollFactor;
    }
    label = value;
    updateLabelPosition();
    return label;
}

template <class T>
int VxTypedButton<T>::set_status(int value) {
    // NORMAL and PRESSED are the ends of the accepted range, so the constants must stay
    // consecutive.
    if (value >= NORMAL && value <= PRESSED) status = value;
    updateLabelAlpha();
    return status;
}

template <class T>
double VxTypedButton<T>::set_alpha(double value) {
    VxSprite::set_alpha(value);
    updateLabelAlpha();
    return alpha;
}

template <class T>
double VxTypedButton<T>::set_x(double value) {
    VxSprite::set_x(value);
    updateLabelPosition();
    return x;
}

template <class T>
double VxTypedButton<T>::set_y(double value) {
    VxSprite::set_y(value);
    updateLabelPosition();
    return y;
}

// Works in two stages, the button first and then the label. The frames are taken again from the
// atlas node, since the old ones refer to the separate bitmap.
template <class T>
bool VxTypedButton<T>::stampOnAtlas(VxAtlas& atlas) {
    if (!graphic || !graphic->bitmap()) return false;
    auto node = atlas.addNode(graphic->bitmap(), graphic->key);
    if (!node) return false;
    // The tile size of the grid that loadGraphic cut; other frames count as one tile.
    auto grid = std::dynamic_pointer_cast<VxTileFrames>(frames);
    auto tileSize = grid && grid->tileSize ? VxPoint::get(grid->tileSize->x(), grid->tileSize->y())
                                           : VxPoint::get(frameWidth, frameHeight);
    if (auto tiles = node->getTileFrames(tileSize)) set_frames(tiles);
    if (!label) return true;
    auto labelGraphic = label->graphic;
    // The button's own frames may already have been switched here, so false does not mean that
    // nothing was changed.
    if (!labelGraphic || !labelGraphic->bitmap()) return false;
    auto labelNode = atlas.addNode(labelGraphic->bitmap(), labelGraphic->key);
    if (!labelNode) return false;
    if (auto frame = labelNode->getImageFrame()) label->set_frames(frame);
    return true;
}

template <class T>
void VxTypedButton<T>::draw() {
    if (destroyed_) return;
    VxSprite::draw();
    // Drawn after the button so that it lies on top, and on the same cameras.
    if (label && label->visible) {
        label->set_cameras(_cameras);
        label->draw();
    }
}

// The flag is set first, so a nested call returns at once. The label gets its own scroll factor
// before it is destroyed, which keeps its teardown away from the point it shared with the button;
// VxSprite::destroy comes last because the steps above still use the button's members.
template <class T>
void VxTypedButton<T>::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    mouseUpListener_.reset();
    detachLabel(label);
    label = VxDestroyUtil::destroy(label);
    onUp = VxDestroyUtil::destroy(onUp);
    onDown = VxDestroyUtil::destroy(onDown);
    onOver = VxDestroyUtil::destroy(onOver);
    onOut = VxDestroyUtil::destroy(onOut);
    for (auto& offset : labelOffsets) offset = VxDestroyUtil::put(offset);
    pointerPoint_ = VxDestroyUtil::put(pointerPoint_);
    currentInput = nullptr;
    if (input) input->release();
    VxSprite::destroy();
}

// The member definitions live in this source file, so a button with another label type needs its
// own instantiation here or it will not link.
template class VxTypedButton<VxSprite>;
template class VxTypedButton<VxText>;

}  // namespace vx
