/*
 * Stores each dynamic value in one variant and keeps string-keyed members in insertion order.
 * Scalars are copied with a Dynamic, while arrays, maps and records sit behind shared pointers, so
 * a write through one copy shows in the others. Member functions reach containers through arrayRef
 * and membersRef, which give null for another type; reads then fall back to a default, while set
 * and push throw. Printing and deep copying recurse into nested containers and track the ones they
 * have met, which lets them end on cycles.
 */
#include "platform/runtime/Dynamic.h"

#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"

namespace platform {
namespace {

// One lasting null, so that DynObject::get can return a reference even for an absent key.
const Dynamic& nullValue() {
    static const Dynamic none;
    return none;
}

const std::string& emptyString() {
    static const std::string empty;
    return empty;
}

}  // namespace

// ---- DynObject ----

bool DynObject::has(std::string_view key) const { return index_.count(std::string(key)) != 0; }

// For a key that is found the reference points into entries_, so a later set, remove or clear can
// leave it dangling. Dynamic::get returns a copy instead.
const Dynamic& DynObject::get(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullValue() : entries_[it->second].second;
}

void DynObject::set(const std::string& key, Dynamic value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    // The size before the append is the position the new entry gets, which keeps index_ and
    // entries_ in step.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
}

bool DynObject::remove(std::string_view key) {
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return false;
    // Read before the erase, which invalidates the iterator.
    std::size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    // Entries after the gap moved down by one, so their stored positions must follow: with a, b, c
    // at 0, 1, 2, removing b puts c at 1. A removal therefore costs time in proportion to the
    // member count.
    for (auto& [name, at] : index_)
        if (at > pos) --at;
    return true;
}

void DynObject::clear() {
    entries_.clear();
    index_.clear();
}

std::vector<std::string> DynObject::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

// ---- Dynamic ----

Dynamic Dynamic::array(DynArray items) {
    Dynamic d;
    d.v_ = std::make_shared<DynArray>(std::move(items));
    return d;
}

Dynamic Dynamic::map() {
    Dynamic d;
    d.v_ = MapRef{std::make_shared<DynObject>()};
    return d;
}

Dynamic Dynamic::record() {
    Dynamic d;
    d.v_ = RecordRef{std::make_shared<DynObject>()};
    return d;
}

Dynamic::Type Dynamic::type() const {
    // The case numbers follow the order of the alternatives of v_ in the header, so a reordered or
    // inserted alternative must be matched here.
    switch (v_.index()) {
        case 0: return Type::Null;
        case 1: return Type::Bool;
        case 2: return Type::Int;
        case 3: return Type::Float;
        case 4: return Type::String;
        case 5: return Type::Array;
        case 6: return Type::Map;
        case 7: return Type::Record;
        // An object reference to nothing is null.
        default: return std::get<ObjectRef>(v_).ptr ? Type::Object : Type::Null;
    }
}

bool Dynamic::asBool() const {
    // Numbers are not flags: Int 1 reads as false.
    const bool* b = std::get_if<bool>(&v_);
    return b && *b;
}

int Dynamic::asInt() const {
    if (auto i = std::get_if<int32_t>(&v_)) return *i;
    if (auto d = std::get_if<double>(&v_)) return toInt32(*d);
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    return 0;
}

double Dynamic::asFloat() const {
    if (auto d = std::get_if<double>(&v_)) return *d;
    if (auto i = std::get_if<int32_t>(&v_)) return *i;
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
    return 0.0;
}

namespace {

// Text of a value; containers already being printed (a cycle) show as "...".
void appendText(const Dynamic& d, std::string& out, std::unordered_set<const void*>& open) {
    switch (d.type()) {
        case Dynamic::Type::Array: {
            auto arr = d.arrayRef();
            // The set holds the containers from the root down to this one, so the insert fails
            // only when the array lies inside itself.
            if (!open.insert(arr.get()).second) {
                out += "...";
                return;
            }
            out += '[';
            for (std::size_t i = 0; i < arr->size(); ++i) {
                if (i) out += ',';
                appendText((*arr)[i], out, open);
            }
            out += ']';
            // Taken out again on the way up, so an array that appears twice side by side is
            // printed twice and not cut to "...".
            open.erase(arr.get());
            return;
        }
        case Dynamic::Type::Map:
        case Dynamic::Type::Record: {
            auto obj = d.membersRef();
            if (!open.insert(obj.get()).second) {
                out += "...";
                return;
            }
            out += '{';
            bool first = true;
            for (const auto& [key, value] : obj->entries()) {
                out += first ? " " : ", ";
                first = false;
                out += key;
                out += ": ";
                appendText(value, out, open);
            }
            // No members gives {}, while a single x of 1 gives { x: 1 }.
            out += first ? "}" : " }";
            open.erase(obj.get());
            return;
        }
        // Scalars and objects go back to asString, which calls appendText only for containers, so
        // the two cannot call each other forever. Strings come out without quotes: an array
        // holding "a" prints as [a].
        default: out += d.asString();
    }
}

}  // namespace

std::string Dynamic::asString() const {
    switch (type()) {
        case Type::Null: return "null";
        case Type::Bool: return std::get<bool>(v_) ? "true" : "false";
        case Type::Int: return numberText(std::get<int32_t>(v_));
        case Type::Float: return numberText(std::get<double>(v_));
        case Type::String: return std::get<std::string>(v_);
        // type() reports Object only for a pointer that is not null, so the call has a target.
        case Type::Object: return std::get<ObjectRef>(v_).ptr->className();
        default: {
            std::string out;
            std::unordered_set<const void*> open;
            appendText(*this, out, open);
            return out;
        }
    }
}

const std::string& Dynamic::str() const {
    const std::string* s = std::get_if<std::string>(&v_);
    return s ? *s : emptyString();
}

std::shared_ptr<DynArray> Dynamic::arrayRef() const {
    auto a = std::get_if<std::shared_ptr<DynArray>>(&v_);
    return a ? *a : nullptr;
}

std::shared_ptr<DynObject> Dynamic::membersRef() const {
    // Maps and records share one storage type; only the wrapper in the variant tells them apart.
    if (auto m = std::get_if<MapRef>(&v_)) return m->ptr;
    if (auto r = std::get_if<RecordRef>(&v_)) return r->ptr;
    return nullptr;
}

std::shared_ptr<Object> Dynamic::objectRef() const {
    auto o = std::get_if<ObjectRef>(&v_);
    return o ? o->ptr : nullptr;
}

Dynamic Dynamic::get(std::string_view key) const {
    auto obj = membersRef();
    return obj ? obj->get(key) : Dynamic();
}

bool Dynamic::has(std::string_view key) const {
    auto obj = membersRef();
    return obj && obj->has(key);
}

void Dynamic::set(const std::string& key, Dynamic value) {
    auto obj = membersRef();
    if (!obj) throw std::logic_error("Dynamic::set on a value without members: " + key);
    obj->set(key, std::move(value));
}

bool Dynamic::remove(std::string_view key) {
    auto obj = membersRef();
    return obj && obj->remove(key);
}

std::size_t Dynamic::size() const {
    if (auto arr = arrayRef()) return arr->size();
    if (auto obj = membersRef()) return obj->size();
    return 0;
}

Dynamic Dynamic::at(std::size_t i) const {
    auto arr = arrayRef();
    return arr && i < arr->size() ? (*arr)[i] : Dynamic();
}

void Dynamic::push(Dynamic value) {
    auto arr = arrayRef();
    if (!arr) throw std::logic_error("Dynamic::push on a value that is not an array");
    arr->push_back(std::move(value));
}

bool Dynamic::operator==(const Dynamic& o) const {
    // Numbers come before the type check so that Int 1 equals Float 1.0. A double holds every
    // int32 exactly, so the mixed comparison loses nothing. A NaN is unequal even to itself.
    if (isNumber() && o.isNumber()) {
        if (isInt() && o.isInt()) return std::get<int32_t>(v_) == std::get<int32_t>(o.v_);
        return asFloat() == o.asFloat();
    }
    // A Bool does not count as a number, so true and 1 differ here.
    if (type() != o.type()) return false;
    switch (type()) {
        case Type::Null: return true;
        case Type::Bool: return std::get<bool>(v_) == std::get<bool>(o.v_);
        case Type::String: return std::get<std::string>(v_) == std::get<std::string>(o.v_);
        case Type::Array: return arrayRef() == o.arrayRef();
        case Type::Map:
        case Type::Record: return membersRef() == o.membersRef();
        default: return objectRef() == o.objectRef();
    }
}

namespace {

// Copies containers once each, so shared parts and cycles keep their shape.
Dynamic copyValue(const Dynamic& d, std::unordered_map<const void*, Dynamic>& done) {
    if (auto arr = d.arrayRef()) {
        if (auto it = done.find(arr.get()); it != done.end()) return it->second;
        Dynamic copy = Dynamic::array();
        // Registered before its items are copied: an array that contains itself then finds this
        // entry, where it would otherwise recurse without end. The registered Dynamic and copy
        // share one DynArray, so items pushed below reach both.
        done.emplace(arr.get(), copy);
        auto target = copy.arrayRef();
        target->reserve(arr->size());
        for (const auto& item : *arr) target->push_back(copyValue(item, done));
        return copy;
    }
    if (auto obj = d.membersRef()) {
        if (auto it = done.find(obj.get()); it != done.end()) return it->second;
        Dynamic copy = d.isMap() ? Dynamic::map() : Dynamic::record();
        done.emplace(obj.get(), copy);
        for (const auto& [key, value] : obj->entries()) copy.set(key, copyValue(value, done));
        return copy;
    }
    return d;
}

}  // namespace

Dynamic Dynamic::deepCopy() const {
    // New for each call, so two calls give separate containers. Within one call, an array that
    // holds the same map twice becomes a new array that holds one new map twice.
    std::unordered_map<const void*, Dynamic> done;
    return copyValue(*this, done);
}

}  // namespace platform
