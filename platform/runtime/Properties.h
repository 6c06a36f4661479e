#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Dynamic.h"
#include "platform/runtime/Object.h"

namespace platform {

using PropertyGetter = std::function<Dynamic(Object&)>;
using PropertySetter = std::function<void(Object&, const Dynamic&)>;

struct Property {
    PropertyGetter get;
    PropertySetter set;  // empty for a read-only property
};

// Per-class property tables: name -> getter/setter. A class registers once, naming its
// parent class; lookups walk up to the parent tables. Classes are keyed by their
// simple name (Object::className(); a dotted name counts by its last part).
//
// Typical registration, run before the first by-name access (e.g. from a constructor):
//   static const bool registered = [] {
//       Properties::registerClass("VxSprite", "VxObject");
//       Properties::add("VxSprite", "alpha", getter, setter);
//       return true;
//   }();
class Properties {
public:
    // Returns false when the class was already registered (its table is kept).
    static bool registerClass(std::string_view cls, std::string_view parent = {});
    static bool isRegistered(std::string_view cls);
    // Adds or replaces a property; registers the class (without parent) when needed.
    static void add(std::string_view cls, std::string_view name, PropertyGetter get, PropertySetter set = {});

    // Typed helper for a data member of C: numbers, bools and strings convert from and
    // to Dynamic with the lenient readers.
    template <class C, class M>
    static void addField(std::string_view cls, std::string_view name, M C::*member);

    // Typed helper for a property read from a field or getter of C and written through the
    // setter `set`: the value converts to the setter's parameter type as a field's does.
    template <class C, class Get, class R, class B, class Arg>
    static void addSetter(std::string_view cls, std::string_view name, Get get, R (B::*set)(Arg));

    // Typed helper for a property read and written through C's accessors:
    // get(C&) returns something Dynamic takes, set(C&, const Dynamic&) writes it.
    template <class C, class Get, class Set>
    static void addAccessors(std::string_view cls, std::string_view name, Get get, Set set);

    // The property on the class or its nearest ancestor; null when none has it.
    static const Property* find(std::string_view cls, std::string_view name);
    // Names of the class's properties and its ancestors', nearest class first, each once.
    static std::vector<std::string> names(std::string_view cls);
    // Drops every table (for tests).
    static void clear();
    // How many times the tables were dropped.
    static uint64_t clears();
};

// Remembers, without a lookup, that a registration ran since the tables were last dropped.
class RegistrationMark {
public:
    bool current() const { return mark_.load(std::memory_order_acquire) == Properties::clears() + 1; }
    void set() { mark_.store(Properties::clears() + 1, std::memory_order_release); }

private:
    std::atomic<uint64_t> mark_{0};
};

// Dotted paths ("scale.x"): every part but the last is read as a value holding an
// Object (looked up through its own class) or a map/record (looked up by member).
// Unknown names: null from getProperty, false from setProperty / hasProperty.
Dynamic getProperty(Object& obj, std::string_view path);
bool setProperty(Object& obj, std::string_view path, const Dynamic& value);
bool hasProperty(Object& obj, std::string_view path);

template <class C, class Get, class Set>
void Properties::addAccessors(std::string_view cls, std::string_view name, Get get, Set set) {
    static_assert(std::is_base_of_v<Object, C>);
    add(
        cls, name,
        [get](Object& o) -> Dynamic {
            auto* self = dynamic_cast<C*>(&o);
            return self ? Dynamic(get(*self)) : Dynamic();
        },
        [set](Object& o, const Dynamic& v) {
            if (auto* self = dynamic_cast<C*>(&o)) set(*self, v);
        });
}

// A typed value as Dynamic: bools, strings and Dynamic as they are, other integers as int,
// the rest as double.
template <class M>
Dynamic propertyValue(const M& value) {
    if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, std::string> || std::is_same_v<M, Dynamic>)
        return Dynamic(value);
    else if constexpr (std::is_integral_v<M>)
        return Dynamic(static_cast<int>(value));
    else
        return Dynamic(static_cast<double>(value));
}

// A Dynamic read as M with the lenient readers.
template <class M>
M propertyAs(const Dynamic& v) {
    if constexpr (std::is_same_v<M, bool>)
        return v.asBool();
    else if constexpr (std::is_integral_v<M>)
        return static_cast<M>(v.asInt());
    else if constexpr (std::is_floating_point_v<M>)
        return static_cast<M>(v.asFloat());
    else if constexpr (std::is_same_v<M, std::string>)
        return v.asString();
    else
        return v;
}

template <class C, class M>
void Properties::addField(std::string_view cls, std::string_view name, M C::*member) {
    addAccessors<C>(
        cls, name, [member](C& self) { return propertyValue<M>(self.*member); },
        [member](C& self, const Dynamic& v) { self.*member = propertyAs<M>(v); });
}

template <class C, class Get, class R, class B, class Arg>
void Properties::addSetter(std::string_view cls, std::string_view name, Get get, R (B::*set)(Arg)) {
    static_assert(std::is_base_of_v<B, C>);
    addAccessors<C>(
        cls, name, [get](C& self) { return propertyValue(std::invoke(get, self)); },
        [set](C& self, const Dynamic& v) { (self.*set)(propertyAs<std::remove_cvref_t<Arg>>(v)); });
}

}  // namespace platform
