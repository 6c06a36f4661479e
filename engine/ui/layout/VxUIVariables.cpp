// Layout variables, modes and parameter lists.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UTextUtil.h"
#include "engine/ui/util/UXmlReaders.h"
#include "platform/runtime/NumberParse.h"

namespace vx {
namespace {

// How many parts `text` splits into on `op` (non-overlapping, left to right).
size_t splitCount(const std::string& text, const std::string& op) {
    size_t count = 1;
    // The search resumes after the whole operator, so "a==b" splits into two parts on "==" but
    // into three on "=".
    for (size_t at = text.find(op); at != std::string::npos; at = text.find(op, at + op.size())) ++count;
    return count;
}

std::string lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Expects `type` already in lower case, as getParams passes it. For booleans, text other than
// "true" or "1" is false, an unreadable int becomes 0, and an unknown type keeps the text as a
// string.
platform::Dynamic paramValue(const std::string& type, const std::string& text) {
    if (type == "bool" || type == "boolean") {
        const std::string l = lower(text);
        return platform::Dynamic(l == "true" || l == "1");
    }
    if (type == "color" || type == "hex") return platform::Dynamic(static_cast<int32_t>(U::parseHex(text)));
    if (type == "float") return platform::Dynamic(platform::parseFloat(text));
    if (type == "int") return platform::Dynamic(platform::parseInt(text).value_or(0));
    return platform::Dynamic(text);
}

}  // namespace

void VxUI::setVariable(const std::string& key, const std::string& value) { _variable_index[key] = value; }

// A variable set here hides one of the same name in a parent. An empty optional means not set,
// which differs from a variable set to an empty string.
std::optional<std::string> VxUI::getVariable(const std::string& key, bool recursive) const {
    if (auto it = _variable_index.find(key); it != _variable_index.end()) return it->second;
    if (recursive)
        if (auto parent = superIndex()) return parent->getVariable(key, recursive);
    return std::nullopt;
}

bool VxUI::checkVariable(const std::string& key, const std::string& value, const std::string& type,
                         const std::string& op, bool recursive) const {
    // An unset variable is compared as an empty string, so a condition on it still gets evaluated.
    const std::string current = getVariable(key, recursive).value_or("");
    return U::compareStringVars(current, value, type, op);
}

// Picks the longest operator that splits the text into exactly two parts. For "hp<=10" the
// candidates "=", "<" and "<=" each occur once, and "<=" wins, giving "hp", "<=" and "10". "a=b=c"
// has no operator that occurs once, so the result is empty.
std::optional<VxUIVarCondition> VxUI::parseVarValue(const std::string& text) {
    static const char* const operators[] = {"==", "=", "!=", "!==", "<", ">", "<=", ">="};
    std::string best;
    for (const char* op : operators)
        if (splitCount(text, op) == 2 && std::string(op).size() > best.size()) best = op;
    if (best.empty()) return std::nullopt;
    const size_t at = text.find(best);
    return VxUIVarCondition{text.substr(0, at), best, text.substr(at + best.size())};
}

// A mode defined here hides a parent's mode with the same id; an empty node means that none was
// found.
VxUI::Xml VxUI::getMode(const std::string& key, bool recursive) const {
    if (auto it = _mode_index.find(key); it != _mode_index.end()) return it->second;
    if (recursive)
        if (auto parent = superIndex()) return parent->getMode(key, recursive);
    return {};
}

const std::string& VxUI::set_currMode(const std::string& mode) {
    setMode(mode);
    return _curr_mode;
}

// Asking for the current mode again does nothing. With a target, the mode's changes are left to
// the child layout of that id, and this layout only records the mode as its own.
void VxUI::setMode(const std::string& modeId, const std::string& targetId) {
    if (_curr_mode == modeId) return;
    const Xml mode = getMode(modeId);
    // Recorded before the mode's nodes are applied, and even when no such mode is defined.
    _curr_mode = modeId;
    if (!targetId.empty()) {
        if (auto child = std::dynamic_pointer_cast<VxUI>(getAsset(targetId))) child->setMode(modeId);
        return;
    }
    if (!mode) return;
    for (const Xml& element : mode.elements()) {
        // The conditionals may hand back a different node, so the type check, the test and the
        // name below all use the result rather than `element`.
        const Xml node = applyNodeConditionals(element);
        if (!node.isElement()) throw platform::XmlError("Bad node type, expected Element but found " + node.kindName());
        // Stays unset when the attribute is missing, which makes showThing leave the widget's
        // active state as it is.
        std::optional<bool> active;
        if (!U::xml_str(node, "active").empty()) active = U::xml_bool(node, "active");
        // A failed test skips this one node; the rest of the mode still applies.
        if (!_loadTest(node)) continue;
        const std::string& kind = node.name();
        if (kind == "align")
            _alignThing(node);
        else if (kind == "change")
            _changeThing(node);
        else if (kind == "position")
            _loadPosition(node, getAsset(U::xml_name(node)));
        else if (kind == "hide")
            showThing(U::xml_name(node), false, active);
        else if (kind == "show")
            showThing(U::xml_name(node), true, active);
    }
}

// Returns a null value when there are no param nodes. Params lacking a type or a value are
// dropped, so the array can be shorter than the node list, or even empty.
platform::Dynamic VxUI::getParams(const Xml& node) {
    const auto params = node.elementsNamed("param");
    if (params.empty()) return {};
    std::vector<std::pair<int32_t, platform::Dynamic>> sorted;
    for (const Xml& param : params) {
        const auto type = param.get("type");
        const auto value = param.get("value");
        if (!type || !value) continue;
        sorted.emplace_back(U::xml_i(param, "sort", -1), paramValue(lower(*type), *value));
    }
    // The sort is stable, so params with equal keys keep their document order. That covers the
    // ones without a "sort" attribute, which share the key -1.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return sortParams(a.first, b.first) < 0; });
    auto values = platform::Dynamic::array();
    for (auto& [key, value] : sorted) values.push(std::move(value));
    return values;
}

}  // namespace vx
