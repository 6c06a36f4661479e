/*
 * Routes SDL events to the stage's send and state calls. A printing key-down is parked in pending_
 * until its text event supplies the character; a different event, or flush(), first sends it with
 * the key's own character, which keeps the stage's events in order. What was sent is remembered by
 * scancode for the matching key-up. Modifiers are taken from key events and reused for mouse
 * buttons and the wheel, while fingers are tracked in a map until they lift.
 */
#include "platform/display/SdlEventTranslator.h"

#include <algorithm>
#include <cstdint>

#include "platform/display/InputEvents.h"
#include "platform/display/SdlKeyMap.h"

namespace platform {

namespace {

// The KMOD masks cover the left and right key, so either one sets the flag.
KeyModifiers modifiersOf(uint16_t mod) {
    return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

// First code point of UTF-8 text and its length in bytes; {0, 0} for empty or malformed text.
std::pair<int32_t, size_t> firstCodePoint(const char* text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    // The lead byte's high bits give the length: 0xC3 means 2 bytes. A stray continuation byte
    // such as 0xA9 matches no pattern and gives 0.
    size_t len = s[0] < 0x80 ? 1 : (s[0] & 0xE0) == 0xC0 ? 2 : (s[0] & 0xF0) == 0xE0 ? 3 : (s[0] & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || s[0] == 0) return {0, 0};
    // The shift strips the length bits from the lead byte. For C3 A9, 0xC3 & 0x1F is 3, and the
    // loop then makes (3 << 6) | 0x29 = 233.
    int32_t cp = len == 1 ? s[0] : s[0] & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        // Text cut short fails here on its terminating zero, so the loop does not read past the
        // end.
        if ((s[i] & 0xC0) != 0x80) return {0, 0};
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    return {cp, len};
}

}  // namespace

void SdlEventTranslator::dispatch(const SDL_Event& event, Stage& stage) {
    // Text is exempt because it completes the waiting key. Another key-down is not, so two quick
    // presses go out in the order they were made.
    if (pending_ && event.type != SDL_TEXTINPUT) flush(stage);
    switch (event.type) {
        case SDL_KEYDOWN: keyDown(event.key, stage); break;
        case SDL_KEYUP: keyUp(event.key, stage); break;
        case SDL_TEXTINPUT: textInput(event.text.text, stage); break;
        case SDL_MOUSEMOTION: stage.sendMouseMove(event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: mouseButton(event.button, stage); break;
        case SDL_MOUSEWHEEL: {
            // Widened to 64 bits so that negating INT32_MIN cannot overflow; the clamp then brings
            // it back to INT32_MAX.
            int64_t notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            notches = std::clamp<int64_t>(notches, INT32_MIN, INT32_MAX);
            // Purely horizontal scrolling has y = 0 and sends nothing.
            if (notches != 0) stage.sendMouseWheel(static_cast<int32_t>(notches), mods_);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(event.tfinger, stage); break;
        case SDL_WINDOWEVENT: window(event.window, stage); break;
        default: break;
    }
}

void SdlEventTranslator::flush(Stage& stage) {
    if (!pending_) return;
    // Copied and cleared before sending, so a listener that leads back into the translator cannot
    // send the same key twice.
    PendingKey key = *pending_;
    pending_.reset();
    sendKeyDown(key, key.ownChar, stage);
}

void SdlEventTranslator::keyDown(const SDL_KeyboardEvent& key, Stage& stage) {
    mods_ = modifiersOf(key.keysym.mod);
    SdlKey mapped = sdlKeyFor(key.keysym.sym, key.keysym.scancode, key.keysym.mod);
    PendingKey pending{key.keysym.scancode, mapped.keyCode, mapped.ownChar, mods_, key.repeat != 0};
    // A printing key waits for the text SDL sends right after it.
    if (mapped.ownChar != 0) pending_ = pending;
    else sendKeyDown(pending, 0, stage);
}

void SdlEventTranslator::keyUp(const SDL_KeyboardEvent& key, Stage& stage) {
    mods_ = modifiersOf(key.keysym.mod);
    SdlKey sent = sdlKeyFor(key.keysym.sym, key.keysym.scancode, key.keysym.mod);
    // The key-up repeats what its key-down carried, whatever changed in between.
    if (auto it = heldKeys_.find(key.keysym.scancode); it != heldKeys_.end()) {
        // If Shift+A sent 'A' and Shift is released first, a fresh mapping would give 'a' here;
        // the stored entry still gives 'A'.
        sent = it->second;
        heldKeys_.erase(it);
    }
    stage.sendKey(false, sent.keyCode, sent.ownChar, mods_);
}

void SdlEventTranslator::textInput(const char* utf8, Stage& stage) {
    auto [codePoint, length] = firstCodePoint(utf8);
    if (!pending_) {
        if (utf8[0] != 0) stage.sendText(utf8);
        return;
    }
    PendingKey key = *pending_;
    pending_.reset();
    // Empty or malformed text cannot supply a character, so it is dropped and the key goes out as
    // if no text had come.
    if (codePoint == 0) {
        sendKeyDown(key, key.ownChar, stage);
        return;
    }
    sendKeyDown(key, codePoint, stage);
    // One key-down holds one character: for the text "ab" it carries 97 and "b" follows as text
    // input.
    if (utf8[length] != 0) stage.sendText(utf8 + length);
}

void SdlEventTranslator::sendKeyDown(const PendingKey& key, int32_t charCode, Stage& stage) {
    // Auto-repeat overwrites the entry, so the key-up matches the latest key-down.
    heldKeys_[key.scancode] = SdlKey{key.keyCode, charCode};
    stage.sendKey(true, key.keyCode, charCode, key.mods, key.repeat);
}

void SdlEventTranslator::mouseButton(const SDL_MouseButtonEvent& button, Stage& stage) {
    MouseButton which;
    switch (button.button) {
        case SDL_BUTTON_LEFT: which = MouseButton::LEFT; break;
        case SDL_BUTTON_MIDDLE: which = MouseButton::MIDDLE; break;
        case SDL_BUTTON_RIGHT: which = MouseButton::RIGHT; break;
        // Other buttons, such as side buttons, are ignored.
        default: return;
    }
    stage.sendMouseButton(which, button.state == SDL_PRESSED, button.x, button.y, mods_);
}

int32_t SdlEventTranslator::claimTouchId() {
    // Counts up from 0 to the first free id: with 0 and 2 held the result is 1.
    int32_t id = 0;
    while (std::any_of(touchIds_.begin(), touchIds_.end(), [&](const auto& held) { return held.second == id; })) ++id;
    return id;
}

void SdlEventTranslator::finger(const SDL_TouchFingerEvent& finger, Stage& stage) {
    const auto key = std::make_pair(finger.touchId, finger.fingerId);
    auto it = touchIds_.find(key);
    if (finger.type == SDL_FINGERDOWN) {
        // A finger that never lifted keeps its id.
        if (it == touchIds_.end()) it = touchIds_.emplace(key, claimTouchId()).first;
        // Needs this to be the sole finger. If fingers 0 and 1 are down and 0 lifts, the next
        // finger reuses id 0 but is not primary, since the map then holds two.
        if (!primaryTouch_ && touchIds_.size() == 1) primaryTouch_ = it->second;
    } else if (it == touchIds_.end()) {
        return;  // moves and lifts of a finger whose press we never saw
    }
    // Copied out because the erase below invalidates the iterator.
    const int32_t id = it->second;
    // An empty primaryTouch_ compares unequal to every id, so this is false when there is no
    // primary finger.
    const bool primary = primaryTouch_ == id;
    const char* type = finger.type == SDL_FINGERDOWN   ? TouchEvent::TOUCH_BEGIN
                       : finger.type == SDL_FINGERUP ? TouchEvent::TOUCH_END
                                                     : TouchEvent::TOUCH_MOVE;
    if (finger.type == SDL_FINGERUP) {
        touchIds_.erase(it);
        if (primary) primaryTouch_.reset();
    }
    stage.sendTouch(type, id, finger.x * stage.stageWidth(), finger.y * stage.stageHeight(), primary);
}

void SdlEventTranslator::window(const SDL_WindowEvent& window, Stage& stage) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: stage.setActive(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: stage.setActive(false); break;
        // SDL sends this event for size changes made by the program as well as by the user, unlike
        // its RESIZED event.
        case SDL_WINDOWEVENT_SIZE_CHANGED: stage.resize(window.data1, window.data2); break;
        case SDL_WINDOWEVENT_LEAVE: stage.sendMouseLeave(); break;
        default: break;
    }
}

}  // namespace platform
