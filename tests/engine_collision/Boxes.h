#pragma once
#include <memory>

#include "engine/camera/VxObject.h"

namespace vxtest {

// A positioned object that moved from (fromX, fromY) to (toX, toY) in this step.
inline std::shared_ptr<vx::VxObject> movedBox(double fromX, double fromY, double toX, double toY, double width = 10,
                                              double height = 10) {
    auto box = std::make_shared<vx::VxObject>(fromX, fromY, width, height);
    box->x = toX;
    box->y = toY;
    return box;
}

inline std::shared_ptr<vx::VxObject> box(double x, double y, double width = 10, double height = 10) {
    return movedBox(x, y, x, y, width, height);
}

}  // namespace vxtest
