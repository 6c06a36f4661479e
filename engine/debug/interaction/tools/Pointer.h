#pragma once
#include <memory>
#include <vector>

#include "engine/core/VxBasic.h"
#include "engine/debug/interaction/Tool.h"
#include "engine/math/VxRect.h"
#include "platform/geom/Point.h"

namespace vx::debug {

// The selection tool: dragging draws a rubber band whose sprites become the selection on
// release; a plain click clears it; with Control held, sprites are added or taken away.
class Pointer : public Tool {
public:
    std::string className() const override { return "Pointer"; }
    Tool* init(Interaction* brain) override;
    void update() override;
    // The rubber band, on the debug canvas while the engine renders by blitting.
    void draw() override;

    void startSelection();
    void stopSelection(bool findItems = true);
    void cancelSelection();
    void calculateSelectionArea();
    void handleItemAddition(const std::vector<std::shared_ptr<VxBasic>>& items);
    // Does nothing.
    void updateConsoleSelection() {}

    const VxRect& selectionArea() const { return _selectionArea; }
    bool selectionHappening() const { return _selectionHappening; }

private:
    platform::Point _selectionStartPoint, _selectionEndPoint;
    bool _selectionHappening = false;
    bool _selectionCancelled = false;
    VxRect _selectionArea;
    std::vector<std::shared_ptr<VxBasic>> _itemsInSelectionArea;
};

}  // namespace vx::debug
