#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/Object.h"

namespace platform {

class Dynamic;
using DynArray = std::vector<Dynamic>;

class DynObject;

// One value type for every dynamic value: chart and replay records, the save data,
// Lua values, style records. Arrays, maps and records are shared by reference.
// Readers are lenient: null reads as 0, false or "" and absent members read as null.
class Dynamic {
public:
    enum class Type { Null, Bool, Int, Float, String, Array, Map, Record, Object };

    Dynamic() = default;
    Dynamic(std::nullptr_t) {}
    Dynamic(bool b) : v_(b) {}
    Dynamic(int i) : v_(static_cast<int32_t>(i)) {}
    Dynamic(double d) : v_(d) {}
    Dynamic(const char* s) : v_(std::string(s)) {}
    Dynamic(std::string s) : v_(std::move(s)) {}
    Dynamic(std::string_view s) : v_(std::string(s)) {}
    template <class T, std::enable_if_t<std::is_base_of_v<Object, T>, int> = 0>
    Dynamic(std::shared_ptr<T> o) : v_(ObjectRef{std::static_pointer_cast<Object>(std::move(o))}) {}

    static Dynamic array(DynArray items = {});
    static Dynamic map();
    static Dynamic record();

    Type type() const;
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isFloat() const { return type() == Type::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isMap() const { return type() == Type::Map; }
    bool isRecord() const { return type() == Type::Record; }
    // A map or a record: something with string-keyed members.
    bool hasMembers() const { return isMap() || isRecord(); }
    bool isObject() const { return type() == Type::Object; }

    // Flag reader: only true is true.
    bool asBool() const;
    // Int: truncates a float toward zero (runtime rule, never undefined); a numeric string is not read.
    int asInt() const;
    double asFloat() const;
    // Text of the value (numbers as number text, null as "null").
    std::string asString() const;
    // The string held, or "" for any other type.
    const std::string& str() const;

    std::shared_ptr<DynArray> arrayRef() const;
    std::shared_ptr<DynObject> membersRef() const;
    std::shared_ptr<Object> objectRef() const;
    template <class T>
    std::shared_ptr<T> objectAs() const { return std::dynamic_pointer_cast<T>(objectRef()); }

    // Members of a map or record; null when absent or when this has no members.
    Dynamic get(std::string_view key) const;
    bool has(std::string_view key) const;
    // Throws std::logic_error when this has no members.
    void set(const std::string& key, Dynamic value);
    bool remove(std::string_view key);

    // Array length or member count; 0 otherwise.
    std::size_t size() const;
    // Array element; null when out of range or not an array.
    Dynamic at(std::size_t i) const;
    // Throws std::logic_error when this is not an array.
    void push(Dynamic value);

    // Scalars compare by value (an int equals the same float); arrays, maps,
    // records and objects by identity.
    bool operator==(const Dynamic& o) const;
    bool operator!=(const Dynamic& o) const { return !(*this == o); }

    // A copy whose arrays, maps and records are new (objects stay shared).
    Dynamic deepCopy() const;

private:
    struct ObjectRef {
        std::shared_ptr<Object> ptr;
    };
    struct MapRef {
        std::shared_ptr<DynObject> ptr;
    };
    struct RecordRef {
        std::shared_ptr<DynObject> ptr;
    };
    std::variant<std::monostate, bool, int32_t, double, std::string, std::shared_ptr<DynArray>, MapRef, RecordRef,
                 ObjectRef>
        v_;
};

// String-keyed members in insertion order. A Dynamic of type Map or Record holds one.
class DynObject {
public:
    bool has(std::string_view key) const;
    // Null when absent.
    const Dynamic& get(std::string_view key) const;
    // Replaces in place (order kept) or appends.
    void set(const std::string& key, Dynamic value);
    bool remove(std::string_view key);
    void clear();
    std::size_t size() const { return entries_.size(); }
    // Members in insertion order.
    const std::vector<std::pair<std::string, Dynamic>>& entries() const { return entries_; }
    std::vector<std::string> keys() const;

private:
    std::vector<std::pair<std::string, Dynamic>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace platform
