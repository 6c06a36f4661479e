/*
 * Selects objects with a rubber band. A press stores the start point, each frame of the drag
 * recomputes the area from start to pointer, and the release searches the current state within it
 * and updates the panel's selection. The area is in world coordinates, like the panel's pointer,
 * and is turned into screen coordinates for drawing.
 */
#include "engine/debug/interaction/tools/Pointer.h"

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/debug/DebuggerIcons.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/game/VxState.h"
#include "platform/graphics/Graphics.h"

namespace vx::debug {

namespace {
constexpr int kControl = 17;
}

Tool* Pointer::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Pointer";
    setButton(std::make_shared<GraphicCursorCross>());
    setCursor(std::make_shared<GraphicCursorCross>());
    return this;
}

void Pointer::update() {
    if (!isActive()) return;
    if (_brain->pointerJustPressed && !_selectionHappening) startSelection();
    if (_selectionHappening) {
        _selectionEndPoint = _brain->vxPointer;
        calculateSelectionArea();
    }
    if (_brain->pointerJustReleased) {
        if (_selectionHappening) stopSelection(true);
        // A release that found nothing clears the selection, unless Control is held or the band
        // was cancelled.
        if (!_itemsInSelectionArea.empty())
            handleItemAddition(_itemsInSelectionArea);
        else if (!_brain->keyPressed(kControl) && !_selectionCancelled)
            _brain->clearSelection();
    }
}

void Pointer::draw() {
    auto* graphics = Interaction::getDebugGraphics();
    if (!graphics || !_selectionHappening || !VxG::camera) return;
    const auto& scroll = VxG::camera->scroll;
    graphics->lineStyle(0.9, 0xBB0000);
    graphics->drawRect(_selectionArea.x - scroll.x, _selectionArea.y - scroll.y, _selectionArea.width,
                       _selectionArea.height);
}

void Pointer::startSelection() {
    _selectionHappening = true;
    _selectionCancelled = false;
    _selectionStartPoint = _brain->vxPointer;
    _itemsInSelectionArea.clear();
}

void Pointer::stopSelection(bool findItems) {
    if (!_selectionHappening) return;
    _selectionEndPoint = _brain->vxPointer;
    calculateSelectionArea();
    // The search needs the area, so it runs before the reset below.
    if (findItems) _brain->findItemsWithinState(_itemsInSelectionArea, VxG::get_state(), _selectionArea);
    _selectionHappening = false;
    _selectionArea = VxRect();
}

// Called by Mover when a drag takes over the press. The flag outlasts the band, so the release
// that follows leaves the selection alone; startSelection lowers it again.
void Pointer::cancelSelection() {
    if (!_selectionHappening) return;
    _selectionCancelled = true;
    stopSelection(false);
}

void Pointer::calculateSelectionArea() {
    _selectionArea.x = _selectionStartPoint.x;
    _selectionArea.y = _selectionStartPoint.y;
    _selectionArea.width = _selectionEndPoint.x - _selectionArea.x;
    _selectionArea.height = _selectionEndPoint.y - _selectionArea.y;
    // Dragging left or up gives a negative size, which is flipped so that x and y are the top-left
    // corner: from 50 to 20 the width is -30, then 30, and x becomes 20.
    if (_selectionArea.width < 0) {
        _selectionArea.width = -_selectionArea.width;
        _selectionArea.x -= _selectionArea.width;
    }
    if (_selectionArea.height < 0) {
        _selectionArea.height = -_selectionArea.height;
        _selectionArea.y -= _selectionArea.height;
    }
}

void Pointer::handleItemAddition(const std::vector<std::shared_ptr<VxBasic>>& items) {
    const bool adding = _brain->keyPressed(kControl);
    auto& selection = *_brain->selectedItems;
    if (!items.empty() && !adding) _brain->clearSelection();
    for (const auto& item : items) {
        // With Control held the band toggles: an item already selected is taken out, another is
        // added.
        if (adding && selection.members &&
            std::find(selection.members->begin(), selection.members->end(), item) != selection.members->end())
            selection.remove(item, true);
        else
            selection.add(item);
    }
}

}  // namespace vx::debug
