/*
 * Keeps class constructors in one registry and finds them by full or simple name. Both add
 * functions fill the same entry for a full name, so a class may have either kind of constructor or
 * both. Lookups run under the registry's lock, while create calls the constructor after the lock
 * is released.
 */
#include "platform/runtime/Factory.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

struct Entry {
    std::string fullName;
    Constructor make;
    ArgsConstructor makeWithArgs;
};

struct Registry {
    std::mutex lock;
    std::map<std::string, Entry, std::less<>> byFullName;
    // Each value is a key of byFullName, because the two maps are filled and cleared together;
    // lookup relies on this when it uses the second find unchecked.
    std::map<std::string, std::string, std::less<>> fullBySimple;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string_view simpleName(std::string_view name) {
    std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

// The caller must hold r.lock. Adding to a std::map does not move its elements, so the reference
// survives later registrations.
Entry& entryFor(Registry& r, std::string_view fullName) {
    auto it = r.byFullName.find(fullName);
    if (it == r.byFullName.end()) {
        it = r.byFullName.emplace(std::string(fullName), Entry{std::string(fullName), {}, {}}).first;
        // emplace leaves an existing simple name alone: after a.Thing, a later b.Thing is reached
        // only by its full name.
        r.fullBySimple.emplace(std::string(simpleName(fullName)), std::string(fullName));
    }
    return it->second;
}

// The entry for a full name, else for the simple name (of a dotted name too).
const Entry* lookup(Registry& r, std::string_view name) {
    if (auto it = r.byFullName.find(name); it != r.byFullName.end()) return &it->second;
    // An unregistered a.Thing thus still finds a registered b.Thing.
    auto simple = r.fullBySimple.find(simpleName(name));
    if (simple == r.fullBySimple.end()) return nullptr;
    return &r.byFullName.find(simple->second)->second;
}

}  // namespace

void Factory::add(std::string_view fullName, Constructor make) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    entryFor(r, fullName).make = std::move(make);
}

void Factory::addWithArgs(std::string_view fullName, ArgsConstructor make) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    entryFor(r, fullName).makeWithArgs = std::move(make);
}

bool Factory::has(std::string_view name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return lookup(r, name) != nullptr;
}

std::string Factory::fullName(std::string_view name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    const Entry* e = lookup(r, name);
    return e ? e->fullName : std::string();
}

namespace {

// Copies the constructors out, so they run without the lock held.
Entry constructorsOf(std::string_view name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    const Entry* e = lookup(r, name);
    return e ? *e : Entry{};
}

}  // namespace

std::shared_ptr<Object> Factory::create(std::string_view name) {
    // A constructor that calls Factory itself would deadlock if the lock were still held.
    Entry e = constructorsOf(name);
    if (e.make) return e.make();
    return e.makeWithArgs ? e.makeWithArgs({}) : nullptr;
}

std::shared_ptr<Object> Factory::create(std::string_view name, const std::vector<Dynamic>& args) {
    Entry e = constructorsOf(name);
    if (e.makeWithArgs) return e.makeWithArgs(args);
    // Arguments are not dropped silently: a class that cannot take them gives null.
    return e.make && args.empty() ? e.make() : nullptr;
}

void Factory::clear() {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.byFullName.clear();
    r.fullBySimple.clear();
}

}  // namespace platform
