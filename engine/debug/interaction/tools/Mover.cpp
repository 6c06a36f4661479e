/*
 * Moves the selected objects with the pointer. The press frame only starts the drag and records
 * the pointer; later frames add the travel since the last recorded position, so update stores that
 * position last.
 */
#include "engine/debug/interaction/tools/Mover.h"

#include "engine/camera/VxObject.h"
#include "engine/debug/DebuggerIcons.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/debug/interaction/tools/Pointer.h"

namespace vx::debug {

namespace {
constexpr int kShift = 16;
}

Tool* Mover::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Mover";
    _shortcut = "Shift";
    setButton(std::make_shared<GraphicMoverTool>());
    setCursor(std::make_shared<GraphicMoverTool>());
    return this;
}

void Mover::update() {
    // Shift lets the drag work while another tool is active.
    if (!isActive() && !_brain->keyPressed(kShift)) return;
    if (_brain->pointerPressed) {
        if (_dragging)
            doDragging();
        else
            startDragging();
    } else if (_brain->pointerJustReleased) {
        _dragging = false;
    }
    _lastCursorPosition = _brain->vxPointer;
}

void Mover::startDragging() {
    if (_dragging) return;
    _dragging = true;
    // The same press may have begun a rubber band in Pointer; cancelling it keeps the release from
    // clearing the selection being dragged.
    if (_brain->activeTool != this)
        if (auto* pointer = dynamic_cast<Pointer*>(_brain->activeTool)) pointer->cancelSelection();
}

void Mover::doDragging() {
    // A pointer going from 100 to 104 shifts the objects by 4.
    const double dx = _brain->vxPointer.x - _lastCursorPosition.x;
    const double dy = _brain->vxPointer.y - _lastCursorPosition.y;
    auto& members = _brain->selectedItems->members;
    if (!members) return;
    for (const auto& member : *members)
        if (auto object = std::dynamic_pointer_cast<VxObject>(member)) {
            object->set_x(object->x + dx);
            object->set_y(object->y + dy);
        }
}

}  // namespace vx::debug
