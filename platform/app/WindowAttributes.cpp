/*
 * Sets window and context attributes by name through one table that gives each name a typed
 * pointer into WindowAttributes and, for numbers, a range. setAttribute does the checking and
 * writing for Dynamic values. setAttributeFromText turns text into a Dynamic that suits the field
 * and passes it on, and applyConfig feeds in the members of a config object, so all three share
 * the same rules. A refused value leaves the attribute as it was.
 */
#include "platform/app/WindowAttributes.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <variant>

namespace platform {

namespace {

using FieldRef = std::variant<bool*, int*, std::optional<int>*, std::string*>;

// `at` returns a pointer into the attributes it is given, and the pointer's type tells the setters
// which values the field takes. min and max are inclusive and matter only to the number fields.
struct Field {
    const char* name;
    FieldRef (*at)(WindowAttributes&);
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
};

// Largest width and height, and the furthest x and y in either direction.
constexpr int kMaxSize = 32767;

// Window attributes first: a name found here never reaches the context.
const Field kFields[] = {
    {"allowHighDPI", [](WindowAttributes& a) -> FieldRef { return &a.allowHighDPI; }},
    {"alwaysOnTop", [](WindowAttributes& a) -> FieldRef { return &a.alwaysOnTop; }},
    {"borderless", [](WindowAttributes& a) -> FieldRef { return &a.borderless; }},
    {"frameRate", [](WindowAttributes& a) -> FieldRef { return &a.frameRate; }, 1, 1000},
    {"fullscreen", [](WindowAttributes& a) -> FieldRef { return &a.fullscreen; }},
    {"height", [](WindowAttributes& a) -> FieldRef { return &a.height; }, 1, kMaxSize},
    {"hidden", [](WindowAttributes& a) -> FieldRef { return &a.hidden; }},
    {"maximized", [](WindowAttributes& a) -> FieldRef { return &a.maximized; }},
    {"minimized", [](WindowAttributes& a) -> FieldRef { return &a.minimized; }},
    {"resizable", [](WindowAttributes& a) -> FieldRef { return &a.resizable; }},
    {"title", [](WindowAttributes& a) -> FieldRef { return &a.title; }},
    {"width", [](WindowAttributes& a) -> FieldRef { return &a.width; }, 1, kMaxSize},
    {"x", [](WindowAttributes& a) -> FieldRef { return &a.x; }, -kMaxSize, kMaxSize},
    {"y", [](WindowAttributes& a) -> FieldRef { return &a.y; }, -kMaxSize, kMaxSize},
    {"antialiasing", [](WindowAttributes& a) -> FieldRef { return &a.context.antialiasing; }, 0, 16},
    {"background", [](WindowAttributes& a) -> FieldRef { return &a.context.background; }, 0, 0xFFFFFF},
    {"colorDepth", [](WindowAttributes& a) -> FieldRef { return &a.context.colorDepth; }, 16, 32},
    {"depth", [](WindowAttributes& a) -> FieldRef { return &a.context.depth; }},
    {"hardware", [](WindowAttributes& a) -> FieldRef { return &a.context.hardware; }},
    {"stencil", [](WindowAttributes& a) -> FieldRef { return &a.context.stencil; }},
    {"type", [](WindowAttributes& a) -> FieldRef { return &a.context.type; }},
    {"vsync", [](WindowAttributes& a) -> FieldRef { return &a.context.vsync; }},
};

const Field* findField(std::string_view name) {
    // Names must match exactly, case included: "width" is found, "Width" is not.
    for (const Field& f : kFields)
        if (name == f.name) return &f;
    return nullptr;
}

AttributeResult fail(std::string* problem, std::string text) {
    // Callers that want no explanation may pass null.
    if (problem) *problem = std::move(text);
    return AttributeResult::BadValue;
}

std::string rangeText(const Field& f) {
    return "a whole number from " + std::to_string(f.min) + " to " + std::to_string(f.max);
}

// A whole number held by a Dynamic (an int, or a float without a fraction).
std::optional<long long> wholeNumber(const Dynamic& v) {
    if (v.isInt()) return v.asInt();
    if (v.isFloat()) {
        double d = v.asFloat();
        // 60.0 gives 60, while 60.5, infinity and NaN give nothing. The size limit keeps the cast
        // within long long, as converting a double outside its range is undefined.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return static_cast<long long>(d);
    }
    return std::nullopt;
}

// Whole text as a decimal or "0x" hexadecimal integer.
std::optional<long long> wholeNumber(std::string_view text) {
    // The sign comes off first, since std::from_chars takes no '+' and the "0x" must be at the
    // front to be seen: "-0x10" becomes 16 in base 16 and is negated to -16.
    bool negative = !text.empty() && text.front() == '-';
    if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
    int base = 10;
    // A bare "0x" is too short to count as hexadecimal; it is read as decimal, stops at the 'x'
    // and is refused below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // At most 12 digits remain, which in hexadecimal is 48 bits, so neither the value nor its
    // negation can overflow.
    if (text.empty() || text.size() > 12) return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Parsing must reach the end of the text, so "12px" is refused and not read as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace

// Lets a caller pass over foreign names before it looks at their values.
bool hasAttribute(std::string_view name) { return findField(name) != nullptr; }

// The field's type picks the branch, and each branch checks the value before it writes. `problem`
// is filled only for BadValue; an unknown name leaves it alone.
AttributeResult setAttribute(WindowAttributes& attrs, std::string_view name, const Dynamic& value,
                             std::string* problem) {
    const Field* f = findField(name);
    if (!f) return AttributeResult::Unknown;
    FieldRef ref = f->at(attrs);
    if (auto* b = std::get_if<bool*>(&ref)) {
        if (!value.isBool()) return fail(problem, "expected true or false");
        **b = value.asBool();
        return AttributeResult::Set;
    }
    if (auto* s = std::get_if<std::string*>(&ref)) {
        // Null is let through for a text field too; what is stored is then whatever str() gives
        // for it.
        if (!value.isString() && !value.isNull()) return fail(problem, "expected a text");
        **s = value.str();
        return AttributeResult::Set;
    }
    auto* opt = std::get_if<std::optional<int>*>(&ref);
    // Null clears an optional field, here x or y, which hands the placing back to the system.
    if (opt && value.isNull()) {
        (*opt)->reset();
        return AttributeResult::Set;
    }
    std::optional<long long> n = wholeNumber(value);
    // The limits are ints, so a number that passes also fits the casts below. A width of 0 fails
    // with "expected a whole number from 1 to 32767".
    if (!n || *n < f->min || *n > f->max) return fail(problem, "expected " + rangeText(*f));
    // The bool and text fields have returned by now, so a field that is not optional must hold an
    // int*, and std::get cannot throw.
    if (opt)
        **opt = static_cast<int>(*n);
    else
        *std::get<int*>(ref) = static_cast<int>(*n);
    return AttributeResult::Set;
}

AttributeResult setAttributeFromText(WindowAttributes& attrs, std::string_view name, std::string_view text,
                                     std::string* problem) {
    // The field is looked up before the text is read because its type decides the meaning: "1" is
    // true for fullscreen, the number 1 for width and the text "1" for title.
    const Field* f = findField(name);
    if (!f) return AttributeResult::Unknown;
    FieldRef ref = f->at(attrs);
    Dynamic value;
    if (std::holds_alternative<bool*>(ref)) {
        if (text == "true" || text == "1")
            value = true;
        else if (text == "false" || text == "0")
            value = false;
        else
            return fail(problem, "expected true or false");
    } else if (std::holds_alternative<std::string*>(ref)) {
        // Taken as it stands, so a title of "null" or "true" is just that text, and an empty one
        // is accepted.
        value = std::string(text);
    } else if (std::holds_alternative<std::optional<int>*>(ref) && text == "null") {
        value = nullptr;
    } else {
        std::optional<long long> n = wholeNumber(text);
        // Refuses only text that is no whole number; the range is left to setAttribute, which is
        // where a width of "0" fails.
        if (!n) return fail(problem, "expected " + rangeText(*f));
        // A double holds these values exactly, since 48 bits fit its 53-bit precision, and they
        // lie below the limit wholeNumber sets for floats.
        value = static_cast<double>(*n);
    }
    return setAttribute(attrs, name, value, problem);
}

void applyConfig(WindowAttributes& attrs, const Dynamic& config, std::ostream& log) {
    auto members = config.membersRef();
    // A config without members changes nothing and logs nothing.
    if (!members) return;
    for (const auto& [name, value] : members->entries()) {
        std::string problem;
        // Unknown names pass silently, so the config may carry other settings, and a bad value
        // does not stop the entries after it.
        if (setAttribute(attrs, name, value, &problem) == AttributeResult::BadValue)
            log << "Start-up config: \"" << name << "\": " << problem << "; kept the default\n";
    }
}

}  // namespace platform
