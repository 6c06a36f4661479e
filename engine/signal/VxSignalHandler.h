/*
 * Pairs a listener with its once flag behind an untyped base, so that a signal can store
 * registrations and compare them by identity without knowing the argument types.
 */
#pragma once
#include "engine/signal/VxListener.h"
#include "engine/util/IVxDestroyable.h"

namespace vx {

// One registration of a listener on a signal.
class VxSignalHandlerBase : public IVxDestroyable {
public:
    explicit VxSignalHandlerBase(bool dispatchOnce) : dispatchOnce(dispatchOnce) {}
    virtual const VxListenerId& listenerId() const = 0;

    const bool dispatchOnce;
};

template <typename... Args>
class VxSignalHandler final : public VxSignalHandlerBase {
public:
    VxSignalHandler(VxListener<Args...> listener, bool dispatchOnce)
        : VxSignalHandlerBase(dispatchOnce), listener(std::move(listener)) {}

    const VxListenerId& listenerId() const override { return listener.id(); }
    // Nulling the listener clears its id too, so a dispatch that reaches this handler sees a null
    // listener and skips it.
    void destroy() override { listener = nullptr; }

    VxListener<Args...> listener;
};

}  // namespace vx
