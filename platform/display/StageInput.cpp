/*
 * Turns window input into display events: the send methods pick a target, fill in an event and
 * dispatch it. Pointer input goes to the object under the pointer, keys and text to the focused
 * object, and the stage stands in when there is none. dispatchMouse reads pointerX_, pointerY_ and
 * leftDown_, so a sender updates them before dispatching. Listeners may drop display objects, so a
 * target needed across several dispatches is held by a shared_ptr meanwhile.
 */
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

const char* buttonEventType(MouseButton button, bool down) {
    switch (button) {
        case MouseButton::MIDDLE: return down ? MouseEvent::MIDDLE_MOUSE_DOWN : MouseEvent::MIDDLE_MOUSE_UP;
        case MouseButton::RIGHT: return down ? MouseEvent::RIGHT_MOUSE_DOWN : MouseEvent::RIGHT_MOUSE_UP;
        case MouseButton::LEFT: break;
    }
    return down ? MouseEvent::MOUSE_DOWN : MouseEvent::MOUSE_UP;
}

template <class E>
void setModifiers(E& event, KeyModifiers mods) {
    event.shiftKey = mods.shift;
    event.ctrlKey = mods.ctrl;
    event.altKey = mods.alt;
}

}  // namespace

// owned_ notes whether a shared_ptr managed the object at this moment; without it, an expired
// life_ could mean either destroyed since or never shared.
Stage::DisplayRef::DisplayRef(DisplayObject* object)
    : raw_(object), life_(object ? object->weak_from_this() : std::weak_ptr<Object>{}), owned_(!life_.expired()) {}

void Stage::dispatchOn(DisplayObject& target, Event& event) {
    // Keeps the target alive through its own dispatch even if a listener drops the last other
    // reference; null for an object that no shared_ptr owns.
    std::shared_ptr<Object> keep = target.weak_from_this().lock();
    target.dispatchEvent(event);
}

DisplayObject* Stage::pointerTarget(double x, double y) {
    DisplayObject* target = pointerTargetAt({x, y});
    return target ? target : this;
}

DisplayObject* Stage::keyTarget() {
    auto focused = focus_.lock();
    // Focus left on an object that has since moved off this stage is ignored, and the stage gets
    // the key.
    return focused && focused->stage() == this ? focused.get() : this;
}

void Stage::dispatchMouse(DisplayObject& target, const char* type, KeyModifiers mods, int32_t delta) {
    Point local = target.globalToLocal({pointerX_, pointerY_});
    MouseEvent event(type, true, false, local.x, local.y);
    event.stageX = pointerX_;
    event.stageY = pointerY_;
    event.delta = delta;
    event.buttonDown = leftDown_;
    setModifiers(event, mods);
    dispatchOn(target, event);
}

void Stage::updateHover(DisplayObject* target) {
    if (target == this) target = nullptr;
    DisplayObject* old = hovered_.get();
    if (old == target) return;
    // Stored before either event goes out, so a listener that causes another hover update already
    // sees the new state.
    hovered_ = DisplayRef(target);
    std::shared_ptr<Object> keep = target ? target->weak_from_this().lock() : nullptr;
    if (old) dispatchMouse(*old, MouseEvent::MOUSE_OUT, {});
    // A mouseOut listener may have taken the new object away.
    if (target && hovered_.get() == target) dispatchMouse(*target, MouseEvent::MOUSE_OVER, {});
}

void Stage::sendKey(bool down, int32_t keyCode, int32_t charCode, KeyModifiers mods, bool repeat) {
    KeyboardEvent event(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, keyCode, charCode);
    setModifiers(event, mods);
    event.repeat = repeat;
    dispatchOn(*keyTarget(), event);
}

void Stage::sendText(const std::string& utf8) {
    TextEvent event(TextEvent::TEXT_INPUT, utf8);
    dispatchOn(*keyTarget(), event);
}

void Stage::sendMouseMove(double x, double y) {
    pointerX_ = x;
    pointerY_ = y;
    DisplayObject* target = pointerTarget(x, y);
    std::shared_ptr<Object> keep = target->weak_from_this().lock();
    updateHover(target);
    dispatchMouse(*target, MouseEvent::MOUSE_MOVE, {});
}

void Stage::sendMouseButton(MouseButton button, bool down, double x, double y, KeyModifiers mods) {
    pointerX_ = x;
    pointerY_ = y;
    DisplayObject* target = pointerTarget(x, y);
    std::shared_ptr<Object> keep = target->weak_from_this().lock();
    updateHover(target);
    // Set after the hover events and before the button event: on a press, mouseOver still reports
    // buttonDown false while mouseDown reports true.
    if (button == MouseButton::LEFT) leftDown_ = down;
    dispatchMouse(*target, buttonEventType(button, down), mods);
    if (button != MouseButton::LEFT) return;
    if (down) {
        pressedLeft_ = DisplayRef(target);
    } else {
        bool sameObject = pressedLeft_.get() == target;
        // Forgotten before the click goes out, so each press yields at most one click. Pressing on
        // A and releasing on B yields none, as the two targets differ.
        pressedLeft_ = DisplayRef();
        if (sameObject) dispatchMouse(*target, MouseEvent::CLICK, mods);
    }
}

void Stage::sendMouseWheel(int32_t delta, KeyModifiers mods) {
    DisplayObject* target = pointerTarget(pointerX_, pointerY_);
    dispatchMouse(*target, MouseEvent::MOUSE_WHEEL, mods, delta);
}

void Stage::sendMouseLeave() {
    updateHover(nullptr);
    MouseEvent event(MouseEvent::MOUSE_LEAVE, false);
    event.stageX = pointerX_;
    event.stageY = pointerY_;
    event.buttonDown = leftDown_;
    dispatchEvent(event);
}

void Stage::sendTouch(const char* type, int32_t touchPointID, double x, double y, bool primary) {
    // A touch uses its own coordinates and leaves the stored pointer position, hover and left
    // button state alone.
    DisplayObject* target = pointerTarget(x, y);
    Point local = target->globalToLocal({x, y});
    TouchEvent event(type, touchPointID);
    event.stageX = x;
    event.stageY = y;
    event.localX = local.x;
    event.localY = local.y;
    event.isPrimaryTouchPoint = primary;
    dispatchOn(*target, event);
}

}  // namespace platform
