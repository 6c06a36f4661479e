#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace vx {

// A class of members of T: instance test (subclasses included), exact-class test and,
// for default-constructible classes, a maker. An empty reference stands for "no class".
template <class T>
struct VxClassRef {
    std::function<bool(const T&)> isInstance;
    std::function<bool(const T&)> isExactly;
    std::function<std::shared_ptr<T>()> make;

    explicit operator bool() const { return static_cast<bool>(isInstance); }

    template <class C>
    static VxClassRef of() {
        static_assert(std::is_base_of_v<T, C>);
        VxClassRef ref;
        ref.isInstance = [](const T& o) {
            if constexpr (std::is_same_v<C, T>)
                return true;
            else
                return dynamic_cast<const C*>(&o) != nullptr;
        };
        ref.isExactly = [](const T& o) { return typeid(o) == typeid(C); };
        if constexpr (std::is_default_constructible_v<C>) ref.make = [] { return std::make_shared<C>(); };
        return ref;
    }
};

}  // namespace vx
