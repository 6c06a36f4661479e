#pragma once
#include <memory>

#include "engine/core/VxTypedGroup.h"
#include "engine/debug/interaction/Tool.h"

namespace vx::debug {

// Kills the selected objects on Delete; with Shift it also takes them out of every group
// of the current screen. It has no button and acts through the key alone.
class Eraser : public Tool {
public:
    std::string className() const override { return "Eraser"; }
    Tool* init(Interaction* brain) override;
    void update() override;
    void activate() override;

    void doDeletion(bool remove);
    void findAndDelete(VxGroup& items, bool remove = false);
    void removeFromMemory(const std::shared_ptr<VxBasic>& item, VxGroupBase& parentGroup);
};

}  // namespace vx::debug
