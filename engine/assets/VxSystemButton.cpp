/*
 * Drives an icon button from four mouse listeners. A press sets _mouseDown, and a release acts
 * only when that flag is set and the button is enabled, flipping toggled before the handler runs.
 */
#include "engine/assets/VxSystemButton.h"

#include "platform/display/Bitmap.h"
#include "platform/display/InputEvents.h"

namespace vx {

using platform::MouseEvent;

VxSystemButton::VxSystemButton(std::shared_ptr<platform::BitmapData> icon, std::function<void()> upHandler,
                               bool toggleMode) {
    if (icon) changeIcon(std::move(icon));
    this->upHandler = std::move(upHandler);
    this->toggleMode = toggleMode;
    // The listeners capture a bare this, so their tokens are members that destroy() can reset to
    // end the listening.
    upToken_ = listen(MouseEvent::MOUSE_UP, [this](platform::Event&) { onMouseUp(); });
    downToken_ = listen(MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onMouseDown(); });
    outToken_ = listen(MouseEvent::MOUSE_OUT, [this](platform::Event&) { onMouseOut(); });
    overToken_ = listen(MouseEvent::MOUSE_OVER, [this](platform::Event&) { onMouseOver(); });
}

void VxSystemButton::changeIcon(std::shared_ptr<platform::BitmapData> icon) {
    if (_icon) removeChild(_icon.get());
    _icon = std::make_shared<platform::Bitmap>(std::move(icon), false);
    addChild(_icon);
}

bool VxSystemButton::set_toggled(bool value) {
    // Outside toggle mode the flag still changes, but the alpha is left to the hover code.
    if (toggleMode) setAlpha(value ? 0.3 : 1);
    return toggled = value;
}

void VxSystemButton::destroy() {
    upToken_.reset();
    downToken_.reset();
    outToken_.reset();
    overToken_.reset();
    _icon = nullptr;
    upHandler = nullptr;
}

void VxSystemButton::onMouseDown() { _mouseDown = true; }

void VxSystemButton::onMouseOver() {
    if (enabled) setAlpha(alpha() - 0.2);
}

void VxSystemButton::onMouseOut() {
    if (enabled) setAlpha(alpha() + 0.2);
}

void VxSystemButton::onMouseUp() {
    if (!enabled || !_mouseDown) return;
    set_toggled(!toggled);
    _mouseDown = false;
    // Runs a copy, because the handler may call destroy(), which empties upHandler while the
    // function is still running.
    if (auto handler = upHandler) handler();
}

}  // namespace vx
