#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Event.h"

namespace platform {

using EventListener = std::function<void(Event&)>;
// Identifies one registration on one dispatcher; 0 is never used.
using ListenerId = uint64_t;

class ListenerToken;

// Holds listeners by event type and dispatches events to them, then (for a bubbling
// event) to each parent dispatcher up the path.
//
// Order: higher priority first, equal priorities in registration order. A listener
// removed during a dispatch is not called afterwards in that dispatch; one added
// during a dispatch is first called by the next dispatch.
class EventDispatcher {
public:
    EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    ListenerId addEventListener(const std::string& type, EventListener listener, int priority = 0);
    // Like addEventListener, but the registration ends when the returned token is destroyed.
    [[nodiscard]] ListenerToken listen(const std::string& type, EventListener listener, int priority = 0);
    // False when no such registration exists (already removed, other type or dispatcher).
    bool removeEventListener(const std::string& type, ListenerId id);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;
    // Whether this dispatcher or any dispatcher on its bubbling path listens to the type.
    bool willTrigger(const std::string& type) const;

    // Sends the event to this dispatcher (target) and, when it bubbles, up the parent
    // path. Returns false when a listener prevented the default action.
    bool dispatchEvent(Event& event);

protected:
    // The next dispatcher on the bubbling path (display objects: their parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Called after the set of listeners of a type changed between "some" and "none".
    virtual void listenerPresenceChanged(const std::string& /*type*/, bool /*present*/) {}

private:
    friend class ListenerToken;
    struct Registry;

    // Runs one dispatcher's listeners of event.type() with it as current target.
    static void invokeListeners(Registry& registry, Event& event, EventPhase phase);

    std::shared_ptr<Registry> registry_;
};

// Movable handle of one registration; unregisters in its destructor. Safe to outlive
// the dispatcher (it then does nothing).
class ListenerToken {
public:
    ListenerToken() = default;
    ListenerToken(ListenerToken&& other) noexcept;
    ListenerToken& operator=(ListenerToken&& other) noexcept;
    ListenerToken(const ListenerToken&) = delete;
    ListenerToken& operator=(const ListenerToken&) = delete;
    ~ListenerToken() { reset(); }

    // Unregisters now (no effect when already done).
    void reset();
    bool active() const;

private:
    friend class EventDispatcher;
    ListenerToken(std::weak_ptr<EventDispatcher::Registry> registry, std::string type, ListenerId id)
        : registry_(std::move(registry)), type_(std::move(type)), id_(id) {}

    std::weak_ptr<EventDispatcher::Registry> registry_;
    std::string type_;
    ListenerId id_ = 0;
};

}  // namespace platform
