// The cursor presses widgets by imitating the mouse: the pointer goes to the widget's centre
// and the platform's own mouse events are sent on the stage.
#include <cmath>
#include <utility>

#include "engine/camera/VxCamera.h"
#include "engine/core/BaseScaleMode.h"
#include "engine/core/VxG.h"
#include "engine/core/VxGameRoot.h"
#include "engine/core/VxInputState.h"
#include "engine/core/VxKey.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/ui/cursor/VxBaseMultiInput.h"
#include "engine/ui/cursor/VxUICursor.h"
#include "engine/ui/cursor/VxUIMouse.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"
#include "platform/runtime/IntMath.h"

namespace vx {

// True as soon as one click binding is held; with no bindings in keysClick it is false.
bool VxUICursor::_clickKeysPressed() const {
    for (const auto& binding : keysClick)
        if (binding->pressed()) return true;
    return false;
}

bool VxUICursor::_clickKeysJustPressed() const {
    for (const auto& binding : keysClick)
        if (binding->justPressed()) return true;
    return false;
}

// Press on the first frame, pointer kept on the widget while held, release the frame after.
void VxUICursor::_checkClickKeys() {
    // The break below ends the scan at the first binding that was just pressed, so two click keys
    // going down in the same frame send one press.
    for (const auto& binding : keysClick) {
        if (!binding->justPressed()) continue;
        // The flag uses up one press: it is cleared and no mouse down is sent from here. _doInput
        // clears the same flag, so whichever method runs first consumes it.
        if (ignoreNextInput) {
            ignoreNextInput = false;
        } else {
            _clickPressed = true;
            // Back to zero so that the release branch below, which needs a time above zero, cannot
            // run for this press yet.
            _clickTime = 0;
            _doPress();
        }
        break;
    }
    if (_clickKeysPressed()) {
        _clickPressed = true;
        _doMouseMove();
    } else if (_clickTime > 0 && _clickPressed) {
        // _doRelease reads _clickPressed to decide whether a CLICK follows the MOUSE_UP, so the
        // flag may only be cleared after the call.
        _doRelease();
        _clickPressed = false;
    }
}

// Gives null when location refers to no widget, which atPoint takes as nothing to act on.
// Otherwise the caller has to return the point with put().
VxPoint::Ptr VxUICursor::_getWidgetPoint(std::shared_ptr<VxCamera> camera) const {
    auto widget = getCurrentWidget();
    if (!widget) return nullptr;
    if (!camera) camera = VxG::camera;
    auto point = widget->getScreenPosition();
    if (camera) point->set(point->x() * camera->totalScaleX, point->y() * camera->totalScaleY);
    point->add(widget->get_width() / 2, widget->get_height() / 2);
    return point;
}

void VxUICursor::sendMouseEvent(const char* type, double localX, double localY) const {
    auto* stage = VxG::get_stage();
    if (!stage) return;
    platform::MouseEvent event(type, true, false, localX, localY);
    // Modifier flags are read at the moment of sending; without a keyboard the event keeps the
    // ones it was constructed with.
    if (VxG::keys) {
        event.ctrlKey = VxG::keys->checkStatus(VxKey::CONTROL, VxInputState::PRESSED);
        event.altKey = VxG::keys->checkStatus(VxKey::ALT, VxInputState::PRESSED);
        event.shiftKey = VxG::keys->checkStatus(VxKey::SHIFT, VxInputState::PRESSED);
    }
    stage->dispatchEvent(event);
}

namespace {

// Runs `act` at `point`, or at the cursor's current widget point, which goes back to the
// pool afterwards; false when there is no point to act at.
template <typename Act>
bool atPoint(const VxUICursor& cursor, VxPoint::Ptr point, Act act) {
    // Noted before point is filled in, because only a point fetched here goes back to the pool.
    // One that was passed in stays with the caller.
    const bool obtained = !point;
    if (obtained) point = cursor._getWidgetPoint();
    if (!point) return false;
    act(*point);
    if (obtained) point->put();
    return true;
}

double cameraZoom() { return VxG::camera ? VxG::camera->zoom : 1; }

}  // namespace

void VxUICursor::_doMouseMove(VxPoint::Ptr point) {
    atPoint(*this, std::move(point), [this](const VxPoint& at) {
        // With dispatchEvents off a move has no effect at all, whereas a press or release still
        // reaches the callback.
        if (!dispatchEvents) return;
        if (VxG::mouse && VxG::scaleMode) VxG::mouse->setGlobalScreenPositionUnsafe(at.x(), at.y());
        // From now on VxUIMouse::update keeps the position set here, until _doRelease turns the
        // flag on again.
        if (_newMouse) _newMouse->updateGlobalScreenPosition = false;
        sendMouseEvent(platform::MouseEvent::MOUSE_MOVE, at.x(), at.y());
    });
}

void VxUICursor::_doPress(VxPoint::Ptr point) {
    // The widget is taken before the event goes out, so the callback names the one that was
    // pressed even if a listener moves the cursor meanwhile.
    auto widget = getCurrentWidget();
    if (!widget) return;
    atPoint(*this, std::move(point), [&](const VxPoint& at) {
        const double zoom = cameraZoom();
        if (dispatchEvents) sendMouseEvent(platform::MouseEvent::MOUSE_DOWN, zoom * at.x(), zoom * at.y());
        if (callback) callback("cursor_down", widget);
    });
}

void VxUICursor::_doRelease(VxPoint::Ptr point) {
    auto widget = getCurrentWidget();
    if (!widget) return;
    const bool released = atPoint(*this, std::move(point), [&](const VxPoint& at) {
        const double zoom = cameraZoom();
        if (dispatchEvents) {
            sendMouseEvent(platform::MouseEvent::MOUSE_UP, zoom * at.x(), zoom * at.y());
            // A release without a press under way sends the MOUSE_UP alone, though the callback
            // still gets "cursor_click".
            if (_clickPressed) sendMouseEvent(platform::MouseEvent::CLICK, zoom * at.x(), zoom * at.y());
        }
        if (callback) callback("cursor_click", widget);
    });
    if (!released) return;
    // The pointer goes back to where the real mouse is.
    if (_newMouse && VxG::game && VxG::scaleMode) {
        _newMouse->updateGlobalScreenPosition = true;
        _newMouse->setGlobalScreenPositionUnsafe(platform::toInt32(VxG::game->mouseX()),
                                                 platform::toInt32(VxG::game->mouseY()));
    }
}

}  // namespace vx
