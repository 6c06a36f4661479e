#pragma once
#include <memory>

#include "engine/signal/VxBaseSignal.h"
#include "engine/signal/VxSignalToken.h"

namespace vx {

// A list of listeners called in the order they were added, with the given values.
// A listener added during a dispatch is called in that dispatch; one removed during a
// dispatch is taken out when it ends; a once-listener is called once per registration.
template <typename... Args>
class VxSignal : public VxBaseSignal {
public:
    using Listener = VxListener<Args...>;

    void add(const Listener& listener) { registerListener(listener, false); }
    void addOnce(const Listener& listener) { registerListener(listener, true); }
    void remove(const Listener& listener) { VxBaseSignal::remove(listener.id()); }
    bool has(const Listener& listener) const { return VxBaseSignal::has(listener.id()); }
    std::shared_ptr<VxSignalHandler<Args...>> getHandler(const Listener& listener) const {
        return std::static_pointer_cast<VxSignalHandler<Args...>>(VxBaseSignal::getHandler(listener.id()));
    }

    // add() with a token that removes the listener when it goes out of scope.
    [[nodiscard]] VxSignalToken addScoped(const Listener& listener) {
        add(listener);
        return listener ? makeToken(listener.id()) : VxSignalToken();
    }

    // Returns the handler of this listener (existing or new); null for a null listener
    // or on a destroyed signal.
    std::shared_ptr<VxSignalHandler<Args...>> registerListener(const Listener& listener, bool dispatchOnce) {
        if (!listener || destroyed()) return nullptr;
        if (auto existing = findForRegister(listener.id(), dispatchOnce))
            return std::static_pointer_cast<VxSignalHandler<Args...>>(existing);
        auto handler = std::make_shared<VxSignalHandler<Args...>>(listener, dispatchOnce);
        append(handler);
        return handler;
    }

    void dispatch(Args... args) {
        beginDispatch();
        struct End {
            VxSignal* s;
            ~End() { s->endDispatch(); }
        } end{this};
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            auto handler = std::static_pointer_cast<VxSignalHandler<Args...>>(handlers[i]);
            Listener listener = handler->listener;  // survives removal by the call itself
            if (!listener) continue;
            listener(args...);
            if (handler->dispatchOnce) VxBaseSignal::remove(listener.id());
        }
    }
    // dispatch under the name of its number of values.
    void dispatch0() requires(sizeof...(Args) == 0) { dispatch(); }
    void dispatch1(Args... args) requires(sizeof...(Args) == 1) { dispatch(args...); }
    void dispatch2(Args... args) requires(sizeof...(Args) == 2) { dispatch(args...); }
    void dispatch3(Args... args) requires(sizeof...(Args) == 3) { dispatch(args...); }
    void dispatch4(Args... args) requires(sizeof...(Args) == 4) { dispatch(args...); }
};

using VxSignal0 = VxSignal<>;
template <typename A>
using VxSignal1 = VxSignal<A>;
template <typename A, typename B>
using VxSignal2 = VxSignal<A, B>;
template <typename A, typename B, typename C>
using VxSignal3 = VxSignal<A, B, C>;
template <typename A, typename B, typename C, typename D>
using VxSignal4 = VxSignal<A, B, C, D>;

namespace detail {
template <typename F>
struct TypedSignalOf;
template <typename... Args>
struct TypedSignalOf<void(Args...)> {
    using type = VxSignal<Args...>;
};
}  // namespace detail

// A signal declared by its listener type: VxTypedSignal<void(int)> is VxSignal<int>.
template <typename F>
using VxTypedSignal = typename detail::TypedSignalOf<F>::type;

}  // namespace vx
