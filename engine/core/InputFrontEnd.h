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

    // Appends the manager unless one of the same class name (without package) is listed; either way the
    // given manager is returned.
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> manager) {
        addManager(manager);
        return manager;
    }
    // Null, with the list unchanged, when `oldManager` is not listed or `newManager` is null.
    std::shared_ptr<IVxInputManager> replace(const std::shared_ptr<IVxInputManager>& oldManager,
                                             const std::shared_ptr<IVxInputManager>& newManager);
    void reset();
    void onStateSwitch();
    void update();
    void onFocus();
    void onFocusLost();
    // Destroys every manager and empties the list.
    void destroy();

private:
    void addManager(const std::shared_ptr<IVxInputManager>& manager);
};

}  // namespace vx
