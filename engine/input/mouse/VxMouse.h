#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/IVxInputManager.h"
#include "engine/input/VxPointer.h"
#include "engine/input/mouse/VxMouseButton.h"
#include "engine/input/replay/MouseRecord.h"
#include "engine/signal/VxSignalToken.h"
#include "platform/display/EventDispatcher.h"

namespace platform {
class Bitmap;
class BitmapData;
class Sprite;
class Stage;
}  // namespace platform

namespace vx {

// What load() makes the cursor image from: nothing (the built-in cursor), a factory of
// the image, a bitmap, or an asset id.
using VxCursorGraphic = std::variant<std::monostate, std::function<std::shared_ptr<platform::Bitmap>()>,
                                     std::shared_ptr<platform::BitmapData>, std::string>;

// The game's mouse (VxG::mouse): a pointer with three buttons, a wheel and its own cursor image.
class VxMouse : public VxPointer, public IVxInputManager {
public:
    explicit VxMouse(std::weak_ptr<platform::Sprite> cursorContainer);
    ~VxMouse() override;
    std::string className() const override { return "VxMouse"; }

    // False: button and wheel events are ignored (positions still update).
    bool enabled = true;
    // The delta of the latest wheel event (positive upward), for the one step after it.
    int32_t wheel = 0;
    std::weak_ptr<platform::Sprite> cursorContainer;

    std::shared_ptr<VxMouseButton> _leftButton;
    std::shared_ptr<VxMouseButton> _middleButton;
    std::shared_ptr<VxMouseButton> _rightButton;
    std::shared_ptr<platform::Bitmap> _cursor;
    std::shared_ptr<platform::BitmapData> _cursorBitmapData;
    bool _wheelUsed = false;
    bool _visibleWhenFocusLost = true;
    // Whether the pointer is over the window, as far as the game has heard: until it moves
    // there (or a replay moves it) the cursor image is not drawn, so the first frames show
    // no cursor at a place the pointer never was.
    bool pointerInWindow = false;
    int32_t _lastX = 0;
    int32_t _lastY = 0;
    int32_t _lastWheel = 0;
    int32_t _lastLeftButtonState = 0;
    int32_t _prevX = 0;
    int32_t _prevY = 0;
    platform::Stage* _stage = nullptr;

    bool get_pressed() const { return isPressed(_leftButton); }
    bool get_pressedMiddle() const { return isPressed(_middleButton); }
    bool get_pressedRight() const { return isPressed(_rightButton); }
    bool get_justPressed() const { return isJustPressed(_leftButton); }
    bool get_justPressedMiddle() const { return isJustPressed(_middleButton); }
    bool get_justPressedRight() const { return isJustPressed(_rightButton); }
    bool get_justReleased() const { return isJustReleased(_leftButton); }
    bool get_justReleasedMiddle() const { return isJustReleased(_middleButton); }
    bool get_justReleasedRight() const { return isJustReleased(_rightButton); }
    int32_t get_justPressedTimeInTicks() const { return pressTime(_leftButton); }
    int32_t get_justPressedTimeInTicksMiddle() const { return pressTime(_middleButton); }
    int32_t get_justPressedTimeInTicksRight() const { return pressTime(_rightButton); }
    // The world position changed in this step (a scroll under a still mouse counts).
    bool get_justMoved() const { return x != _prevX || y != _prevY; }

    void update() override;
    // Puts the three buttons back to released.
    void reset() override;
    void onFocus() override;
    void onFocusLost() override;
    // Safe twice; events arriving afterwards change nothing.
    void destroy() override;

    void load(VxCursorGraphic graphic = {}, double scale = 1, int32_t xOffset = 0, int32_t yOffset = 0);
    void unload();
    void showCursor();
    void hideCursor();
    void showSystemCursor();
    void hideSystemCursor();
    bool get_visible() const { return visible; }
    bool set_visible(bool value);
    bool get_useSystemCursor() const { return useSystemCursor; }
    bool set_useSystemCursor(bool value);
    void onGameStart();
    void onMouseWheel(int32_t delta);
    void onMouseLeave();
    void onPointerMoved();

    // None when nothing changed since the previous record.
    std::optional<MouseRecord> record();
    void playback(const MouseRecord& record);

private:
    static bool isPressed(const std::shared_ptr<VxMouseButton>& b) { return b && b->get_pressed(); }
    static bool isJustPressed(const std::shared_ptr<VxMouseButton>& b) { return b && b->get_justPressed(); }
    static bool isJustReleased(const std::shared_ptr<VxMouseButton>& b) { return b && b->get_justReleased(); }
    static int32_t pressTime(const std::shared_ptr<VxMouseButton>& b) { return b ? b->justPressedTimeInTicks : -1; }
    void setContainerVisible(bool value);
    void listenButton(const std::shared_ptr<VxMouseButton>& button, const char* downType, const char* upType);

    // Whether a cursor is shown, and whether it is the system's: written through their setters.
    bool visible = true;
    bool useSystemCursor = false;
    std::vector<platform::ListenerToken> stageListeners_;
    VxSignalToken gameStartToken_;
};

}  // namespace vx
