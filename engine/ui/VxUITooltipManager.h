#pragma once
#include <memory>

namespace vx {

class VxState;

// The tooltip registry of one screen or one sub-screen. The tooltips themselves come with
// the tooltip widgets; until then the manager has nothing to show and keeps only its owner.
class VxUITooltipManager {
public:
    VxUITooltipManager(std::weak_ptr<VxState> state, std::weak_ptr<VxState> subState);

    // Reads the owner's default tooltip style (none before tooltip definitions exist).
    void init() {}
    // Follows and shows the registered tooltips (none yet).
    void update(double) {}
    void destroy();

    std::shared_ptr<VxState> owner() const;

private:
    std::weak_ptr<VxState> _state;
    std::weak_ptr<VxState> _subState;
};

}  // namespace vx
