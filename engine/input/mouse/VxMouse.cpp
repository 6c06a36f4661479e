/*
 * Keeps the state of the pointer, its three buttons and the wheel, and shows either the engine's
 * own cursor image or the system's. Stage events change buttons and wheel as they arrive, while
 * update() reads the position once per step and moves the cursor container there. Visibility is
 * spread over three places that must agree: the container, the system cursor and the image inside
 * the container, which is drawn only once the pointer is known to be in the window. Recording and
 * playback go through the same fields, so a replay looks like live input to the getters.
 */
#include "engine/input/mouse/VxMouse.h"

#include "engine/core/VxG.h"
#include "engine/core/VxGameRoot.h"
#include "engine/input/mouse/GraphicCursor.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/app/SystemCursor.h"
#include "platform/assets/Assets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace vx {

VxMouse::VxMouse(std::weak_ptr<platform::Sprite> container) : cursorContainer(std::move(container)) {
    // The container follows the pointer, so it must not take mouse events itself, or it would get
    // the clicks meant for what lies below it.
    if (auto c = cursorContainer.lock()) {
        c->setMouseEnabled(false);
        c->setMouseChildren(false);
    }
    _leftButton = std::make_shared<VxMouseButton>(VxMouseButton::LEFT);
    _middleButton = std::make_shared<VxMouseButton>(VxMouseButton::MIDDLE);
    _rightButton = std::make_shared<VxMouseButton>(VxMouseButton::RIGHT);
    _stage = VxG::get_stage();
    if (_stage) {
        using platform::MouseEvent;
        listenButton(_leftButton, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP);
        listenButton(_middleButton, MouseEvent::MIDDLE_MOUSE_DOWN, MouseEvent::MIDDLE_MOUSE_UP);
        listenButton(_rightButton, MouseEvent::RIGHT_MOUSE_DOWN, MouseEvent::RIGHT_MOUSE_UP);
        // These handlers capture this, so their tokens are kept in stageListeners_ and dropped in
        // destroy().
        stageListeners_.push_back(
            _stage->listen(MouseEvent::MOUSE_LEAVE, [this](platform::Event&) { onMouseLeave(); }));
        stageListeners_.push_back(
            _stage->listen(MouseEvent::MOUSE_MOVE, [this](platform::Event&) { onPointerMoved(); }));
        stageListeners_.push_back(_stage->listen(MouseEvent::MOUSE_WHEEL, [this](platform::Event& event) {
            if (auto* mouseEvent = event.as<MouseEvent>()) onMouseWheel(mouseEvent->delta);
        }));
    }
    gameStartToken_ = VxG::signals->postGameStart.addScoped([this] { onGameStart(); });
    platform::SystemCursor::hide();
}

VxMouse::~VxMouse() = default;

// The handlers hold the button weakly: they don't prolong its life, and an event that arrives
// after it is gone does nothing.
void VxMouse::listenButton(const std::shared_ptr<VxMouseButton>& button, const char* downType, const char* upType) {
    std::weak_ptr<VxMouseButton> weak = button;
    stageListeners_.push_back(_stage->listen(downType, [weak](platform::Event&) {
        if (auto b = weak.lock()) b->onDown();
    }));
    stageListeners_.push_back(_stage->listen(upType, [weak](platform::Event&) {
        if (auto b = weak.lock()) b->onUp();
    }));
}

void VxMouse::update() {
    // Saved before the new position is read, because get_justMoved() compares the two.
    _prevX = x;
    _prevY = y;
    if (VxG::game) {
        double rootX = VxG::game->mouseX();
        double rootY = VxG::game->mouseY();
        setGlobalScreenPositionUnsafe(rootX, rootY);
        // The container is placed in root coordinates, not world ones, so scrolling does not shift
        // the cursor image.
        if (visible)
            if (auto c = cursorContainer.lock()) {
                c->setX(rootX);
                c->setY(rootY);
            }
    }
    for (auto* button : {&_leftButton, &_middleButton, &_rightButton})
        if (*button) (*button)->update();
    // The flag lets a wheel value survive exactly one update. An event with delta 3 sets wheel to
    // 3, the next update keeps it and clears the flag, and the update after that puts it back to
    // 0.
    if (!_wheelUsed) wheel = 0;
    _wheelUsed = false;
}

void VxMouse::reset() {
    for (auto* button : {&_leftButton, &_middleButton, &_rightButton})
        if (*button) (*button)->reset();
}

void VxMouse::onMouseWheel(int32_t delta) {
    if (!enabled) return;
    // Deltas are not summed: of several events between two updates, the last one counts.
    wheel = delta;
    _wheelUsed = true;
}

// Right and middle are released here because their release may happen outside the window. The left
// button keeps its state.
void VxMouse::onMouseLeave() {
    if (_rightButton) _rightButton->onUp();
    if (_middleButton) _middleButton->onUp();
    pointerInWindow = false;
    if (_cursor) _cursor->setVisible(false);
}

void VxMouse::onPointerMoved() {
    pointerInWindow = true;
    if (_cursor) _cursor->setVisible(true);
}

void VxMouse::setContainerVisible(bool value) {
    if (auto c = cursorContainer.lock()) c->setVisible(value);
}

// The image is loaded on first use. With the system cursor chosen, the container is left as it is.
void VxMouse::showCursor() {
    if (useSystemCursor) {
        platform::SystemCursor::show();
        return;
    }
    if (!_cursor) load();
    setContainerVisible(true);
    platform::SystemCursor::hide();
}

// Hides both cursors, whichever of them is in use.
void VxMouse::hideCursor() {
    setContainerVisible(false);
    platform::SystemCursor::hide();
}

void VxMouse::showSystemCursor() {
    setContainerVisible(false);
    platform::SystemCursor::show();
}

void VxMouse::hideSystemCursor() {
    platform::SystemCursor::hide();
    if (visible) setContainerVisible(true);
}

bool VxMouse::set_visible(bool value) {
    value ? showCursor() : hideCursor();
    return visible = value;
}

// The helpers run before the field changes and don't read it, unlike showCursor(), which decides
// by it.
bool VxMouse::set_useSystemCursor(bool value) {
    value ? showSystemCursor() : hideSystemCursor();
    return useSystemCursor = value;
}

// Applies the visibility chosen before the game started, which also loads the image if it is
// needed.
void VxMouse::onGameStart() { set_visible(visible); }

namespace {

std::shared_ptr<platform::Bitmap> builtInCursor() {
    return std::make_shared<platform::Bitmap>(std::make_shared<GraphicCursor>(0, 0));
}

// Never returns null, so load() can use the result unchecked. An empty factory, a factory that
// returns null and a null bitmap all give the built-in cursor, but an unknown asset id gives a
// Bitmap without an image.
std::shared_ptr<platform::Bitmap> cursorImage(const VxCursorGraphic& graphic) {
    if (auto* factory = std::get_if<std::function<std::shared_ptr<platform::Bitmap>()>>(&graphic)) {
        auto image = *factory ? (*factory)() : nullptr;
        return image ? image : builtInCursor();
    }
    if (auto* bitmap = std::get_if<std::shared_ptr<platform::BitmapData>>(&graphic))
        return *bitmap ? std::make_shared<platform::Bitmap>(*bitmap) : builtInCursor();
    if (auto* id = std::get_if<std::string>(&graphic)) {
        if (!platform::Assets::exists(*id)) return std::make_shared<platform::Bitmap>();
        return std::make_shared<platform::Bitmap>(platform::Assets::getBitmapData(*id, false));
    }
    return builtInCursor();
}

}  // namespace

// The old image is removed first, or both would be drawn. Offsets are relative to the container,
// which sits at the pointer: with the pointer at x 100 and xOffset -8, the image starts at 92.
void VxMouse::load(VxCursorGraphic graphic, double scale, int32_t xOffset, int32_t yOffset) {
    auto container = cursorContainer.lock();
    if (_cursor && container) container->removeChild(_cursor.get());
    _cursor = cursorImage(graphic);
    _cursor->setX(xOffset);
    _cursor->setY(yOffset);
    _cursor->setScaleX(scale);
    _cursor->setScaleY(scale);
    _cursor->setVisible(pointerInWindow);
    if (container) container->addChild(_cursor);
}

// While the container is visible, the image is replaced by the built-in cursor instead of removed,
// so the pointer doesn't vanish.
void VxMouse::unload() {
    if (!_cursor) return;
    auto container = cursorContainer.lock();
    if (container && container->visible()) {
        load();
        return;
    }
    if (container) container->removeChild(_cursor.get());
    _cursor = nullptr;
}

void VxMouse::onFocusLost() {
    // Remembered before visible is cleared below, since onFocus() restores from it.
    _visibleWhenFocusLost = visible;
    if (visible) {
        setContainerVisible(false);
        platform::SystemCursor::hide();
        visible = false;
    }
    // Without focus the system's cursor is always there.
    platform::SystemCursor::show();
}

// Buttons are reset because a release may have gone unheard without focus. The system cursor
// choice comes before visibility: set_visible() has the last word, so a cursor that was hidden
// before the focus was lost is hidden again.
void VxMouse::onFocus() {
    reset();
    set_useSystemCursor(useSystemCursor);
    set_visible(_visibleWhenFocusLost);
}

void VxMouse::destroy() {
    // Listeners go first, so that no stage event reaches an object that is half taken down.
    stageListeners_.clear();
    _stage = nullptr;
    cursorContainer.reset();
    _cursor = nullptr;
    _leftButton = VxDestroyUtil::destroy(_leftButton);
    _middleButton = VxDestroyUtil::destroy(_middleButton);
    _rightButton = VxDestroyUtil::destroy(_rightButton);
    if (_cursorBitmapData) _cursorBitmapData->dispose();
    _cursorBitmapData = nullptr;
    gameStartToken_.reset();
}

// Position, left button and wheel are compared; a change of only the middle or right button yields
// no record. A wheel turn usually gives two, one with the delta and one when it returns to 0.
std::optional<MouseRecord> VxMouse::record() {
    int32_t left = _leftButton ? _leftButton->current : VxInputState::RELEASED;
    if (_lastX == _globalScreenX && _lastY == _globalScreenY && _lastLeftButtonState == left && _lastWheel == wheel)
        return std::nullopt;
    _lastX = _globalScreenX;
    _lastY = _globalScreenY;
    _lastLeftButtonState = left;
    _lastWheel = wheel;
    return MouseRecord(_globalScreenX, _globalScreenY, left, wheel);
}

void VxMouse::playback(const MouseRecord& record) {
    bool wasDown = _lastLeftButtonState == VxInputState::PRESSED || _lastLeftButtonState == VxInputState::JUST_PRESSED;
    bool isUp = record.button == VxInputState::RELEASED || record.button == VxInputState::JUST_RELEASED;
    // A recorded release is also sent as a stage event, so that stage listeners hear it. It fires
    // once: PRESSED followed by JUST_RELEASED sends it, and the RELEASED after that does not, as
    // the last state is then already up.
    if (wasDown && isUp && _stage) {
        platform::MouseEvent up(platform::MouseEvent::MOUSE_UP, true, false, record.x, record.y);
        _stage->dispatchEvent(up);
    }
    // Written after the dispatch, because this mouse's own MOUSE_UP listener changes the button
    // too and the recorded state must win.
    if (_leftButton) _leftButton->current = record.button;
    _lastLeftButtonState = record.button;
    wheel = record.wheel;
    _globalScreenX = record.x;
    _globalScreenY = record.y;
    onPointerMoved();  // the recorded pointer is where the replay puts it
    updatePositions();
}

}  // namespace vx
