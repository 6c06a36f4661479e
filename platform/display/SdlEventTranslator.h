#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/display/SdlKeyMap.h"
#include "platform/display/Stage.h"

namespace platform {

// Turns SDL events into stage events. One per window; the app loop calls dispatch()
// for each polled event and flush() once the queue is empty.
//
// Keys: one "keyDown" and one "keyUp" per physical key (auto-repeat gives more
// "keyDown"s with repeat set). A printable key's "keyDown" waits for the SDL text
// event that follows it, so it carries the typed character; when no text comes (Ctrl
// held, or the next event is something else, or flush()) it carries the key's own
// character. Its "keyUp" carries the same code and character. Typed text that belongs
// to no key-down goes out as "textInput".
//
// Mouse: stage pixels (window coordinates); wheel notches, positive upward.
// Touch: each SDL finger gets the smallest id not held by another finger, kept until it
// lifts; the first finger down while none is down is the primary one. Positions are
// scaled from SDL's 0..1 to stage pixels. Window: focus gives "activate" /
// "deactivate", a size change "resize", the pointer leaving "mouseLeave".
class SdlEventTranslator {
public:
    void dispatch(const SDL_Event& event, Stage& stage);
    // Sends a key-down still waiting for its text.
    void flush(Stage& stage);

private:
    struct PendingKey {
        SDL_Scancode scancode;
        int32_t keyCode;
        int32_t ownChar;
        KeyModifiers mods;
        bool repeat;
    };

    void keyDown(const SDL_KeyboardEvent& key, Stage& stage);
    void keyUp(const SDL_KeyboardEvent& key, Stage& stage);
    void textInput(const char* utf8, Stage& stage);
    void sendKeyDown(const PendingKey& key, int32_t charCode, Stage& stage);
    void mouseButton(const SDL_MouseButtonEvent& button, Stage& stage);
    void finger(const SDL_TouchFingerEvent& finger, Stage& stage);
    void window(const SDL_WindowEvent& window, Stage& stage);
    int32_t claimTouchId();

    std::optional<PendingKey> pending_;
    // Code and character sent with each held key's key-down, for its key-up.
    std::map<SDL_Scancode, SdlKey> heldKeys_;
    // Modifiers of the latest key event, for pointer events.
    KeyModifiers mods_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int32_t> touchIds_;
    std::optional<int32_t> primaryTouch_;
};

}  // namespace platform
