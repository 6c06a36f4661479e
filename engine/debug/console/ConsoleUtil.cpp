/*
 * Turns console text into a value in two steps: the parser builds an expression tree, and one
 * shared interpreter evaluates it. Both live in static pointers that init() fills and reset()
 * empties, and parsing or evaluating between those two states throws std::logic_error.
 * Registration writes into the interpreter's variables, where later commands find the value by its
 * alias. The completion list is built from a value's runtime members alone and needs no init().
 */
#include "engine/debug/console/ConsoleUtil.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/VxG.h"
#include "engine/debug/LogStyle.h"
#include "engine/util/VxStringUtil.h"
#include "platform/runtime/Properties.h"

namespace vx::debug {

using platform::Dynamic;

std::unique_ptr<ConsoleParser> ConsoleUtil::parser;
std::unique_ptr<Interp> ConsoleUtil::interp;

namespace {

Interp& requireInterp() {
    if (!ConsoleUtil::interp) throw std::logic_error("The console is not initialised");
    return *ConsoleUtil::interp;
}

bool isFunction(const Dynamic& v) { return v.objectAs<ConsoleFunction>() != nullptr; }

// Functions are tested first, so they offer no names; after them come the names the property
// registry holds for a class, then a member object's own keys.
std::vector<std::string> memberNames(const Dynamic& value) {
    if (isFunction(value)) return {};
    if (auto obj = value.objectRef()) return platform::Properties::names(obj->className());
    if (value.hasMembers()) return value.membersRef()->keys();
    if (value.isString() || value.isArray()) return {"length"};
    return {};
}

}  // namespace

void ConsoleUtil::init() {
    parser = std::make_unique<ConsoleParser>();
    parser->allowJSON = true;
    parser->allowTypes = true;
    interp = std::make_unique<Interp>();
}

void ConsoleUtil::reset() {
    parser.reset();
    interp.reset();
}

ConsoleExprPtr ConsoleUtil::parseCommand(std::string_view text) {
    if (!parser) throw std::logic_error("The console is not initialised");
    // Only the very last character is tested: "a;;" reaches the parser as "a;", and a ";" followed
    // by a space stays.
    if (!text.empty() && text.back() == ';') text.remove_suffix(1);
    return parser->parseString(text);
}

// The parsed tree is a temporary that lives until expr() has returned.
Dynamic ConsoleUtil::runCommand(std::string_view text) { return requireInterp().expr(*parseCommand(text)); }

Dynamic ConsoleUtil::runExpr(const ConsoleExpr& e) { return requireInterp().expr(e); }

void ConsoleUtil::registerObject(const std::string& alias, const Dynamic& value) {
    bool accepted = value.isNull() || value.isString() || value.isArray() || value.hasMembers() ||
                    (value.isObject() && !isFunction(value));
    // A refused value is dropped without an error, and whatever the alias held before stays.
    if (accepted) requireInterp().variables.set(alias, value);
}

void ConsoleUtil::registerFunction(const std::string& alias, const Dynamic& fn) {
    if (isFunction(fn)) requireInterp().variables.set(alias, fn);
}

void ConsoleUtil::registerFunction(const std::string& alias, ConsoleFunction::Body body) {
    // Wrapping the body in a ConsoleFunction lets it pass the function check of the other
    // overload.
    registerFunction(alias, Dynamic(std::make_shared<ConsoleFunction>(std::move(body))));
}

std::vector<std::string> ConsoleUtil::getFields(const Dynamic& value) {
    std::vector<std::string> names = memberNames(value);
    auto ctor = std::find(names.begin(), names.end(), "__constructs__");
    if (ctor != names.end()) names.erase(ctor);
    auto holds = [](const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    std::vector<std::string> result;
    for (const std::string& name : names) {
        // Accessors are folded into the property they serve: "get_x", "set_x" and "y" give "x" and
        // "y". If "x" is listed itself, the accessors add nothing, since its own entry supplies
        // it.
        if (name.rfind("get_", 0) == 0 || name.rfind("set_", 0) == 0) {
            std::string property = name.substr(4);
            if (!holds(names, property) && !holds(result, property)) result.push_back(property);
        } else {
            result.push_back(name);
        }
    }
    return sortFields(std::move(result));
}

void ConsoleUtil::log(const Dynamic& value) {
    if (!VxG::log) return;
    Dynamic list = Dynamic::array();
    list.push(value);
    VxG::log->advanced(list, LogStyle::CONSOLE);
}

std::vector<std::string> ConsoleUtil::sortFields(std::vector<std::string> names) {
    std::vector<std::string> plain;
    std::vector<std::string> underscored;
    // The strings are moved out, which is fine because the list was taken by value.
    for (std::string& name : names) (name.rfind('_', 0) == 0 ? underscored : plain).push_back(std::move(name));
    VxStringUtil::sortAlphabetically(plain);
    VxStringUtil::sortAlphabetically(underscored);
    plain.insert(plain.end(), underscored.begin(), underscored.end());
    return plain;
}

}  // namespace vx::debug
