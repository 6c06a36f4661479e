/*
 * Couples the platform's event class with the type strings that WebmPlayer dispatches, so that a
 * listener can register with the same constants the player uses.
 */
#pragma once
#include <string>

#include "platform/display/Event.h"

namespace video {

// What a WebmPlayer reports about its playback.
class WebmEvent : public platform::Event {
public:
    static constexpr const char* PLAY = "play";
    static constexpr const char* STOP = "stop";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* RESTART = "restart";

    explicit WebmEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable) {}
};

}  // namespace video
