/*
 * Handles the life of a layout: deferred loading, template lookup, passing the tongue down, the
 * input delay and teardown. Construction only stores its arguments, and the document is loaded in
 * postConstruct. Nested layouts refer back to their parent weakly, and both their events and their
 * failed definition lookups go up that link.
 */
#include "engine/ui/layout/VxUI.h"

#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/ui/util/UAssetPaths.h"
#include "engine/ui/util/UXmlReaders.h"

namespace vx {

// Loading must wait, because shared_from_this() is not usable inside a constructor. The unnamed
// string is ignored.
VxUI::VxUI(Xml data, std::weak_ptr<IEventGetter> ptr, std::weak_ptr<VxUI> superIndex,
           std::shared_ptr<IFireTongue> tongue, std::string, const Variables* variables)
    : _pendingData(std::move(data)), _ptr(std::move(ptr)), _superIndexUI(std::move(superIndex)) {
    _ptr_tongue = std::move(tongue);
    if (variables) _variable_index = *variables;
}

void VxUI::postConstruct() {
    VxUIGroup::postConstruct();
    // The exchange empties _pendingData, so a second call would not load the document again.
    if (auto data = std::exchange(_pendingData, Xml())) load(data);
}

void VxUI::resetIndexes() {
    _group_index.clear();
    _asset_index.clear();
    _tag_index.clear();
    _definition_index.clear();
    _mode_index.clear();
}

void VxUI::loadTemplates(const Xml& data) {
    for (const Xml& node : data.elementsNamed("definition")) {
        const std::string id = U::xml_name(node);
        // Ids containing the "default:" or "include:" prefix are skipped, which keeps plain
        // definitions from overwriting those entries in the shared map.
        if (!_loadTest(node) || id.find("default:") != std::string::npos || id.find("include:") != std::string::npos)
            continue;
        _definition_index[id] = U::unparentXML(node);
    }
    for (const Xml& node : data.elementsNamed("default"))
        if (_loadTest(node)) _definition_index["default:" + U::xml_name(node)] = U::unparentXML(node);
}

std::shared_ptr<VxUIGroup> VxUI::customGroup(const std::string& custom) {
    if (custom.empty()) return nullptr;
    auto answer = getRequest("ui_get_group:", shared_from_this(), platform::Dynamic(custom), {});
    return answer.objectAs<VxUIGroup>();
}

bool VxUI::isLayoutSetup(const std::string& name) {
    // "variable", "point_size", "screen_override" and leftover "definition" nodes are offered to the owner.
    static const char* const setup[] = {"default", "mode", "group", "include", "inject", "load_if"};
    for (const char* s : setup)
        if (name == s) return true;
    return false;
}

void VxUI::_onFinishLoad() {
    if (auto owner = eventGetter()) owner->getEvent("finish_load", shared_from_this(), {}, {});
}

std::shared_ptr<IFireTongue> VxUI::set_tongue(std::shared_ptr<IFireTongue> tongue) {
    _ptr_tongue = tongue;
    if (auto list = get_members()) _tongueSet(*list, tongue);
    return tongue;
}

void VxUI::_tongueSet(const std::vector<std::shared_ptr<VxSprite>>& members,
                      const std::shared_ptr<IFireTongue>& tongue) {
    for (const auto& member : members) {
        // This test must come before the group test: a VxUI is also a VxUIGroup, and as a plain
        // group its own _ptr_tongue would never be updated.
        if (auto layout = std::dynamic_pointer_cast<VxUI>(member)) {
            layout->set_tongue(tongue);
        } else if (auto group = std::dynamic_pointer_cast<VxUIGroup>(member)) {
            if (auto list = group->get_members()) _tongueSet(*list, tongue);
        }
    }
}

std::shared_ptr<VxUI> VxUI::createUI(const Xml& data, const std::weak_ptr<IEventGetter>&, const std::shared_ptr<VxUI>&,
                                     const std::shared_ptr<IFireTongue>&, const std::string&) {
    auto self = std::static_pointer_cast<VxUI>(shared_from_this());
    // This layout is both event getter and parent of the child, which holds it only weakly.
    auto child = VxSprite::create<VxUI>(data, self, self, _ptr_tongue, liveFilePath);
    child->liveFilePath = liveFilePath;
    return child;
}

// Looks for the exact key here and then up the parents, and retries with "include:" in front. A
// parent runs its own retry before returning, so for "button" its "include:button" is found ahead
// of this layout's. A key already holding the prefix ends the retries.
VxUI::Xml VxUI::getDefinition(const std::string& key, bool recursive) const {
    if (auto it = _definition_index.find(key); it != _definition_index.end()) return it->second;
    if (recursive)
        if (auto parent = superIndex())
            if (auto found = parent->getDefinition(key, recursive)) return found;
    if (key.find("include:") == std::string::npos) return getDefinition("include:" + key, recursive);
    return {};
}

void VxUI::addToCleanup(const std::string& key) {
    if (_assetsToCleanUp && std::find(_assetsToCleanUp->begin(), _assetsToCleanUp->end(), key) == _assetsToCleanUp->end())
        _assetsToCleanUp->push_back(key);
}

// Has to run before destroy(), which drops the key list without removing the cached bitmaps.
void VxUI::cleanup() {
    if (_assetsToCleanUp)
        for (const auto& key : *_assetsToCleanUp) BitmapCache::instance().removeByKey(key);
    _assetsToCleanUp.reset();
    _scaledAssets.reset();
}

void VxUI::update(double elapsed) {
    if (do_safe_input_delay) {
        _safe_input_delay_elapsed += VxG::elapsed;
        // With steps of 0.004 and a limit of 0.01, the sums 0.004 and 0.008 return here, and 0.012
        // lets the members update in that same call.
        if (_safe_input_delay_elapsed <= safe_input_delay_time) return;
        do_safe_input_delay = false;
    }
    VxUIGroup::update(elapsed);
}

// Registries and links go first, so while the base class destroys the members, eventGetter() is
// already null and getDefinition finds nothing.
void VxUI::destroy() {
    resetIndexes();
    _variable_index.clear();
    _ptr.reset();
    _superIndexUI.reset();
    _ptr_tongue = nullptr;
    getTextFallback = nullptr;
    cursorLists.clear();
    _failure_checks.clear();
    _assetsToCleanUp.reset();
    _scaledAssets.reset();
    _focus.reset();
    VxUIGroup::destroy();
}

}  // namespace vx
