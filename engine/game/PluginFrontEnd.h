#pragma once
#include <memory>
#include <vector>

#include "engine/core/VxBasic.h"

namespace vx {

// Objects updated and drawn every step before the current screen, across screen
// switches: the timer manager, then the tween manager.
class PluginFrontEnd {
public:
    // Creates the global timer and tween managers and adds them in that order.
    PluginFrontEnd();

    std::vector<std::shared_ptr<VxBasic>> list;

    // Lists the plugin unless one of the same simple class name is listed; returns it either way.
    std::shared_ptr<VxBasic> add(const std::shared_ptr<VxBasic>& plugin);
    // Removes the last listed occurrence of this very object.
    std::shared_ptr<VxBasic> remove(const std::shared_ptr<VxBasic>& plugin);
    void update(double elapsed);
    void draw();

    // The first listed plugin of class C (subclasses included).
    template <class C>
    std::shared_ptr<C> get() const {
        for (auto& p : list)
            if (auto typed = std::dynamic_pointer_cast<C>(p)) return typed;
        return nullptr;
    }

    // Removes every plugin of class C; true when one was removed.
    template <class C>
    bool removeType() {
        bool removed = false;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (std::dynamic_pointer_cast<C>(list[i])) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
        return removed;
    }
};

}  // namespace vx
