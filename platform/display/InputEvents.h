#pragma once
#include <cstdint>
#include <string>

#include "platform/display/Event.h"

namespace platform {

// "keyDown" / "keyUp". keyCode is the engine key code (see KeyCodes.h); charCode the
// character of a printable key (never 0 for one), 0 for every other key.
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, int32_t keyCode, int32_t charCode, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), keyCode(keyCode), charCode(charCode) {}

    int32_t keyCode;
    int32_t charCode;
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
    // True for a key-down produced by the keyboard's auto-repeat.
    bool repeat = false;
};

// Mouse events. stageX/Y are stage pixels, localX/Y the same point in the target's space.
// delta: wheel notches, positive upward.
class MouseEvent : public Event {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false, double localX = 0,
                        double localY = 0)
        : Event(std::move(type), bubbles, cancelable), localX(localX), localY(localY) {}

    double stageX = 0;
    double stageY = 0;
    double localX;
    double localY;
    int32_t delta = 0;
    bool buttonDown = false;
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
};

// "touchBegin" / "touchMove" / "touchEnd". touchPointID stays the same for one finger
// from its begin to its end.
class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";

    TouchEvent(std::string type, int32_t touchPointID, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), touchPointID(touchPointID) {}

    int32_t touchPointID;
    double stageX = 0;
    double stageY = 0;
    double localX = 0;
    double localY = 0;
    bool isPrimaryTouchPoint = false;
};

// "textInput": typed text that no key-down carried (input methods, composed characters
// beyond the first), for editable fields. UTF-8.
class TextEvent : public Event {
public:
    static constexpr const char* TEXT_INPUT = "textInput";

    TextEvent(std::string type, std::string text, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), text(std::move(text)) {}

    std::string text;
};

}  // namespace platform
