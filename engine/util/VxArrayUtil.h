#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace vx {

// Array operations for the engine's inner loops.
struct VxArrayUtil {
    // Removes the first occurrence of the element by moving the last element into its slot.
    template <typename T>
    static std::vector<T>& fastSplice(std::vector<T>& array, const T& element) {
        auto it = std::find(array.begin(), array.end(), element);
        if (it != array.end()) swapAndPop(array, static_cast<std::size_t>(it - array.begin()));
        return array;
    }

    // The last element takes the slot at `index`; order is not kept. `index` must be in range.
    template <typename T>
    static std::vector<T>& swapAndPop(std::vector<T>& array, std::size_t index) {
        array[index] = std::move(array.back());
        array.pop_back();
        return array;
    }

    // Shrinks to `newLength`; never grows, and a negative length changes nothing.
    template <typename T>
    static std::vector<T>& setLength(std::vector<T>& array, int newLength) {
        if (newLength >= 0 && static_cast<std::size_t>(newLength) < array.size())
            array.resize(static_cast<std::size_t>(newLength));
        return array;
    }

    template <typename T>
    static std::vector<T>& clearArray(std::vector<T>& array) {
        while (!array.empty()) array.pop_back();
        return array;
    }
    // Empties nested arrays too, each right after it leaves the outer one.
    template <typename T>
    static std::vector<std::shared_ptr<std::vector<T>>>& clearArray(std::vector<std::shared_ptr<std::vector<T>>>& array,
                                                                    bool recursive) {
        while (!array.empty()) {
            auto inner = std::move(array.back());
            array.pop_back();
            if (recursive && inner) clearArray(*inner);
        }
        return array;
    }

    template <typename T>
    static std::vector<T> flatten2DArray(const std::vector<std::vector<T>>& rows) {
        std::vector<T> out;
        for (const auto& row : rows) out.insert(out.end(), row.begin(), row.end());
        return out;
    }

    // Both null, or the same length with equal elements.
    template <typename T>
    static bool equals(const std::vector<T>* a, const std::vector<T>* b) {
        if (!a || !b) return a == b;
        return *a == *b;
    }

    template <typename T>
    static bool contains(const std::vector<T>& array, const T& element) {
        return std::find(array.begin(), array.end(), element) != array.end();
    }

    template <typename T>
    static std::optional<T> last(const std::vector<T>* array) {
        if (!array || array->empty()) return std::nullopt;
        return array->back();
    }

    // Appends, making the array first when it is null.
    template <typename T>
    static std::shared_ptr<std::vector<T>> safePush(std::shared_ptr<std::vector<T>> array, T element) {
        if (!array) array = std::make_shared<std::vector<T>>();
        array->push_back(std::move(element));
        return array;
    }
};

}  // namespace vx
