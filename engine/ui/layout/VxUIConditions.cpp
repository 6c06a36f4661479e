// Load conditions ("load_if") and conditional attribute changes ("locale", "brindledef", "window").
#include <cctype>
#include <cmath>

#include "engine/core/VxG.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UXmlReaders.h"

namespace vx {

// Every condition examined must pass. A child "load_if" that has children of its own is passed
// over, so it doesn't decide about this node.
bool VxUI::_loadTest(const Xml& node) const {
    if (node.isElement() && node.name() == "load_if" && !_loadTestSub(node)) return false;
    for (const Xml& child : node.elementsNamed("load_if"))
        if (child.children().empty() && !_loadTestSub(child)) return false;
    return true;
}

// Each criterion present must agree with "is", and the first that doesn't ends the test. With
// is="false" every criterion present has to miss, not just one.
bool VxUI::_loadTestSub(const Xml& node) const {
    const bool expected = U::xml_bool(node, "is", true);
    const double ratio = U::xml_f(node, "aspect_ratio", -1);
    if (ratio != -1) {
        // The cast to double avoids integer division. A 1280 by 720 screen gives about 1.778,
        // which differs from 1.77 by about 0.008 and so lies within a tolerance of 0.01.
        const double screen = double(VxG::width) / double(VxG::height);
        const double diff = std::abs(screen - ratio);
        bool match = true;
        if (node.exists("tolerance")) {
            match = diff <= U::xml_f(node, "tolerance", 0.1);
        } else if (node.exists("tolerance_plus") || node.exists("tolerance_minus")) {
            // One-sided tolerances: plus limits only screens wider than the ratio, minus only
            // narrower ones. A side left at -1 sets no limit.
            const double plus = U::xml_f(node, "tolerance_plus", -1), minus = U::xml_f(node, "tolerance_minus", -1);
            if (screen > ratio && plus != -1) match = diff <= plus;
            if (screen < ratio && minus != -1) match = diff <= minus;
        }
        if (match != expected) return false;
    }
    if (auto resolution = U::xml_pt(node, "resolution")) {
        // Here the tolerance is a point with one allowance per axis; without it both sides must
        // match exactly.
        auto tolerance = U::xml_pt(node, "tolerance");
        const double tx = tolerance ? tolerance->x() : 0, ty = tolerance ? tolerance->y() : 0;
        const bool match =
            std::abs(resolution->x() - VxG::width) <= tx && std::abs(resolution->y() - VxG::height) <= ty;
        if (match != expected) return false;
    }
    const std::string flag = U::xml_str(node, "brindledef", true);
    // The flag's state is compared with "value", so value="false" matches when the flag is not
    // set.
    if (!flag.empty() && (U::xml_bool(node, "value", true) == U::checkBrindledef(flag)) != expected) return false;
    const std::string variable = U::xml_str(node, "variable");
    if (variable.empty()) return true;
    const std::string type = U::xml_str(node, "type", true, "string");
    const auto condition = parseVarValue(variable);
    // A variable expression that can't be parsed counts as a match.
    const bool match =
        !condition || checkVariable(condition->variable, condition->value, type, condition->op);
    return match == expected;
}

VxUI::Xml VxUI::applyNodeConditionals(const Xml& node) const {
    const bool locale = !node.elementsNamed("locale").empty();
    const bool brindledef = !node.elementsNamed("brindledef").empty();
    if (!locale && !brindledef) return node;
    // Changes go into a deep copy, so a definition used for several widgets stays as it was
    // loaded. The order sets priority: where the same attribute is changed twice, brindledef
    // overrides locale and window overrides both.
    Xml copy = node.deepCopy();
    if (locale) applyNodeChanges(copy, "locale");
    applyNodeChanges(copy, "brindledef");
    if (!copy.elementsNamed("window").empty()) applyNodeChanges(copy, "window");
    return copy;
}

// Changes are made on the node passed in, which is why applyNodeConditionals hands over a copy and
// ignores the result.
VxUI::Xml VxUI::applyNodeChanges(const Xml& node, const std::string& conditionName) const {
    Xml changed = node;
    std::string match;
    if (conditionName == "locale") {
        if (!_ptr_tongue) return node;
        match = _ptr_tongue->locale();
        // The locale is lowered before comparing, so "en-US" is matched as "en-us". The cast is
        // needed because tolower is undefined for negative char values.
        for (auto& c : match) c = char(std::tolower(static_cast<unsigned char>(c)));
    } else if (conditionName == "window") {
        // The id must have the exact form "1280,720", without a space.
        match = std::to_string(VxG::width) + "," + std::to_string(VxG::height);
    }
    for (const Xml& condition : node.elementsNamed(conditionName)) {
        const std::string id = U::xml_name(condition);
        // A set flag returns its own id and so matches itself; an unset one returns an empty
        // string, which no named condition equals.
        const std::string value = conditionName == "brindledef" ? (U::checkBrindledef(id) ? id : "") : match;
        if (id != value) continue;
        // All matching conditions are applied in document order, so a later "change" overwrites an
        // earlier one on the same attribute.
        for (const Xml& change : condition.elementsNamed("change"))
            for (const std::string& att : change.attributes()) changed.set(att, change.get(att).value_or(""));
    }
    return node;
}

}  // namespace vx
