#pragma once
#include "engine/debug/interaction/Tool.h"
#include "platform/geom/Point.h"

namespace vx::debug {

// Drags every selected object by the pointer's travel while it is held; works as the
// active tool and, with any tool, while Shift is held.
class Mover : public Tool {
public:
    std::string className() const override { return "Mover"; }
    Tool* init(Interaction* brain) override;
    void update() override;

    void startDragging();
    void doDragging();
    void stopDragging() { _dragging = false; }

private:
    bool _dragging = false;
    platform::Point _lastCursorPosition;
};

}  // namespace vx::debug
