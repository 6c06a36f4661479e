/*
 * Stores listeners per event type and runs them in priority order, first at the target and then,
 * for bubbling events, up the parent chain. The table sits in a shared Registry, not in the
 * dispatcher itself, so a running dispatch can hold it and a ListenerToken can refer to it after
 * the dispatcher is gone. A null owner in the Registry tells both that the dispatcher no longer
 * exists. Subclasses follow the first and last listener of a type through listenerPresenceChanged.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

// Shared between the table and the snapshots of running dispatches, so a removed mark set through
// one is seen by the other.
struct Entry {
    ListenerId id;
    int priority;
    EventListener listener;
    bool removed = false;
};

}  // namespace

struct EventDispatcher::Registry {
    EventDispatcher* owner;
    // Ids start at 1; 0 is left for a token that holds nothing.
    ListenerId nextId = 1;
    // Per type, sorted by priority (descending), then registration order.
    std::map<std::string, std::vector<std::shared_ptr<Entry>>, std::less<>> byType;
};

EventDispatcher::EventDispatcher() : registry_(std::make_shared<Registry>()) { registry_->owner = this; }

EventDispatcher::~EventDispatcher() {
    // A dispatch may still hold the registry, so it is marked dead and its entries are switched
    // off. listenerPresenceChanged is not called, as an override in a derived class could no
    // longer be reached.
    registry_->owner = nullptr;
    for (auto& [type, entries] : registry_->byType)
        for (auto& e : entries) e->removed = true;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, EventListener listener, int priority) {
    auto& entries = registry_->byType[type];
    bool wasEmpty = entries.empty();
    auto entry = std::make_shared<Entry>(Entry{registry_->nextId++, priority, std::move(listener)});
    // Inserting before the first lower priority keeps equal ones in registration order: a new 5 in
    // 10, 5, 0 goes just before the 0.
    auto pos = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e->priority < priority; });
    entries.insert(pos, entry);
    if (wasEmpty) listenerPresenceChanged(type, true);
    return entry->id;
}

ListenerToken EventDispatcher::listen(const std::string& type, EventListener listener, int priority) {
    ListenerId id = addEventListener(type, std::move(listener), priority);
    return ListenerToken(registry_, type, id);
}

bool EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = registry_->byType.find(type);
    if (it == registry_->byType.end()) return false;
    auto& entries = it->second;
    auto pos = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e->id == id; });
    if (pos == entries.end()) return false;
    (*pos)->removed = true;
    entries.erase(pos);
    if (entries.empty()) {
        // Empty lists must go, because hasEventListener takes the key alone as proof of a
        // listener.
        registry_->byType.erase(it);
        listenerPresenceChanged(type, false);
    }
    return true;
}

void EventDispatcher::removeAllEventListeners() {
    // The table is emptied before the hooks run, so they see no listeners left and can add new
    // ones without disturbing this loop.
    auto byType = std::move(registry_->byType);
    registry_->byType.clear();
    for (auto& [type, entries] : byType) {
        for (auto& e : entries) e->removed = true;
        listenerPresenceChanged(type, false);
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return registry_->byType.find(type) != registry_->byType.end();
}

bool EventDispatcher::willTrigger(const std::string& type) const {
    // Searches the whole parent chain, although an event that does not bubble reaches only this
    // dispatcher.
    for (const EventDispatcher* d = this; d; d = d->bubbleParent())
        if (d->hasEventListener(type)) return true;
    return false;
}

void EventDispatcher::invokeListeners(Registry& registry, Event& event, EventPhase phase) {
    if (!registry.owner) return;
    auto it = registry.byType.find(event.type());
    if (it == registry.byType.end()) return;
    // Snapshot: listeners added now wait for the next dispatch; removed ones are skipped.
    auto snapshot = it->second;
    event.currentTarget_ = registry.owner;
    event.phase_ = phase;
    // The snapshot also keeps a listener's function alive while it runs, even when it removes
    // itself.
    for (auto& entry : snapshot) {
        if (entry->removed) continue;
        entry->listener(event);
        if (event.stoppedImmediate_) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    // Clears what an earlier dispatch left behind, so the same event object can be sent again.
    event.stopped_ = event.stoppedImmediate_ = false;
    event.defaultPrevented_ = false;

    // The path is fixed before any listener runs. Holding the registries keeps it safe
    // when a listener destroys a dispatcher on it (a dead one is skipped).
    std::vector<std::shared_ptr<Registry>> path{registry_};
    if (event.bubbles())
        for (EventDispatcher* d = bubbleParent(); d; d = d->bubbleParent()) path.push_back(d->registry_);

    for (size_t i = 0; i < path.size() && !event.stopped_; ++i)
        invokeListeners(*path[i], event, i == 0 ? EventPhase::AT_TARGET : EventPhase::BUBBLING_PHASE);
    event.currentTarget_ = nullptr;
    event.phase_ = EventPhase::NONE;
    return !event.defaultPrevented_;
}

ListenerToken::ListenerToken(ListenerToken&& other) noexcept
    : registry_(std::move(other.registry_)), type_(std::move(other.type_)), id_(other.id_) {
    other.id_ = 0;
    other.registry_.reset();
}

ListenerToken& ListenerToken::operator=(ListenerToken&& other) noexcept {
    if (this != &other) {
        // The listener this token already held is removed before it takes over the other one.
        reset();
        registry_ = std::move(other.registry_);
        type_ = std::move(other.type_);
        id_ = other.id_;
        other.id_ = 0;
        other.registry_.reset();
    }
    return *this;
}

void ListenerToken::reset() {
    // The lock keeps the registry alive during the removal. A second reset finds no registry and
    // does nothing.
    if (auto reg = registry_.lock(); reg && reg->owner) reg->owner->removeEventListener(type_, id_);
    registry_.reset();
    id_ = 0;
}

bool ListenerToken::active() const {
    auto reg = registry_.lock();
    if (!reg) return false;
    // The id is looked up because the listener may have been removed directly through the
    // dispatcher, which does not tell the token.
    auto it = reg->byType.find(type_);
    if (it == reg->byType.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const auto& e) { return e->id == id_; });
}

}  // namespace platform
