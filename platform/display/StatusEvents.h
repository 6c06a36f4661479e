#pragma once
#include <string>

#include "platform/display/Event.h"

namespace platform {

// "progress" with the loaded and total byte counts.
class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";

    ProgressEvent(std::string type, double bytesLoaded, double bytesTotal, bool bubbles = false,
                  bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal) {}

    double bytesLoaded;
    double bytesTotal;
};

// "fullScreen" on the stage when the window enters or leaves full screen.
class FullScreenEvent : public Event {
public:
    static constexpr const char* FULL_SCREEN = "fullScreen";

    FullScreenEvent(std::string type, bool fullScreen, bool interactive, bool bubbles = false,
                    bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), fullScreen(fullScreen), interactive(interactive) {}

    bool fullScreen;
    bool interactive;
};

}  // namespace platform
