// Loading a layout document: injections, includes, templates, variables, modes, groups,
// then every widget node in document order, and the post-load pass.
#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/layout/VxUIXmlValue.h"
#include "engine/ui/util/UAssetPaths.h"
#include "engine/ui/util/UStrings.h"
#include "engine/ui/util/UXmlReaders.h"
#include "engine/ui/widgets/VxUIRegion.h"
#include "engine/util/AsciiCase.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/NumberParse.h"

namespace vx {
namespace {

// Budgets of one layout tree: documents injected, and layouts nested in layouts.
constexpr int kMaxInjections = 64;
// The depth counts the parents above a layout, so the root is at 0, depth 8 still loads, and a
// layout at depth 9 is left empty.
constexpr int kMaxNesting = 8;

// A null node also ends up here: the error then names "null" as the kind that was found.
void requireElement(const platform::XmlNode& node) {
    if (!node.isElement())
        throw platform::XmlError("Bad node type, expected Element but found " + (node ? node.kindName() : "null"));
}

// The document of an "include" or "inject" id; empty when it cannot be read.
platform::XmlNode readLayout(const std::string& id) {
    try {
        return U::xml(id);
    } catch (const platform::XmlError& e) {
        trace("VxUI: layout \"" + platform::Assets::sourceName(id) + "\" could not be read: " + e.what());
        return {};
    }
}

}  // namespace

void VxUI::load(const Xml& data) {
    resetIndexes();
    // With no document the post-load pass is skipped, but the finish hook still runs.
    if (!data) {
        _onFinishLoad();
        return;
    }
    if (nestingDepth() > kMaxNesting) {
        trace("VxUI: layouts nested more than " + std::to_string(kMaxNesting) + " deep; the inner one is left empty");
        // An empty document still goes through the post-load step, so the layout is marked as
        // loaded and its finish hook runs.
        _postLoad({}, std::nullopt);
        return;
    }
    // A layout without a parent index is the root. It alone resets the counters and builds the
    // screen region; a nested layout that reset the injection count would defeat the limit for the
    // whole tree.
    if (superIndex() == nullptr) {
        _injections = 0;
        _widgetsRequested = 0;
        _areaRequested = 0;
        loadScreenRegion(data);
    }
    _data = data;
    // Only the modes the document held before its injections can be the default.
    std::optional<std::string> defaultMode;
    for (const Xml& node : data.elementsNamed("mode"))
        if (!defaultMode && U::xml_bool(node, "is_default")) defaultMode = U::xml_name(node);
    // The order of the passes from here on matters. Injected nodes are spliced into the document
    // itself, so the later passes see them as if they had been written there.
    injectDocuments(data);
    loadIncludes(data);
    // This comes after the includes, so the document's own point size overrides an included one,
    // and before any widget, since "pt" sizes depend on it.
    if (!data.elementsNamed("point_size").empty()) _loadPointSize(data);
    loadTemplates(data);
    // Variables, modes and groups are set up before the widget nodes. When a variable name is
    // repeated, the last node that passes its test wins.
    for (const Xml& node : data.elementsNamed("variable")) {
        const std::string name = U::xml_name(node);
        if (_loadTest(node) && !name.empty()) _variable_index[name] = U::xml_str(node, "value", false, "");
    }
    for (const Xml& node : data.elementsNamed("mode"))
        if (_loadTest(node)) _mode_index[U::xml_name(node)] = U::unparentXML(applyNodeConditionals(node));
    // Groups must exist before the widgets load, because _loadSub looks up a node's "group" at
    // that moment and otherwise adds the widget to the layout itself.
    for (const Xml& node : data.elementsNamed("group"))
        if (_loadTest(node)) addGroup(U::xml_name(node), customGroup(U::xml_str(node, "custom", false, "")));
    for (const Xml& node : data.elements()) _loadSub(node);
    _postLoad(data, defaultMode);
}

void VxUI::loadScreenRegion(const Xml& data) {
    auto screen = VxSprite::create<VxUIRegion>(0, 0, VxG::width, VxG::height);
    screen->name = "screen";
    // The region is registered at full game size before its override is read, so the override's
    // percentages refer to the game size. On an 800 wide game an override of 50% gives 400, and a
    // later width of 50% then means 200.
    addAsset(screen, "screen");
    const auto overrides = data.elementsNamed("screen_override");
    if (overrides.empty() || !_loadTest(overrides.front())) return;
    _loadPosition(overrides.front(), screen);
    screen->resize(_loadWidth(overrides.front(), VxG::width), _loadHeight(overrides.front(), VxG::height));
}

void VxUI::injectDocuments(const Xml& document) {
    Xml data = document;
    // The documents each spliced-in "inject" node came through, to tell a cycle.
    std::vector<std::pair<Xml, std::vector<std::string>>> origins;
    // The list is fetched again on each turn, since an injected document can bring in further
    // "inject" nodes. Each turn removes one node, so the loop ends once no new ones arrive.
    for (auto injects = data.elementsNamed("inject"); !injects.empty(); injects = data.elementsNamed("inject")) {
        const Xml inject = injects.front();
        const std::string id = U::xml_name(inject);
        // The chain holds the ids that led to this node. If "a" injects "b" and "b" injects "a",
        // the second "a" arrives with the chain a, b and is dropped as a cycle. Injecting one
        // document twice side by side is allowed.
        std::vector<std::string> chain;
        for (const auto& [node, ids] : origins)
            if (node == inject) chain = ids;
        // The index of the node among its siblings is noted before it is removed, so the injected
        // children take its exact place and document order is kept.
        size_t at = 0;
        const auto siblings = data.children();
        while (at < siblings.size() && !(siblings[at] == inject)) ++at;
        data.removeChild(inject);
        if (std::find(chain.begin(), chain.end(), id) != chain.end()) {
            trace("VxUI: layout \"" + id + "\" injects itself (through " + ustr::join(chain, ", ") +
                  "); the inject is dropped");
            continue;
        }
        // The count is kept in the root layout, so nested layouts draw on the same budget. The
        // 64th document is still read and the 65th is dropped; cycles dropped above are not
        // counted.
        if (++rootLayout()._injections > kMaxInjections) {
            trace("VxUI: more than " + std::to_string(kMaxInjections) + " injected layouts; \"" + id +
                  "\" is dropped");
            continue;
        }
        // An unreadable document leaves nothing in the node's place.
        const Xml injected = readLayout(id);
        if (!injected) continue;
        chain.push_back(id);
        // Only elements are carried over, not text or comments. Injected "inject" nodes are
        // recorded with their chain before they join the document, and at++ keeps the children in
        // their own order.
        for (const Xml& child : injected.elements()) {
            if (child.name() == "inject") origins.emplace_back(child, chain);
            data.insertChild(U::unparentXML(child), at++);
        }
    }
}

const VxUI& VxUI::rootLayout() const {
    auto parent = superIndex();
    return parent ? parent->rootLayout() : *this;
}

int VxUI::nestingDepth() const {
    int depth = 0;
    for (auto parent = superIndex(); parent; parent = parent->superIndex()) ++depth;
    return depth;
}

void VxUI::loadIncludes(const Xml& data) {
    // An include contributes only definitions, defaults and a point size; widgets in the included
    // document are not created. A later include replaces an entry of the same name.
    for (const Xml& include : data.elementsNamed("include")) {
        const Xml document = readLayout(U::xml_name(include));
        if (!document) continue;
        for (const Xml& definition : document.elementsNamed("definition"))
            _definition_index["include:" + U::xml_name(definition)] = U::unparentXML(definition);
        if (!document.elementsNamed("point_size").empty()) _loadPointSize(document);
        for (const Xml& node : document.elementsNamed("default"))
            if (_loadTest(node)) _definition_index["default:" + U::xml_name(node)] = U::unparentXML(node);
    }
}

void VxUI::_loadSub(const Xml& node, int iteration) {
    requireElement(node);
    // A load_if node makes no widget of its own: when its test passes, its children load as if
    // they stood in its place, and nested load_if nodes work the same way.
    if (node.name() == "load_if") {
        if (_loadTest(node))
            for (const Xml& child : node.elements()) _loadSub(child, iteration + 1);
        return;
    }
    const std::string id = U::xml_name(node);
    std::shared_ptr<VxUIGroup> target;
    if (const auto groupId = node.get("group")) target = getGroup(*groupId);
    const Widget thing = _loadThing(node.name(), node);
    // No widget is a normal result: nodes such as "align", "change" or "position" do their work
    // inside _loadThing and return nothing.
    if (!thing) return;
    _loadGlobals(node, thing);
    if (!id.empty()) {
        // The widget is registered as soon as it is built, so that nodes further down can refer to
        // it. A repeated id points to the latest widget.
        _asset_index[id] = thing;
        if (auto widget = std::dynamic_pointer_cast<IVxUIWidget>(thing)) widget->name = id;
        const std::string tags = U::xml_str(node, "tags");
        if (!tags.empty()) _addTags(ustr::split(tags, ","), id);
    }
    _loadTooltip(thing, node);
    if (target)
        target->add(thing);
    else
        add(thing);
    // Position comes last, as flushing and centring read the widget's size. References to widgets
    // further down cannot resolve yet; the post-load pass places the widgets again once all exist.
    _loadPosition(node, thing);
}

VxUI::Widget VxUI::_loadThing(const std::string& nodeName, const Xml& data) {
    const Xml info = _loadThingGetInfo(data);
    // An empty result means that the node's condition failed, so the node is skipped without any
    // effect.
    if (!info) return nullptr;
    if (nodeName == "align") {
        _alignThing(info, true);
        return nullptr;
    }
    if (nodeName == "change") {
        _changeThing(info);
        return nullptr;
    }
    if (nodeName == "failure") {
        // Failure checks are only collected here. _postLoad evaluates them when the layout is
        // complete.
        _failure_checks.push_back(U::unparentXML(info));
        return nullptr;
    }
    if (nodeName == "position") {
        if (const Widget thing = getAsset(U::xml_name(info))) _loadPosition(info, thing);
        return nullptr;
    }
    if (nodeName == "layout" || nodeName == "ui") return _loadLayout(info);
    if (isLayoutSetup(nodeName)) return nullptr;
    if (Widget built = buildWidget(nodeName, info)) return built;
    // A known widget type that produced nothing stops here, so the event getter is asked only
    // about names the layout does not know itself.
    if (isBuilderNode(nodeName)) return nullptr;
    auto owner = eventGetter();
    if (!owner) return nullptr;
    auto params = platform::Dynamic::array();
    params.push(VxUIXmlValue::wrap(data));
    // An unknown node "foo" becomes the request "ui_get:foo", with the merged node as data and the
    // node as written as the single parameter. An answer that is not a sprite counts as no widget.
    return owner->getRequest("ui_get:" + nodeName, shared_from_this(), VxUIXmlValue::wrap(info), params)
        .objectAs<VxSprite>();
}

VxUI::Xml VxUI::_loadThingGetInfo(const Xml& data) const {
    requireElement(data);
    Xml info = data;
    // The node's own attributes beat those of the default for its type, and both beat the use_def
    // definition, which is merged afterwards. Since use_def is read from the merged node, a
    // default may name it.
    if (const Xml template_ = getDefinition("default:" + data.name()))
        if (Xml merged = consolidateData(data, template_, true)) info = merged;
    const std::string useDef = U::xml_str(info, "use_def", true);
    info = consolidateData(info, useDef.empty() ? Xml() : getDefinition(useDef));
    info = applyNodeConditionals(info);
    return _loadTest(info) ? info : Xml();
}

VxUI::Xml VxUI::unparentXML(const Xml& element) { return U::unparentXML(element); }

VxUI::Xml VxUI::firstNamed(const Xml& node, const std::string& name) {
    const auto found = node.elementsNamed(name);
    return found.empty() ? Xml() : found.front();
}

std::vector<int32_t> VxUI::intParts(const std::string& text) {
    std::vector<int32_t> values;
    // A piece that is not a number becomes 0 instead of being left out, so the other values keep
    // their positions: "4,x,8" gives 4, 0, 8.
    for (const auto& piece : ustr::split(text, ",")) values.push_back(platform::parseInt(piece).value_or(0));
    return values;
}

VxUI::Xml VxUI::consolidateData(const Xml& data, const Xml& definition, bool combineUniqueChildren) {
    if (!data) return definition;
    if (!definition) return data;
    // The merge works on a deep copy, because the definition is shared by the widgets that use it.
    // Attributes of the data then overwrite it: a width of 80 replaces the definition's 100.
    Xml copy = definition.deepCopy();
    if (!copy.isElement() && !copy.isDocument()) throw platform::XmlError("Invalid nodeType " + copy.kindName());
    for (const std::string& att : data.attributes()) copy.set(att, data.get(att).value_or(""));
    if (copy.isElement()) copy.setName(data.isDocument() ? "Document" : data.name());
    // The name is never inherited. Otherwise widgets built from one definition would register
    // under the same id and replace each other in the index.
    copy.set("name", data.exists("name") || data.exists("id") ? U::xml_name(data) : "");
    for (const Xml& child : data.elements()) {
        const auto mine = data.elementsNamed(child.name());
        auto theirs = copy.elementsNamed(child.name());
        // When both sides have exactly one child of this name, its attributes are merged into the
        // definition's child, and those missing from the data keep the definition's values.
        if (combineUniqueChildren && mine.size() == 1 && theirs.size() == 1) {
            for (const std::string& att : child.attributes()) theirs.front().set(att, child.get(att).value_or(""));
            continue;
        }
        // Other children go to the front, so code that takes the first match, such as the anchor
        // lookup, finds the node's own child before the definition's.
        copy.insertChild(child.deepCopy(), 0);
    }
    return copy;
}

void VxUI::_loadGlobals(const Xml& data, const Widget& thing) const {
    thing->set_visible(U::xml_bool(data, "visible", true));
    thing->set_active(U::xml_bool(data, "active", true));
    thing->ID = U::xml_i(data, "num_id", 0);
    thing->set_alpha(U::xml_f(data, "alpha", 1.0));
}

VxUI::Widget VxUI::_loadLayout(const Xml& data) {
    const std::string name = U::xml_str(data, "name", true);
    const double x = _loadX(data), y = _loadY(data);
    auto child = createUI(data);
    child->set_x(x);
    child->set_y(y);
    child->name = name;
    return child;
}

void VxUI::_loadCursor(const Xml& data) {
    for (const Xml& list : data.elementsNamed("list")) {
        // A list without ids still takes its place in the order, empty.
        std::vector<Widget> widgets;
        for (const auto& id : ustr::split(U::xml_str(list, "ids"), ","))
            if (const Widget widget = getAsset(id)) widgets.push_back(widget);
        cursorLists.push_back(std::move(widgets));
    }
}

void VxUI::_postLoad(const Xml& data, const std::optional<std::string>& defaultMode) {
    // An enclosing layout tests this flag in _postLoadThing and sends "post_load" only to nested
    // layouts that have not been through this step.
    _postLoaded = true;
    for (const Xml& node : data.elements()) _postLoadThing(toLowerAscii(node.name()), node);
    // The default mode is applied after the widgets have been placed, and before the failure
    // checks, so these judge the layout as the mode leaves it.
    if (defaultMode) setMode(*defaultMode);
    // The exchange empties the member list, so a later load does not repeat old checks. The first
    // failure settles the result.
    for (const Xml& check : std::exchange(_failure_checks, {})) {
        if (_checkFailure(check)) {
            failed = true;
            break;
        }
    }
    _onFinishLoad();
}

void VxUI::_postLoadThing(const std::string& nodeName, const Xml& data) {
    if (nodeName == "load_if") {
        if (_loadTest(data))
            for (const Xml& child : data.elements()) _postLoadThing(toLowerAscii(child.name()), child);
        return;
    }
    if (!_loadTest(data)) return;
    const std::string id = U::xml_name(data);
    const bool isGroup = nodeName == "group";
    const Widget thing = isGroup ? getGroup(id) : getAsset(id);
    if (nodeName == "align" || nodeName == "change") {
        // These nodes name the widgets they act on; the widgets keep their own place.
        if (nodeName == "align") _alignThing(data);
        if (nodeName == "change") _changeThing(data);
        return;
    }
    if (nodeName == "position") {
        if (thing) _loadPosition(data, thing);
        return;
    }
    if (nodeName == "cursor") _loadCursor(data);
    // A node whose widget was never created is dropped here. A missing group passes, which is why
    // the steps below test the pointer again.
    if (!thing && !isGroup) return;
    if (thing && !isGroup) postLoadWidget(data, thing);
    const std::string sendTo = U::xml_str(data, "send_to", true);
    if (thing && (sendTo == "back" || sendTo == "bottom")) _sendTo(thing, -1);
    if (thing && (sendTo == "front" || sendTo == "top")) _sendTo(thing, 1);
    if (auto layout = std::dynamic_pointer_cast<VxUI>(thing); layout && !layout->_postLoaded)
        layout->getEvent("post_load", shared_from_this(), {}, {});
}

void VxUI::postLoadWidget(const Xml& data, const Widget& thing) {
    if (isResizable(thing)) {
        // Sizes are measured a second time because all widgets exist now, so a width can refer to
        // one that comes later in the document.
        std::optional<double> w = _getDataSize("w", U::xml_str(data, "width")),
                              h = _getDataSize("h", U::xml_str(data, "height"));
        // Zero stands for no size given, and an unchanged size needs no resize; either way only
        // the limits from the size nodes apply.
        if (*w == 0 || *w == thing->get_width()) w.reset();
        if (*h == 0 || *h == thing->get_height()) h.reset();
        // Without an exact_size, min_size or max_size node nothing is resized here, even when the
        // width or height now measures differently.
        if (auto bounds = calcMaxMinSize(data)) {
            if (w) {
                // std::clamp is undefined when its lower bound exceeds the upper one, so the upper
                // bound is raised to at least the minimum. A width of 300 within 100 to 200
                // becomes 200, and both limits are then set to it to force that size.
                w = std::clamp(*w, *bounds->min_width, std::max(*bounds->min_width, *bounds->max_width));
                bounds->min_width = bounds->max_width = w;
            }
            if (h) {
                h = std::clamp(*h, *bounds->min_height, std::max(*bounds->min_height, *bounds->max_height));
                bounds->min_height = bounds->max_height = h;
            }
            _resizeThing(thing, *bounds);
        }
    }
    // _loadPosition adds x and y to where the widget stands. Without the reset, an x of 10 from
    // the first pass would count twice and put the widget at 20.
    thing->set_x(0);
    thing->set_y(0);
    _loadPosition(data, thing);
}

}  // namespace vx
