/*
 * Turns a Dynamic tree into versioned JSON text and back, keeping integers apart from floats and
 * records apart from maps. encode writes the outer object and lets Encoder walk the data; decode
 * parses the text into a rapidjson document, checks the version and lets Decoder build the tree.
 * The two walkers mirror each other, so key escaping, the "$f" and "$map" tags and the depth count
 * must change on both sides together. Either one stops at the first problem and keeps the reason
 * in error_.
 */
#include "platform/store/SolCodec.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <unordered_set>

#include "platform/runtime/JsonReader.h"
#include "platform/runtime/NumberText.h"

namespace platform::sol {
namespace {

constexpr int kFormatVersion = 1;
constexpr int kMaxDepth = 256;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Keeps real keys apart from the tags: a member named "$map" is written as "$$map", so Decoder
// cannot take its record for a map. Only the front counts; "a$" stays as it is.
std::string escapeKey(const std::string& key) {
    return !key.empty() && key.front() == '$' ? "$" + key : key;
}

// Undoes escapeKey by dropping one "$" where two lead: "$$f" becomes "$f", and "$$" becomes "$".
std::string unescapeKey(std::string_view key) {
    return std::string(key.size() > 1 && key[0] == '$' && key[1] == '$' ? key.substr(1) : key);
}

class Encoder {
public:
    explicit Encoder(JsonWriter& w) : w_(w) {}

    bool value(const Dynamic& v, int depth) {
        // The data itself is depth 0, so a value at depth 256 still passes and one at 257 fails.
        // This also bounds the recursion.
        if (depth > kMaxDepth) return fail("the data nests more than " + std::to_string(kMaxDepth) + " levels deep");
        switch (v.type()) {
            case Dynamic::Type::Null:
            case Dynamic::Type::Object: w_.Null(); return true;
            case Dynamic::Type::Bool: w_.Bool(v.asBool()); return true;
            case Dynamic::Type::Int: w_.Int(v.asInt()); return true;
            case Dynamic::Type::Float: writeFloat(v.asFloat()); return true;
            case Dynamic::Type::String: w_.String(v.str().data(), static_cast<rapidjson::SizeType>(v.str().size())); return true;
            case Dynamic::Type::Array: return array(v, depth);
            case Dynamic::Type::Map:
                w_.StartObject();
                w_.Key("$map");
                // The "$map" wrapper is a JSON level of its own: a map at depth 3 has its entries
                // checked at depth 5. Decoder counts the same way, so the depth limit accepts the
                // same data in both directions.
                if (!members(v, depth + 1)) return false;
                w_.EndObject();
                return true;
            case Dynamic::Type::Record: return members(v, depth);
        }
        return true;
    }

    const std::string& error() const { return error_; }

private:
    bool fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    void writeFloat(double d) {
        if (std::isfinite(d)) {
            std::string s = exactFloatText(d);
            // Written as raw text because the spelling carries the kind: "5.0" comes back as a
            // Float, "5" as an Int.
            w_.RawValue(s.data(), s.size(), rapidjson::kNumberType);
            return;
        }
        // JSON has no number literal for these, so they travel as a tagged string.
        w_.StartObject();
        w_.Key("$f");
        w_.String(std::isnan(d) ? "NaN" : d > 0 ? "Infinity" : "-Infinity");
        w_.EndObject();
    }

    // Guards against a container that holds itself.
    bool enter(const void* p) {
        // open_ holds just the containers between the root and this point, since array and members
        // erase theirs on leaving. An array held by two members therefore passes, while one that
        // contains itself is refused on the second entry.
        if (!open_.insert(p).second) return fail("the data holds itself (a cycle)");
        return true;
    }

    bool array(const Dynamic& v, int depth) {
        auto items = v.arrayRef();
        if (!enter(items.get())) return false;
        w_.StartArray();
        for (const auto& item : *items)
            if (!value(item, depth + 1)) return false;
        w_.EndArray();
        open_.erase(items.get());
        return true;
    }

    bool members(const Dynamic& v, int depth) {
        auto obj = v.membersRef();
        if (!enter(obj.get())) return false;
        w_.StartObject();
        for (const auto& [key, item] : obj->entries()) {
            std::string k = escapeKey(key);
            w_.Key(k.data(), static_cast<rapidjson::SizeType>(k.size()));
            if (!value(item, depth + 1)) return false;
        }
        w_.EndObject();
        open_.erase(obj.get());
        return true;
    }

    JsonWriter& w_;
    std::unordered_set<const void*> open_;
    std::string error_;
};

class Decoder {
public:
    std::optional<Dynamic> value(const rapidjson::Value& j, int depth) {
        if (depth > kMaxDepth) return fail("values nest too deeply");
        switch (j.GetType()) {
            case rapidjson::kNullType: return Dynamic();
            case rapidjson::kFalseType: return Dynamic(false);
            case rapidjson::kTrueType: return Dynamic(true);
            case rapidjson::kStringType: return Dynamic(std::string(j.GetString(), j.GetStringLength()));
            case rapidjson::kNumberType:
                // An integer such as 3000000000 is neither IsInt nor IsDouble in rapidjson, so it
                // fails below instead of quietly turning into a Float.
                if (j.IsInt()) return Dynamic(j.GetInt());
                if (j.IsDouble()) return Dynamic(j.GetDouble());
                return fail("an integer does not fit 32 bits");
            case rapidjson::kArrayType: {
                Dynamic out = Dynamic::array();
                for (const auto& item : j.GetArray()) {
                    auto v = value(item, depth + 1);
                    if (!v) return std::nullopt;
                    out.push(std::move(*v));
                }
                return out;
            }
            case rapidjson::kObjectType: return object(j, depth);
        }
        return fail("unknown value");
    }

    const std::string& error() const { return error_; }

private:
    std::optional<Dynamic> fail(std::string why) {
        error_ = std::move(why);
        return std::nullopt;
    }

    static bool isTagged(const rapidjson::Value& j, const char* tag) {
        // The count is tested first because an empty object has no first member to look at. An
        // object with "$f" beside other members is read as a plain record.
        return j.MemberCount() == 1 && j.MemberBegin()->name == tag;
    }

    std::optional<Dynamic> object(const rapidjson::Value& j, int depth) {
        if (isTagged(j, "$f")) return specialFloat(j.MemberBegin()->value);
        if (isTagged(j, "$map")) {
            const auto& inner = j.MemberBegin()->value;
            if (!inner.IsObject()) return fail("a map is not an object");
            return members(inner, Dynamic::map(), depth + 1);
        }
        return members(j, Dynamic::record(), depth);
    }

    std::optional<Dynamic> specialFloat(const rapidjson::Value& j) {
        std::string_view s = j.IsString() ? std::string_view(j.GetString(), j.GetStringLength()) : "";
        if (s == "NaN") return Dynamic(std::nan(""));
        if (s == "Infinity") return Dynamic(HUGE_VAL);
        if (s == "-Infinity") return Dynamic(-HUGE_VAL);
        return fail("unknown special float");
    }

    // Fills `out`, whose kind the caller has chosen, so one loop serves both records and maps.
    std::optional<Dynamic> members(const rapidjson::Value& j, Dynamic out, int depth) {
        for (const auto& m : j.GetObject()) {
            auto v = value(m.value, depth + 1);
            if (!v) return std::nullopt;
            out.set(unescapeKey(std::string_view(m.name.GetString(), m.name.GetStringLength())), std::move(*v));
        }
        return out;
    }

    std::string error_;
};

// The member's value, or null when the object has none.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    // When a name occurs twice, the first one is taken.
    for (const auto& m : object.GetObject())
        if (m.name == name) return &m.value;
    return nullptr;
}

}  // namespace

std::optional<std::string> encode(const Dynamic& data, std::string* error) {
    rapidjson::StringBuffer buf;
    JsonWriter w(buf);
    Encoder enc(w);
    w.StartObject();
    w.Key("vxsol");
    w.Int(kFormatVersion);
    w.Key("data");
    // On failure the buffer holds half a document, which is dropped; only the reason goes out.
    if (!enc.value(data, 0)) {
        if (error) *error = enc.error();
        return std::nullopt;
    }
    w.EndObject();
    return std::string(buf.GetString(), buf.GetSize());
}

std::optional<Dynamic> decode(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Dynamic> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    rapidjson::Document doc;
    rapidjson::ParseResult parsed = json::read(text, [&](std::string_view pass) {
        rapidjson::ParseResult result;
        // Populate moves the parsed root into doc only when the generator returns true. The result
        // is kept outside so that the error code and offset survive the call.
        auto generate = [&](rapidjson::Document& handler) { return !(result = json::parseExact(pass, handler)).IsError(); };
        doc.Populate(generate);
        return result;
    });
    if (parsed.IsError()) {
        return fail(std::string(rapidjson::GetParseError_En(parsed.Code())) + " at byte " +
                    std::to_string(parsed.Offset()));
    }
    if (!doc.IsObject()) return fail("not a store file");
    const rapidjson::Value* version = member(doc, "vxsol");
    // IsInt has to come before GetInt, which asserts on other kinds. A version written as 1.0 is
    // refused as well.
    if (!version || !version->IsInt() || version->GetInt() != kFormatVersion)
        return fail("not a store file of version " + std::to_string(kFormatVersion));
    const rapidjson::Value* data = member(doc, "data");
    if (!data) return fail("no data");
    Decoder dec;
    auto v = dec.value(*data, 0);
    if (!v) return fail(dec.error());
    // An array or a "$map" at the top decodes without error, so its kind is checked separately.
    if (!v->isRecord()) return fail("the data is not a record");
    return v;
}

}  // namespace platform::sol
