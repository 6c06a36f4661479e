#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

enum class StageScaleMode { EXACT_FIT, NO_BORDER, NO_SCALE, SHOW_ALL };
enum class StageAlign { TOP, BOTTOM, LEFT, RIGHT, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT };
enum class StageDisplayState { NORMAL, FULL_SCREEN, FULL_SCREEN_INTERACTIVE };
enum class MouseButton { LEFT, MIDDLE, RIGHT };

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Root of the display tree, one per window. Besides the tree it keeps the window-level
// state (size, frame rate, display state, focus, pointer) and turns input into events:
// the send* calls are what the SDL translator and the headless harness feed.
class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height);
    ~Stage() override;
    std::string className() const override { return "Stage"; }

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // New client size; dispatches "resize" on the stage when it changed. Sizes below 1 become 1.
    void resize(int width, int height);

    // Frames per second wanted by the loop, kept within 0.01 .. 1000 (non-finite writes ignored).
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);

    StageScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(StageScaleMode m) { scaleMode_ = m; }
    StageAlign align() const { return align_; }
    void setAlign(StageAlign a) { align_ = a; }

    StageDisplayState displayState() const { return displayState_; }
    // Stores the state and, when it changed, tells the window (the handler set by the app).
    void setDisplayState(StageDisplayState state);
    void setDisplayStateHandler(std::function<void(StageDisplayState)> handler) {
        displayStateHandler_ = std::move(handler);
    }

    // Render context of the window ("opengl" for ours).
    const std::string& contextType() const { return contextType_; }

    // Keyboard focus: key events go to it (bubbling to the stage) while it is on this stage.
    std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<DisplayObject>& object) { focus_ = object; }

    // Last pointer position in stage pixels.
    double pointerX() const { return pointerX_; }
    double pointerY() const { return pointerY_; }

    // Window focus: broadcasts "activate" / "deactivate" when the state changes.
    void setActive(bool active);

    // Sends a non-bubbling event of this type to every display object (on a stage or
    // not) that listens to it, in the order they started listening.
    static void broadcast(const std::string& type);
    void broadcastEnterFrame() { broadcast(Event::ENTER_FRAME); }

    // Input entry points. Key and text events go to the focus (else the stage). Pointer
    // events go to the topmost interactive object under the point (else the stage) and
    // bubble; moving onto another object sends "mouseOut" then "mouseOver", and a left
    // press and release on the same object adds "click". "mouseLeave" goes to the stage.
    void sendKey(bool down, int32_t keyCode, int32_t charCode, KeyModifiers mods = {}, bool repeat = false);
    void sendText(const std::string& utf8);
    void sendMouseMove(double x, double y);
    void sendMouseButton(MouseButton button, bool down, double x, double y, KeyModifiers mods = {});
    void sendMouseWheel(int32_t delta, KeyModifiers mods = {});
    void sendMouseLeave();
    // type: TouchEvent::TOUCH_BEGIN / TOUCH_MOVE / TOUCH_END; x, y in stage pixels.
    void sendTouch(const char* type, int32_t touchPointID, double x, double y, bool primary);

private:
    // A display object that reads as null once it is gone. Objects not held by a
    // shared_ptr (a stage on the stack) are taken to live as long as the stage.
    class DisplayRef {
    public:
        DisplayRef() = default;
        explicit DisplayRef(DisplayObject* object);
        DisplayObject* get() const { return owned_ && life_.expired() ? nullptr : raw_; }

    private:
        DisplayObject* raw_ = nullptr;
        std::weak_ptr<Object> life_;
        bool owned_ = false;
    };

    // Object to receive a pointer event at (x, y): the topmost interactive one, else the stage.
    DisplayObject* pointerTarget(double x, double y);
    // Dispatches mouseOut / mouseOver when the object under the pointer changed (the
    // stage itself is never hovered; null: nothing is).
    void updateHover(DisplayObject* target);
    DisplayObject* keyTarget();
    void dispatchMouse(DisplayObject& target, const char* type, KeyModifiers mods, int32_t delta = 0);
    // Dispatches on `target`, keeping it alive (when shared) while listeners run.
    static void dispatchOn(DisplayObject& target, Event& event);

    int width_, height_;
    double frameRate_ = 30;
    StageScaleMode scaleMode_ = StageScaleMode::SHOW_ALL;
    StageAlign align_ = StageAlign::TOP_LEFT;
    StageDisplayState displayState_ = StageDisplayState::NORMAL;
    std::function<void(StageDisplayState)> displayStateHandler_;
    std::string contextType_ = "opengl";
    std::weak_ptr<DisplayObject> focus_;
    bool active_ = true;
    double pointerX_ = 0, pointerY_ = 0;
    bool leftDown_ = false;
    DisplayRef hovered_;
    // Target of the left button's press, for "click".
    DisplayRef pressedLeft_;
};

}  // namespace platform
