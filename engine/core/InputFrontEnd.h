#pragma once
#include <memory>
#include <vector>

#include "engine/core/IVxInputManager.h"

namespace vx {

// The registered input managers, updated in the order added.
class InputFrontEnd {
public:
    std::vector<std::shared_ptr<IVxInputManager>> list;
    bool resetOnStateSwitch = true;

    // A manager of a class already listed (by class name) is not added; the listed one is returned.
    std::shared_ptr<IVxInputManager> add(const std::shared_ptr<IVxInputManager>& manager);
    // Null when `oldManager` is not listed.
    std::shared_ptr<IVxInputManager> replace(const std::shared_ptr<IVxInputManager>& oldManager,
                                             const std::shared_ptr<IVxInputManager>& newManager);
    void reset();
    void onStateSwitch();
    void update();
    void onFocus();
    void onFocusLost();
    // Destroys every manager and empties the list.
    void destroy();
};

}  // namespace vx
