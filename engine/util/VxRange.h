/*
 * Holds a start and end value that may be equal or in either order, as nothing here sorts them.
 */
#pragma once
#include <optional>
#include <string>
#include <type_traits>

namespace vx {

std::string rangeDebugString(double start, double end);

// A start/end pair with an on/off flag for its user.
template <typename T>
struct VxRange {
    T start;
    T end;
    bool active = true;

    explicit VxRange(T start, std::optional<T> end = std::nullopt) : start(start), end(end.value_or(start)) {}

    // Leaving out the end does not keep the old one: set(5) gives 5 to 5.
    VxRange& set(T newStart, std::optional<T> newEnd = std::nullopt) {
        start = newStart;
        end = newEnd.value_or(newStart);
        return *this;
    }

    // The active flag is not compared.
    bool equals(const VxRange& other) const { return start == other.start && end == other.end; }

    std::string toString() const
        requires std::is_arithmetic_v<T>
    {
        return rangeDebugString(static_cast<double>(start), static_cast<double>(end));
    }
};

}  // namespace vx
