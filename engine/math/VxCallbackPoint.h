#pragma once
#include <functional>

#include "engine/math/VxPoint.h"

namespace vx {

// A point that reports every change of its coordinates. Never pooled.
class VxCallbackPoint : public VxPoint {
public:
    using Callback = std::function<void(VxPoint&)>;

    // With only an X callback, it also serves as the Y and XY callbacks.
    explicit VxCallbackPoint(Callback setXCallback, Callback setYCallback = nullptr,
                             Callback setXYCallback = nullptr);

    VxPoint& set(double x = 0, double y = 0) override;
    double set_x(double value) override;
    double set_y(double value) override;
    void destroy() override;

private:
    Callback _setXCallback;
    Callback _setYCallback;
    Callback _setXYCallback;
};

}  // namespace vx
