/*
 * Evaluates a command by walking its expression tree: expr() switches on the node kind, calls
 * itself for the children and hands the resulting values to the operator, field or call code.
 * Names are looked up in locals before variables, and assignment follows the same order. Failures
 * leave as InterpError, and nothing is rolled back, so assignments made earlier in the same
 * command remain.
 */
#include "engine/debug/console/Interp.h"

#include <cmath>
#include <unordered_set>

#include "engine/debug/console/ConsoleFunction.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/Properties.h"

namespace vx::debug {

using platform::Dynamic;

namespace {

// Only null and false count as false; 0 and an empty string are true.
bool truthy(const Dynamic& v) { return v.isBool() ? v.asBool() : !v.isNull(); }

// Takes from `budget` roughly the bytes the value's text spells out; false once it is spent.
// Arrays shared inside arrays spell out far more text than they hold, so they are walked
// whole; a container met again inside itself counts as its "..." mark.
bool spendText(const Dynamic& v, std::size_t& budget, std::unordered_set<const void*>& open) {
    // The size is compared before it is subtracted, because the unsigned budget would otherwise
    // wrap round to a huge value.
    auto take = [&budget](std::size_t n) {
        if (n > budget) return false;
        budget -= n;
        return true;
    };
    // The address of the shared storage identifies the container, so a cycle is noticed whichever
    // value leads back to it.
    const void* container = v.isArray() ? static_cast<const void*>(v.arrayRef().get())
                            : v.hasMembers() ? static_cast<const void*>(v.membersRef().get())
                                             : nullptr;
    if (!container) return take(v.isString() ? v.str().size() : v.asString().size());
    // The set holds just the containers on the current path; failing to insert means this one is
    // already open further up.
    if (!open.insert(container).second) return take(3);
    // Two bytes stand for the brackets and each element adds one: an array of 1 and 23 costs 2 +
    // (1 + 1) + (1 + 2) = 7. As entering a container always costs something, the budget also
    // bounds the walk itself.
    bool fits = take(2);
    if (auto arr = v.arrayRef())
        for (std::size_t i = 0; fits && i < arr->size(); ++i) fits = take(1) && spendText((*arr)[i], budget, open);
    if (auto members = v.membersRef())
        for (const auto& [key, value] : members->entries()) {
            if (!fits) break;
            fits = take(key.size() + 4) && spendText(value, budget, open);
        }
    // Removed on the way out, so the same array met again as a sibling is counted again, as its
    // text is spelled out again.
    open.erase(container);
    return fits;
}

Dynamic concatenate(const Dynamic& a, const Dynamic& b) {
    // Both operands draw on one budget, so the limit applies to their sum; a total of exactly
    // MAX_TEXT_LENGTH still passes.
    std::size_t budget = Interp::MAX_TEXT_LENGTH;
    std::unordered_set<const void*> open;
    if (!spendText(a, budget, open) || !spendText(b, budget, open))
        throw InterpError("ETooLong", "a text of more than " + std::to_string(Interp::MAX_TEXT_LENGTH) + " bytes");
    return Dynamic(a.asString() + b.asString());
}

// A string on either side turns "+" into concatenation. Every other mix needs two numbers, so
// adding two arrays throws.
Dynamic arithmetic(const std::string& op, const Dynamic& a, const Dynamic& b) {
    if (op == "+" && (a.isString() || b.isString())) return concatenate(a, b);
    if (!a.isNumber() || !b.isNumber()) throw InterpError("EInvalidOp", op);
    // Two ints stay in 32 bits and go through the platform helpers, since signed overflow is
    // undefined in C++. Division is left out, so 7 / 2 gives 3.5.
    if (a.isInt() && b.isInt() && op != "/") {
        int32_t x = a.asInt(), y = b.asInt();
        if (op == "+") return Dynamic(static_cast<int>(platform::wrapAdd(x, y)));
        if (op == "-") return Dynamic(static_cast<int>(platform::wrapSub(x, y)));
        if (op == "*") return Dynamic(static_cast<int>(platform::wrapMul(x, y)));
        return Dynamic(static_cast<int>(platform::intMod(x, y)));
    }
    double x = a.asFloat(), y = b.asFloat();
    if (op == "+") return Dynamic(x + y);
    if (op == "-") return Dynamic(x - y);
    if (op == "*") return Dynamic(x * y);
    if (op == "/") return Dynamic(x / y);
    // The remainder keeps the sign of the left operand: -5.5 % 2 gives -1.5.
    return Dynamic(std::fmod(x, y));
}

// Equality accepts values of any type, while ordering needs two strings or two numbers. Strings
// are ordered by character code, so "10" comes before "9" and "Z" before "a".
Dynamic compare(const std::string& op, const Dynamic& a, const Dynamic& b) {
    if (op == "==") return Dynamic(a == b);
    if (op == "!=") return Dynamic(a != b);
    int order;
    if (a.isString() && b.isString())
        order = a.str().compare(b.str());
    else if (a.isNumber() && b.isNumber())
        order = a.asFloat() < b.asFloat() ? -1 : a.asFloat() > b.asFloat() ? 1 : 0;
    else
        throw InterpError("EInvalidOp", op);
    if (op == "<") return Dynamic(order < 0);
    if (op == ">") return Dynamic(order > 0);
    if (op == "<=") return Dynamic(order <= 0);
    // Whatever operator was not matched above ends here as ">=", so a new one needs its own test
    // before this line.
    return Dynamic(order >= 0);
}

}  // namespace

// A name present in both places is listed twice.
std::vector<std::string> Interp::getGlobals() const {
    std::vector<std::string> names = locals.keys();
    for (const std::string& name : variables.keys()) names.push_back(name);
    return names;
}

Dynamic Interp::get(const Dynamic& object, const std::string& field) {
    if (object.isNull()) throw InterpError("EInvalidAccess", field);
    if (auto obj = object.objectRef()) return platform::getProperty(*obj, field);
    if (object.hasMembers()) return object.get(field);
    if (field == "length" && object.isArray()) return Dynamic(static_cast<int>(object.size()));
    if (field == "length" && object.isString()) return Dynamic(static_cast<int>(object.str().size()));
    // An unknown field on a string, array, number or bool reads as null; the error comes one step
    // later, if a field of that null is then read.
    return {};
}

// Strings, arrays, numbers and bools refuse every field, even "length". The value is returned so
// that an assignment can serve as an expression.
Dynamic Interp::set(const Dynamic& object, const std::string& field, const Dynamic& value) {
    if (object.isNull()) throw InterpError("EInvalidAccess", field);
    if (auto obj = object.objectRef()) {
        if (!platform::setProperty(*obj, field, value)) throw InterpError("EInvalidAccess", field);
    } else if (object.hasMembers()) {
        object.membersRef()->set(field, value);
    } else {
        throw InterpError("EInvalidAccess", field);
    }
    return value;
}

// Presence is tested apart from the value, so a name that holds null resolves to null and only an
// unknown one throws.
Dynamic Interp::resolve(const std::string& name) const {
    if (locals.has(name)) return locals.get(name);
    if (variables.has(name)) return variables.get(name);
    throw InterpError("EUnknownVariable", name);
}

Dynamic Interp::expr(const ConsoleExpr& e) {
    switch (e.kind) {
        case ConsoleExpr::Kind::Const:
            return e.value;
        case ConsoleExpr::Kind::Ident:
            return resolve(e.name);
        case ConsoleExpr::Kind::Field:
            return get(expr(*e.args[0]), e.name);
        case ConsoleExpr::Kind::Call:
            return call(e);
        case ConsoleExpr::Kind::Assign:
            // The right side is evaluated before assign() evaluates the target's object, so in
            // f().x = g() the call to g comes first.
            return assign(*e.args[0], expr(*e.args[1]));
        case ConsoleExpr::Kind::Var: {
            // The initialiser runs before the name is set, so "var x = x" reads the earlier x and
            // throws if there is none. Without an initialiser the name holds null.
            Dynamic v = e.args.empty() ? Dynamic() : expr(*e.args[0]);
            locals.set(e.name, v);
            return v;
        }
        case ConsoleExpr::Kind::Unary:
            return unary(e.name, expr(*e.args[0]));
        case ConsoleExpr::Kind::Binary:
            return binary(e);
        case ConsoleExpr::Kind::ArrayLit: {
            Dynamic arr = Dynamic::array();
            for (const auto& item : e.args) arr.push(expr(*item));
            return arr;
        }
        case ConsoleExpr::Kind::Block: {
            // A sequence yields its last value, or null when it is empty.
            Dynamic last;
            for (const auto& item : e.args) last = expr(*item);
            return last;
        }
    }
    return {};
}

// Unlike reading, writing to an unknown name is no error: it creates an entry in variables.
Dynamic Interp::assign(const ConsoleExpr& target, const Dynamic& value) {
    if (target.kind == ConsoleExpr::Kind::Field) return set(expr(*target.args[0]), target.name, value);
    if (locals.has(target.name))
        locals.set(target.name, value);
    else
        variables.set(target.name, value);
    return value;
}

Dynamic Interp::call(const ConsoleExpr& e) {
    Dynamic callee = expr(*e.args[0]);
    auto fn = callee.objectAs<ConsoleFunction>();
    // Checked before the arguments are evaluated, so their side effects do not happen when the
    // callee is no function.
    if (!fn) throw InterpError("EInvalidAccess", e.args[0]->name.empty() ? "call" : e.args[0]->name);
    platform::DynArray args;
    // Starts at 1 because args[0] is the callee. For a.b(1) the function receives just the 1; the
    // object a is not passed along.
    for (std::size_t i = 1; i < e.args.size(); ++i) args.push_back(expr(*e.args[i]));
    return fn->call(args);
}

Dynamic Interp::unary(const std::string& op, const Dynamic& v) const {
    if (op == "!") return Dynamic(!truthy(v));
    // Subtracting from 0 through the helper covers the lowest int, whose plain negation would
    // overflow.
    if (v.isInt()) return Dynamic(static_cast<int>(platform::wrapSub(0, v.asInt())));
    if (v.isFloat()) return Dynamic(-v.asFloat());
    throw InterpError("EInvalidOp", op);
}

Dynamic Interp::binary(const ConsoleExpr& e) {
    const std::string& op = e.name;
    // The right side is evaluated only if the left one leaves the result open. The result is a
    // bool, not one of the operands.
    if (op == "&&") return Dynamic(truthy(expr(*e.args[0])) && truthy(expr(*e.args[1])));
    if (op == "||") return Dynamic(truthy(expr(*e.args[0])) || truthy(expr(*e.args[1])));
    // Separate statements fix the order left to right, which C++ does not promise for the
    // arguments of one call.
    Dynamic a = expr(*e.args[0]);
    Dynamic b = expr(*e.args[1]);
    if (op == "+" || op == "-" || op == "*" || op == "/" || op == "%") return arithmetic(op, a, b);
    return compare(op, a, b);
}

}  // namespace vx::debug
