#pragma once
#include <cmath>

namespace vx {

// Sort orders and comparators for groups: with ASCENDING smaller values come first.
struct VxSort {
    static constexpr int ASCENDING = -1;
    static constexpr int DESCENDING = 1;

    static int byValues(int order, double value1, double value2) {
        if (value1 < value2) return order;
        if (value1 > value2) return -order;
        return 0;
    }

    // Compares the `y` of two objects (pointers or shared pointers).
    template <typename P>
    static int byY(int order, const P& obj1, const P& obj2) {
        return byValues(order, obj1->y, obj2->y);
    }
};

}  // namespace vx
