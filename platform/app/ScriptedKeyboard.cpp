/*
 * Builds one SDL event per scripted stroke. The strokes must be passed in the order they are
 * played, because each call reads and updates the held modifiers and the pointer's place left by
 * the calls before it.
 */
#include "platform/app/ScriptedKeyboard.h"

namespace platform {

namespace {

Uint16 modifierFlag(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LSHIFT:
            return KMOD_LSHIFT;
        case SDL_SCANCODE_RSHIFT:
            return KMOD_RSHIFT;
        case SDL_SCANCODE_LCTRL:
            return KMOD_LCTRL;
        case SDL_SCANCODE_RCTRL:
            return KMOD_RCTRL;
        case SDL_SCANCODE_LALT:
            return KMOD_LALT;
        case SDL_SCANCODE_RALT:
            return KMOD_RALT;
        case SDL_SCANCODE_LGUI:
            return KMOD_LGUI;
        case SDL_SCANCODE_RGUI:
            return KMOD_RGUI;
        default:
            // KMOD_NONE is 0, so an ordinary key leaves mod_ unchanged both when it goes down and
            // when it comes up.
            return KMOD_NONE;
    }
}

}  // namespace

SDL_Event ScriptedKeyboard::event(const KeyStroke& stroke, Uint32 windowId) {
    SDL_Event event{};
    if (stroke.kind == KeyStroke::Kind::MOUSE_MOVE) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = windowId;
        // Taken before x_ and y_ move on: from (10, 20) to (15, 18) gives xrel 5 and yrel -2.
        event.motion.xrel = stroke.x - x_;
        event.motion.yrel = stroke.y - y_;
        x_ = event.motion.x = stroke.x;
        y_ = event.motion.y = stroke.y;
        return event;
    }
    if (stroke.kind == KeyStroke::Kind::MOUSE_BUTTON) {
        event.type = stroke.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = stroke.down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        // A click lands where the last move left the pointer; the stroke's own x and y are not
        // read here.
        event.button.x = x_;
        event.button.y = y_;
        return event;
    }
    const Uint16 flag = modifierFlag(static_cast<SDL_Scancode>(stroke.scancode));
    // Left and right keys have separate bits, so releasing left Shift keeps a held right Shift.
    mod_ = stroke.down ? (mod_ | flag) : (mod_ & ~flag);
    event.type = stroke.down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId;
    event.key.state = stroke.down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(stroke.scancode);
    event.key.keysym.sym = stroke.key;
    event.key.keysym.mod = mod_;
    return event;
}

}  // namespace platform
