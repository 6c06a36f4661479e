/*
 * Builds SDL keyboard and text events by hand and records the keyboard and text events a Stage
 * sends, so a test can feed in one and compare the other. The builders start from a zeroed
 * SDL_Event, so fields they do not set are 0.
 */
#pragma once
#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/display/InputEvents.h"
#include "platform/display/SdlEventTranslator.h"
#include "platform/display/Stage.h"

namespace sdlTest {

inline SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}

inline SDL_Event textEvent(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer holds; the zeroed last byte then ends the
    // string. Longer text is cut, possibly inside a UTF-8 character.
    std::strncpy(e.text.text, utf8.c_str(), sizeof(e.text.text) - 1);
    return e;
}

// Every keyboard and text event the stage sends, in order.
struct KeyLog {
    struct Entry {
        std::string type;
        int32_t keyCode = 0;
        int32_t charCode = 0;
        bool repeat = false;
        std::string text;
    };

    // The listeners keep a pointer to this log, so it must not be moved or destroyed while the
    // stage can still send events.
    explicit KeyLog(platform::Stage& stage) {
        using platform::KeyboardEvent;
        for (const char* type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP})
            stage.addEventListener(type, [this](platform::Event& e) {
                auto* key = e.as<KeyboardEvent>();
                entries.push_back({key->type(), key->keyCode, key->charCode, key->repeat, {}});
            });
        stage.addEventListener(platform::TextEvent::TEXT_INPUT, [this](platform::Event& e) {
            entries.push_back({e.type(), 0, 0, false, e.as<platform::TextEvent>()->text});
        });
    }

    std::vector<Entry> entries;
};

}  // namespace sdlTest
