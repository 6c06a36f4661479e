#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace vx {

// Identity of a listener: two listeners are the same when they are the same
// free function, the same method of the same object, or copies of one value.
struct VxListenerId {
    const void* object = nullptr;
    std::array<unsigned char, 16> method{};

    bool isNull() const { return object == nullptr; }
    bool operator==(const VxListenerId&) const = default;
};

// A listener function value with the identity rules above.
template <typename... Args>
class VxListener {
public:
    using Fn = std::function<void(Args...)>;

    VxListener() = default;
    VxListener(std::nullptr_t) {}

    // A free function; the function itself is the identity.
    VxListener(void (*f)(Args...)) {
        if (f == nullptr) return;
        fn_ = f;
        id_.object = reinterpret_cast<const void*>(f);
    }

    // A lambda or other callable; copies of this listener share its identity.
    template <typename F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_pointer_v<std::decay_t<F>> &&
                 !std::is_same_v<std::decay_t<F>, VxListener> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
    VxListener(F&& f) : fn_(std::forward<F>(f)) {
        if (!fn_) return;
        token_ = std::make_shared<char>();
        id_.object = token_.get();
    }

    // A callable identified by a key of the caller's choosing.
    static VxListener keyed(const void* key, Fn fn) {
        VxListener l;
        if (key == nullptr || !fn) return l;
        l.fn_ = std::move(fn);
        l.id_.object = key;
        return l;
    }

    // A method (const or not) of an object that the caller keeps alive while it is registered.
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    static VxListener method(T* obj, M m) {
        VxListener l;
        if (obj == nullptr || m == nullptr) return l;
        l.fn_ = [obj, m](Args... args) { std::invoke(m, obj, std::forward<Args>(args)...); };
        l.setMethodId(obj, m);
        return l;
    }

    // A method of a shared object; the call is skipped once the object is gone.
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    static VxListener method(const std::shared_ptr<T>& obj, M m) {
        VxListener l;
        if (!obj || m == nullptr) return l;
        std::weak_ptr<T> weak = obj;
        l.fn_ = [weak, m](Args... args) {
            if (auto o = weak.lock()) std::invoke(m, o.get(), std::forward<Args>(args)...);
        };
        l.setMethodId(obj.get(), m);
        return l;
    }

    explicit operator bool() const { return !id_.isNull(); }
    const VxListenerId& id() const { return id_; }
    void operator()(Args... args) const { fn_(std::forward<Args>(args)...); }

    bool operator==(const VxListener& other) const { return id_ == other.id_; }

private:
    template <typename T, typename M>
    void setMethodId(const T* obj, M m) {
        static_assert(sizeof(M) <= sizeof(id_.method), "method pointer too large");
        id_.object = obj;
        std::memcpy(id_.method.data(), &m, sizeof(M));
    }

    Fn fn_;
    std::shared_ptr<char> token_;
    VxListenerId id_;
};

}  // namespace vx
