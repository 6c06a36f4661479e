/*
 * Lets engine fields be read and written by name through the platform's property registry. Plain
 * fields of a basic are registered directly, a group's size goes through VxGroupBase, and a point
 * is handed out as a wrapper object with x and y. Wrappers sit in a table of weak references keyed
 * by the point's address: `of` finds or makes one, and the wrapper's destructor takes its entry
 * out.
 */
#include "engine/core/VxProperties.h"

#include <functional>
#include <unordered_map>

#include "engine/core/VxGroupBase.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

using platform::Dynamic;
using platform::Object;
using platform::Properties;

void registerBasic() {
    Properties::registerClass("VxBasic");
    Properties::addField("VxBasic", "ID", &VxBasic::ID);
    Properties::addField("VxBasic", "active", &VxBasic::active);
    Properties::addField("VxBasic", "visible", &VxBasic::visible);
    Properties::addField("VxBasic", "alive", &VxBasic::alive);
    Properties::addField("VxBasic", "exists", &VxBasic::exists);
    Properties::addField("VxBasic", "vxType", &VxBasic::vxType);
    // The id counter is static, so the object is ignored and a write through one basic changes it
    // for all.
    Properties::add(
        "VxBasic", "idEnumerator", [](Object&) { return Dynamic(VxBasic::idEnumerator); },
        [](Object&, const Dynamic& v) { VxBasic::idEnumerator = v.asInt(); });
}

void registerPointRef() {
    Properties::registerClass("VxPointRef");
    auto point = [](Object& o) { return static_cast<VxPointRef&>(o).point; };
    Properties::add(
        "VxPointRef", "x", [point](Object& o) { return Dynamic(point(o)->x()); },
        [point](Object& o, const Dynamic& v) { point(o)->set_x(v.asFloat()); });
    Properties::add(
        "VxPointRef", "y", [point](Object& o) { return Dynamic(point(o)->y()); },
        [point](Object& o, const Dynamic& v) { point(o)->set_y(v.asFloat()); });
}

// Groups of every member type share one class name.
void registerGroup() {
    Properties::registerClass("VxTypedGroup", "VxBasic");
    // Only a getter is given: the slot count is read by name, not set.
    Properties::add("VxTypedGroup", "length", [](Object& o) -> Dynamic {
        auto* group = dynamic_cast<VxGroupBase*>(&o);
        return group ? Dynamic(group->slotCount()) : Dynamic();
    });
    Properties::add(
        "VxTypedGroup", "maxSize",
        [](Object& o) -> Dynamic {
            auto* group = dynamic_cast<VxGroupBase*>(&o);
            return group ? Dynamic(group->get_maxSize()) : Dynamic();
        },
        [](Object& o, const Dynamic& v) {
            // Goes through the setter, so a smaller size written by name also destroys the members
            // beyond it.
            if (auto* group = dynamic_cast<VxGroupBase*>(&o)) group->set_maxSize(v.asInt());
        });
}

// The live wrapper of each point read by name. Never freed: wrappers held by statics
// may outlive every other static.
std::unordered_map<const VxPoint*, std::weak_ptr<VxPointRef>>& wrappers() {
    static auto* map = new std::unordered_map<const VxPoint*, std::weak_ptr<VxPointRef>>();
    return *map;
}

}  // namespace

std::shared_ptr<VxPointRef> VxPointRef::of(const VxPoint::Ptr& point) {
    if (!point) return nullptr;
    // A point seen for the first time gets an empty slot here; locking it gives null, so a wrapper
    // is made below.
    std::weak_ptr<VxPointRef>& slot = wrappers()[point.get()];
    if (auto held = slot.lock()) return held;
    auto made = std::make_shared<VxPointRef>(point);
    slot = made;
    return made;
}

// The wrapper holds its point, so the point's address is not reused while the slot is in use.
VxPointRef::~VxPointRef() {
    auto& map = wrappers();
    auto it = map.find(point.get());
    // The weak reference has already expired when its own wrapper is being destroyed. A wrapper
    // built directly, not through `of`, finds either no entry or another wrapper's live one, and
    // must leave that in place.
    if (it != map.end() && it->second.expired()) map.erase(it);
}

void addPointProperty(const char* className, const char* name, std::function<VxPoint::Ptr(Object&)> point) {
    Properties::add(className, name,
                    [point = std::move(point)](Object& o) -> Dynamic { return objectValue(VxPointRef::of(point(o))); });
}

void registerCoreProperties() {
    static platform::RegistrationMark registered;
    if (registered.current()) return;
    if (!Properties::isRegistered("VxBasic")) {
        registerBasic();
        registerPointRef();
        registerGroup();
    }
    registered.set();
}

}  // namespace vx
