#include "engine/core/InputFrontEnd.h"

#include <algorithm>

#include "engine/util/VxStringUtil.h"

namespace vx {

void InputFrontEnd::addManager(const std::shared_ptr<IVxInputManager>& manager) {
    if (!manager) return;
    for (auto& m : list)
        if (VxStringUtil::sameClassName(m.get(), manager.get(), true)) return;
    list.push_back(manager);
}

std::shared_ptr<IVxInputManager> InputFrontEnd::replace(const std::shared_ptr<IVxInputManager>& oldManager,
                                                        const std::shared_ptr<IVxInputManager>& newManager) {
    // The list never holds null: a missing new manager replaces nothing.
    auto it = std::find(list.begin(), list.end(), oldManager);
    if (!oldManager || !newManager || it == list.end()) return nullptr;
    *it = newManager;
    return newManager;
}

// Loops copy the list: a manager may add or replace managers from its own calls.
void InputFrontEnd::reset() {
    for (auto m : std::vector(list)) m->reset();
}

void InputFrontEnd::onStateSwitch() {
    if (resetOnStateSwitch) reset();
}

void InputFrontEnd::update() {
    for (auto m : std::vector(list)) m->update();
}

void InputFrontEnd::onFocus() {
    for (auto m : std::vector(list)) m->onFocus();
}

void InputFrontEnd::onFocusLost() {
    for (auto m : std::vector(list)) m->onFocusLost();
}

void InputFrontEnd::destroy() {
    auto managers = std::move(list);
    list.clear();
    for (auto& m : managers) m->destroy();
}

}  // namespace vx
