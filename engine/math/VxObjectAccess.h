#pragma once
#include <memory>

namespace vx::detail {

// Reads a coordinate that is a field or an accessor.
template <typename O>
double getX(const O& o) {
    if constexpr (requires { o.x(); }) return o.x();
    else return o.x;
}
template <typename O>
double getY(const O& o) {
    if constexpr (requires { o.y(); }) return o.y();
    else return o.y;
}

// A member point held by value or through a pointer.
template <typename P>
auto& deref(P& p) {
    if constexpr (requires { *p; }) return *p;
    else return p;
}
template <typename P>
const auto& deref(const P& p) {
    if constexpr (requires { *p; }) return *p;
    else return p;
}

// The reference point of a sprite: position plus rotation origin.
template <typename S>
double refX(const S& s) {
    return getX(s) + getX(deref(s.origin));
}
template <typename S>
double refY(const S& s) {
    return getY(s) + getY(deref(s.origin));
}

}  // namespace vx::detail
