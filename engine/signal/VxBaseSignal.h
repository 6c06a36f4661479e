#pragma once
#include <memory>
#include <vector>

#include "engine/signal/VxSignalHandler.h"
#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxSignalToken;

// The listener list shared by every signal arity; VxSignal<Args...> adds dispatch.
class VxBaseSignal : public IVxDestroyable {
public:
    VxBaseSignal();
    ~VxBaseSignal() override;
    VxBaseSignal(const VxBaseSignal&) = delete;
    VxBaseSignal& operator=(const VxBaseSignal&) = delete;

    // Removes the listener with this identity; deferred while a dispatch runs.
    void remove(const VxListenerId& id);
    bool has(const VxListenerId& id) const;
    // The first handler of this listener, or null.
    std::shared_ptr<VxSignalHandlerBase> getHandler(const VxListenerId& id) const;
    // Destroys every handler; a running dispatch ends after the current listener.
    void removeAll();
    // removeAll, then the signal takes no more listeners.
    void destroy() override;

    bool processingListeners() const { return dispatchDepth_ > 0; }
    bool destroyed() const { return destroyed_; }
    std::size_t numListeners() const { return handlers.size(); }

protected:
    using HandlerPtr = std::shared_ptr<VxSignalHandlerBase>;

    // Returns the existing handler of the same listener, or null when a new one must be made.
    // Throws when the listener is registered with the other dispatchOnce.
    HandlerPtr findForRegister(const VxListenerId& id, bool dispatchOnce) const;
    void append(HandlerPtr handler) { handlers.push_back(std::move(handler)); }
    VxSignalToken makeToken(const VxListenerId& id) const;

    // Brackets one dispatch; endDispatch applies the removals queued meanwhile.
    void beginDispatch() { ++dispatchDepth_; }
    void endDispatch();

    std::vector<HandlerPtr> handlers;

private:
    std::vector<HandlerPtr> pendingRemove;
    int dispatchDepth_ = 0;
    bool destroyed_ = false;
    std::shared_ptr<VxBaseSignal*> self_;
};

}  // namespace vx
