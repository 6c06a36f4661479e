/*
 * Keeps a signal's handlers and looks them up by listener id. While processingListeners() holds,
 * remove only queues the handler, so the list is not changed under a running dispatch. endDispatch
 * lowers the depth count and works through that queue once the outermost dispatch has ended.
 */
#include "engine/signal/VxBaseSignal.h"

#include <algorithm>
#include <stdexcept>

#include "engine/signal/VxSignalToken.h"

namespace vx {

VxBaseSignal::VxBaseSignal() : self_(std::make_shared<VxBaseSignal*>(this)) {}

VxBaseSignal::~VxBaseSignal() { destroy(); }

VxBaseSignal::HandlerPtr VxBaseSignal::getHandler(const VxListenerId& id) const {
    if (id.isNull()) return nullptr;
    for (const auto& h : handlers)
        if (h->listenerId() == id) return h;
    return nullptr;
}

// A null result means the listener is new; an existing handler is returned for reuse, provided its
// dispatchOnce setting matches.
VxBaseSignal::HandlerPtr VxBaseSignal::findForRegister(const VxListenerId& id, bool dispatchOnce) const {
    HandlerPtr existing = getHandler(id);
    if (existing && existing->dispatchOnce != dispatchOnce)
        throw std::runtime_error(
            "You cannot addOnce() then add() the same listener without removing the relationship first.");
    return existing;
}

VxSignalToken VxBaseSignal::makeToken(const VxListenerId& id) const { return VxSignalToken(self_, id); }

void VxBaseSignal::remove(const VxListenerId& id) {
    HandlerPtr h = getHandler(id);
    if (!h) return;
    if (processingListeners()) {
        pendingRemove.push_back(std::move(h));
        return;
    }
    // h came from this same list, so find cannot miss; the local pointer keeps the handler alive
    // for destroy.
    handlers.erase(std::find(handlers.begin(), handlers.end(), h));
    h->destroy();
}

bool VxBaseSignal::has(const VxListenerId& id) const { return getHandler(id) != nullptr; }

void VxBaseSignal::removeAll() {
    // Take the list first: a handler's destroy may release objects that touch this signal.
    std::vector<HandlerPtr> old;
    old.swap(handlers);
    for (auto& h : old) h->destroy();
}

void VxBaseSignal::destroy() {
    removeAll();
    pendingRemove.clear();
    destroyed_ = true;
}

void VxBaseSignal::endDispatch() {
    if (--dispatchDepth_ > 0) return;
    // Removal may queue nothing more now, but a destroyed handler's release may; walk by index.
    for (std::size_t i = 0; i < pendingRemove.size(); ++i) {
        VxListenerId id = pendingRemove[i]->listenerId();
        // Looks the id up afresh, so a handler queued twice is simply not found the second time.
        remove(id);
    }
    pendingRemove.clear();
}

}  // namespace vx
