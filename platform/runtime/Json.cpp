/*
 * Reads JSON text into Dynamic values and writes such values back, compact or indented. For
 * reading, the parser's events drive Builder, which keeps the open containers on its own stack and
 * attaches each value to the innermost one. For writing, JsonWriter recurses through the value and
 * appends to one string. Objects are read as records, and maps and records are both written as
 * objects, so a map comes back as a record.
 */
#include "platform/runtime/Json.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_set>

#include "platform/runtime/JsonReader.h"
#include "platform/runtime/NumberParse.h"
#include "platform/runtime/NumberText.h"

namespace platform {
namespace {

// Deeper nesting than this is refused: it only comes from broken or hostile input,
// and the values built from it would be costly to walk.
constexpr std::size_t maxDepth = 512;

// Builds Dynamic values from the reader's events without recursion.
class Builder {
public:
    Dynamic root;
    // Tells a refusal for depth from a syntax error, since both reach parseJson as a failed
    // result.
    bool tooDeep = false;

    bool Null() { return add(Dynamic()); }
    bool Bool(bool b) { return add(Dynamic(b)); }
    bool Int(int i) { return add(Dynamic(i)); }
    bool Uint(unsigned u) { return wide(static_cast<double>(u), u <= static_cast<unsigned>(INT32_MAX)); }
    bool Int64(int64_t i) { return wide(static_cast<double>(i), i >= INT32_MIN && i <= INT32_MAX); }
    bool Uint64(uint64_t u) { return wide(static_cast<double>(u), u <= static_cast<uint64_t>(INT32_MAX)); }
    bool Double(double d) { return add(Dynamic(d)); }
    bool String(const char* s, rapidjson::SizeType len, bool) { return add(Dynamic(std::string(s, len))); }
    bool Key(const char* s, rapidjson::SizeType len, bool) {
        // Waits in the frame until the event of its value reaches add.
        stack_.back().key.assign(s, len);
        return true;
    }
    bool StartObject() { return open(Dynamic::record()); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(Dynamic::array()); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    struct Frame {
        Dynamic container;
        std::string key;
    };
    std::vector<Frame> stack_;

    // Integers within the int32 range become Int and the rest Float: 2147483647 stays an Int,
    // 2147483648 becomes a Float. The cast back is exact because a double holds every int32.
    // Beyond 2^53 the double may round, so 9007199254740993 becomes 9007199254740992.
    bool wide(double asFloat, bool fitsInt) {
        return add(fitsInt ? Dynamic(static_cast<int>(asFloat)) : Dynamic(asFloat));
    }
    // With no container open the value is the root. A repeated key overwrites in place, so
    // {"a":1,"b":2,"a":3} yields a = 3 followed by b = 2.
    bool add(Dynamic v) {
        if (stack_.empty())
            root = std::move(v);
        else if (stack_.back().container.isArray())
            stack_.back().container.push(std::move(v));
        else
            stack_.back().container.set(stack_.back().key, std::move(v));
        return true;
    }
    bool open(Dynamic container) {
        // With 512 containers open, the next one is refused; returning false makes the parser
        // stop.
        if (stack_.size() >= maxDepth) {
            tooDeep = true;
            return false;
        }
        // Attached to its parent while still empty. The copy shares its storage with the one on
        // the stack, so values added later show up in the tree and close only has to pop.
        add(container);
        stack_.push_back({std::move(container), {}});
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }
};

// The place of a byte in the text as an editor shows it: line and column from 1 (bytes).
std::string errorText(const char* what, std::string_view text, std::size_t offset) {
    // Keeps the column within the text if the offset lies past its end.
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "JSON parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

void appendString(std::string& out, const std::string& s) {
    out += '"';
    for (char ch : s) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the control
        // character test below. As unsigned values they are copied unchanged, which keeps UTF-8
        // text whole.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04X", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// A finite number's text: the "%.15g" form, unless that rounds past the largest double (it
// does for the doubles nearest it, "1.79769313486232e+308"): those are written in full, so
// that what is written reads back as the same number.
std::string finiteNumberText(double d) {
    std::string text = numberText(d);
    return std::isfinite(parseFloat(text)) ? text : exactFloatText(d);
}

class JsonWriter {
public:
    JsonWriter(std::string_view indent, bool pretty) : indent_(indent), pretty_(pretty) {}

    void write(const Dynamic& v, std::size_t depth) {
        switch (v.type()) {
            case Dynamic::Type::Bool: out += v.asBool() ? "true" : "false"; break;
            case Dynamic::Type::Int: out += numberText(static_cast<int32_t>(v.asInt())); break;
            case Dynamic::Type::Float: {
                double d = v.asFloat();
                // JSON has no number form for infinities and NaN.
                out += std::isfinite(d) ? finiteNumberText(d) : "null";
                break;
            }
            case Dynamic::Type::String: appendString(out, v.str()); break;
            case Dynamic::Type::Array: writeArray(v, depth); break;
            case Dynamic::Type::Map:
            case Dynamic::Type::Record: writeMembers(v, depth); break;
            // Null and object references both end up here, so an object's content is not written.
            default: out += "null";
        }
    }

    std::string out;

private:
    std::string_view indent_;
    bool pretty_;
    std::unordered_set<const void*> open_;

    void newline(std::size_t depth) {
        if (!pretty_) return;
        out += '\n';
        for (std::size_t i = 0; i < depth; ++i) out += indent_;
    }
    // Only a container inside itself is refused. The erase at the end of writeArray and
    // writeMembers lets one that two members share be written twice.
    void enter(const void* container) {
        if (!open_.insert(container).second) throw JsonError("JSON write error: a value contains itself");
    }
    void writeArray(const Dynamic& v, std::size_t depth) {
        auto arr = v.arrayRef();
        enter(arr.get());
        out += '[';
        for (std::size_t i = 0; i < arr->size(); ++i) {
            if (i) out += ',';
            newline(depth + 1);
            write((*arr)[i], depth + 1);
        }
        // The closing bracket goes back to the array's own depth. An empty array stays [] even in
        // pretty output.
        if (!arr->empty()) newline(depth);
        out += ']';
        open_.erase(arr.get());
    }
    void writeMembers(const Dynamic& v, std::size_t depth) {
        auto obj = v.membersRef();
        enter(obj.get());
        out += '{';
        bool first = true;
        for (const auto& [key, value] : obj->entries()) {
            if (!first) out += ',';
            first = false;
            newline(depth + 1);
            appendString(out, key);
            out += pretty_ ? ": " : ":";
            write(value, depth + 1);
        }
        if (!first) newline(depth);
        out += '}';
        open_.erase(obj.get());
    }
};

}  // namespace

Dynamic parseJson(std::string_view text) {
    std::size_t skipped = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") skipped = 3;  // UTF-8 byte order mark
    std::string_view body = text.substr(skipped);
    Builder builder;
    // The builder starts afresh on each call of the lambda, so values or a tooDeep flag from a
    // pass that was cut short do not carry over.
    rapidjson::ParseResult result = json::read(body, [&](std::string_view pass) {
        builder = Builder();
        return json::parseExact(pass, builder);
    });
    // Checked first, because the refusal also sets a parser error whose general text would hide
    // the cause. Positions are counted in body, so a byte order mark does not shift the column.
    if (builder.tooDeep) throw JsonError(errorText("nesting too deep.", body, result.Offset()));
    if (result.IsError()) throw JsonError(errorText(rapidjson::GetParseError_En(result.Code()), body, result.Offset()));
    return builder.root;
}

std::string writeJson(const Dynamic& value) {
    JsonWriter writer({}, false);
    writer.write(value, 0);
    // A member is not moved implicitly on return; the explicit move saves copying the whole text.
    return std::move(writer.out);
}

std::string writeJsonPretty(const Dynamic& value, std::string_view indent) {
    JsonWriter writer(indent, true);
    writer.write(value, 0);
    return std::move(writer.out);
}

}  // namespace platform
