/*
 * Keeps an ordered list of engine-wide objects and runs them in each step and each drawn frame.
 * The constructor puts the timer manager ahead of the tween manager and both walks go in list
 * order, so timers advance before tweens. An entry whose flags are off is skipped but stays
 * listed.
 */
#include "engine/game/PluginFrontEnd.h"

#include "engine/timer/VxTimer.h"
#include "engine/timer/VxTimerManager.h"
#include "engine/tween/VxTween.h"
#include "engine/tween/VxTweenManager.h"

namespace vx {

namespace {
std::string simpleName(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}
}  // namespace

PluginFrontEnd::PluginFrontEnd() {
    VxTimer::globalManager = std::make_shared<VxTimerManager>();
    add(VxTimer::globalManager);
    VxTween::globalManager = std::make_shared<VxTweenManager>();
    add(VxTween::globalManager);
}

std::shared_ptr<VxBasic> PluginFrontEnd::add(const std::shared_ptr<VxBasic>& plugin) {
    if (!plugin) return plugin;
    std::string name = simpleName(plugin->className());
    // Only the part after the last dot counts: "a.Foo" is not listed beside "b.Foo".
    for (auto& listed : list)
        if (simpleName(listed->className()) == name) return plugin;
    list.push_back(plugin);
    return plugin;
}

std::shared_ptr<VxBasic> PluginFrontEnd::remove(const std::shared_ptr<VxBasic>& plugin) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i] == plugin) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return plugin;
}

// Both walks re-read the length: a plugin added meanwhile is visited in the same pass.
void PluginFrontEnd::update(double elapsed) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The copied pointer keeps the plugin alive if its own update takes it off the list.
        auto plugin = list[i];
        if (plugin->exists && plugin->active) plugin->update(elapsed);
    }
}

void PluginFrontEnd::draw() {
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto plugin = list[i];
        if (plugin->exists && plugin->visible) plugin->draw();
    }
}

}  // namespace vx
