#pragma once
#include <string>

namespace platform {

class EventDispatcher;

enum class EventPhase { NONE = 0, CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };

// Base event: a type text, flags and the propagation state of one dispatch.
class Event {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* UNLOAD = "unload";
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    // Marks the default action as cancelled; no effect on a non-cancelable event.
    void preventDefault() {
        if (cancelable_) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }

    // No further dispatcher on the path receives the event; the current one finishes its listeners.
    void stopPropagation() { stopped_ = true; }
    // Not even the remaining listeners of the current dispatcher run.
    void stopImmediatePropagation() { stopped_ = stoppedImmediate_ = true; }

    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    EventPhase eventPhase() const { return phase_; }

    // Checked downcast for listeners: null when the event is not of that class.
    template <class E>
    E* as() {
        return dynamic_cast<E*>(this);
    }

private:
    friend class EventDispatcher;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool defaultPrevented_ = false;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::NONE;
};

}  // namespace platform
