#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vx {

// Names of the constants of each enumeration, in declaration order: a specialisation
// holds `type` (the enumeration's name) and `names`.
template <class E>
struct VxEnumNames;

template <class E>
constexpr int enumIndex(E value) {
    return static_cast<int>(value);
}

// "VxGamepadModel.PS4" and the like.
template <class E>
std::string enumToString(E value) {
    return std::string(VxEnumNames<E>::type) + "." + VxEnumNames<E>::names[static_cast<std::size_t>(value)];
}

// The constant of that exact name; throws std::invalid_argument naming the enumeration otherwise.
template <class E>
E enumFromName(std::string_view name) {
    const auto& names = VxEnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<E>(i);
    throw std::invalid_argument("No such constructor " + std::string(name) + " in " + VxEnumNames<E>::type);
}

}  // namespace vx
