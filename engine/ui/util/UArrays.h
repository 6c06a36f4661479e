#pragma once
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/util/IVxDestroyable.h"

// Tearing down and copying lists of UI objects.
namespace vx::U {

template <typename T>
void clearArray(std::vector<T>& list);

// Destroys a destroyable object; a nested list is torn down with clearArray.
template <typename T>
void destroyThing(const std::shared_ptr<T>& thing) {
    if constexpr (std::is_base_of_v<IVxDestroyable, T>) {
        if (thing) thing->destroy();
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (auto destroyable = std::dynamic_pointer_cast<IVxDestroyable>(thing)) destroyable->destroy();
    }
}

template <typename T>
void destroyThing(std::vector<T>& nested) {
    clearArray(nested);
}

// Empties the list from the last element down, destroying each element first.
template <typename T>
void clearArray(std::vector<T>& list) {
    while (!list.empty()) {
        destroyThing(list.back());
        list.pop_back();
    }
}

// Empties the list without destroying its elements.
template <typename T>
void clearArraySoft(std::vector<T>& list) {
    list.clear();
}

// The same element references (or values) in a new list; none for none.
template <typename T>
std::optional<std::vector<T>> copy_shallow_arr(const std::optional<std::vector<T>>& list) {
    return list;
}

inline std::optional<std::vector<int>> copy_shallow_arr_i(const std::optional<std::vector<int>>& list) {
    return copy_shallow_arr(list);
}

inline std::optional<std::vector<std::string>> copy_shallow_arr_str(const std::optional<std::vector<std::string>>& list) {
    return copy_shallow_arr(list);
}

// New inner lists with the same values.
inline std::optional<std::vector<std::vector<int>>> copy_arr_arr_i(
    const std::optional<std::vector<std::vector<int>>>& list) {
    return copy_shallow_arr(list);
}

}  // namespace vx::U
