/*
 * Keeps one process-wide registry of property tables and resolves property paths against it.
 * Registration fills a table per class, and find climbs from a class through its parents until a
 * table has the name. getProperty, setProperty and hasProperty go straight to find for a plain
 * name. For a dotted path they let walkTo read down to the holder of the last part and act on that
 * holder. The registry's lock covers table access only; getters and setters run after it is
 * released, so they may use the registry themselves.
 */
#include "platform/runtime/Properties.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace platform {
namespace {

struct ClassTable {
    std::string parent;
    // std::less<> lets lookups take a string_view without building a std::string.
    std::map<std::string, Property, std::less<>> props;
};

struct Registry {
    std::mutex lock;
    std::map<std::string, ClassTable, std::less<>> classes;
};

// Built on first use, so registrations that run during static initialization find it ready.
Registry& registry() {
    static Registry r;
    return r;
}

// "game.PlayState" gives "PlayState". Classes that differ only before the last dot therefore share
// one table.
std::string_view simpleName(std::string_view cls) {
    std::size_t dot = cls.rfind('.');
    return dot == std::string_view::npos ? cls : cls.substr(dot + 1);
}

// The caller must already hold the lock, which is not recursive.
ClassTable& tableFor(Registry& r, std::string_view cls) {
    auto it = r.classes.find(cls);
    if (it == r.classes.end()) it = r.classes.emplace(std::string(cls), ClassTable{}).first;
    return it->second;
}

// Looks `name` up on an intermediate value of a dotted path.
Dynamic memberOf(const Dynamic& holder, std::string_view name) {
    if (auto obj = holder.objectRef()) return getProperty(*obj, name);
    return holder.get(name);
}

// Resolves every part of `path` but the last; false when some part is missing.
bool walkTo(Object& root, std::string_view path, Dynamic& holder, std::string_view& last) {
    std::size_t dot = path.find('.');
    if (dot == std::string_view::npos) return false;
    // For "a.b.c" this reads a, the loop reads b from it, and `last` is left as "c". The getters
    // of the earlier parts run even when the caller only wants to write or to test.
    holder = getProperty(root, path.substr(0, dot));
    path.remove_prefix(dot + 1);
    while ((dot = path.find('.')) != std::string_view::npos) {
        if (!holder.isObject() && !holder.hasMembers()) return false;
        holder = memberOf(holder, path.substr(0, dot));
        path.remove_prefix(dot + 1);
    }
    last = path;
    return holder.isObject() || holder.hasMembers();
}

}  // namespace

bool Properties::registerClass(std::string_view cls, std::string_view parent) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    std::string_view name = simpleName(cls);
    auto it = r.classes.find(name);
    // True means that this call changed something: a new table, or a parent given to a table that
    // had none. A parent once set is never replaced.
    if (it != r.classes.end()) {
        // A table made by add() before its class was registered gets its parent now.
        if (it->second.parent.empty() && !parent.empty()) {
            it->second.parent = std::string(simpleName(parent));
            return true;
        }
        return false;
    }
    r.classes.emplace(std::string(name), ClassTable{std::string(simpleName(parent)), {}});
    return true;
}

bool Properties::isRegistered(std::string_view cls) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.classes.count(simpleName(cls)) != 0;
}

void Properties::add(std::string_view cls, std::string_view name, PropertyGetter get, PropertySetter set) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    tableFor(r, simpleName(cls)).props[std::string(name)] = Property{std::move(get), std::move(set)};
}

// The pointer outlives the lock. Map nodes do not move when other entries are added, so it holds
// until clear(); replacing the property through add() changes what it points to.
const Property* Properties::find(std::string_view cls, std::string_view name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    // Later in the loop this views a parent name stored in the map, which stays valid because the
    // lock is held throughout.
    std::string_view current = simpleName(cls);
    // The step limit guards against a parent chain that loops.
    for (std::size_t steps = 0; !current.empty() && steps <= r.classes.size(); ++steps) {
        auto it = r.classes.find(current);
        if (it == r.classes.end()) return nullptr;
        auto prop = it->second.props.find(name);
        if (prop != it->second.props.end()) return &prop->second;
        current = it->second.parent;
    }
    return nullptr;
}

std::vector<std::string> Properties::names(std::string_view cls) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    std::vector<std::string> out;
    std::string_view current = simpleName(cls);
    for (std::size_t steps = 0; !current.empty() && steps <= r.classes.size(); ++steps) {
        auto it = r.classes.find(current);
        if (it == r.classes.end()) break;
        // Names come in sorted order within a class. One that a nearer class already gave is
        // skipped, matching the property find would choose.
        for (const auto& [name, prop] : it->second.props)
            if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
        current = it->second.parent;
    }
    return out;
}

namespace {
// RegistrationMark compares against this count plus one, so a mark from before a clear() no longer
// matches and its 0 means never set.
std::atomic<uint64_t> tableClears{0};
}  // namespace

void Properties::clear() {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.classes.clear();
    tableClears.fetch_add(1, std::memory_order_release);
}

uint64_t Properties::clears() { return tableClears.load(std::memory_order_acquire); }

Dynamic getProperty(Object& obj, std::string_view path) {
    if (path.find('.') == std::string_view::npos) {
        // The lookup uses the object's run-time class name, so a property of a derived class is
        // found through a base reference.
        const Property* p = Properties::find(obj.className(), path);
        return p && p->get ? p->get(obj) : Dynamic();
    }
    Dynamic holder;
    std::string_view last;
    return walkTo(obj, path, holder, last) ? memberOf(holder, last) : Dynamic();
}

bool setProperty(Object& obj, std::string_view path, const Dynamic& value) {
    if (path.find('.') == std::string_view::npos) {
        const Property* p = Properties::find(obj.className(), path);
        if (!p || !p->set) return false;
        p->set(obj, value);
        return true;
    }
    Dynamic holder;
    std::string_view last;
    if (!walkTo(obj, path, holder, last)) return false;
    // `last` has no dot, so the call takes the plain-name branch and goes no deeper. Only the
    // final holder is written; no setter of an earlier part runs.
    if (auto inner = holder.objectRef()) return setProperty(*inner, last, value);
    holder.set(std::string(last), value);
    return true;
}

bool hasProperty(Object& obj, std::string_view path) {
    // A plain name is only looked up, without running its getter, so a property whose value is
    // null still counts as present.
    if (path.find('.') == std::string_view::npos) return Properties::find(obj.className(), path) != nullptr;
    Dynamic holder;
    std::string_view last;
    if (!walkTo(obj, path, holder, last)) return false;
    if (auto inner = holder.objectRef()) return hasProperty(*inner, last);
    return holder.has(last);
}

}  // namespace platform
