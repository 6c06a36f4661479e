#include "engine/core/VxProperties.h"

#include "engine/core/VxObject.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

using platform::Dynamic;
using platform::Object;
using platform::Properties;

// A property written through a VxObject setter.
template <class Get, class Set>
void addRouted(const char* name, Get get, Set set) {
    Properties::add(
        "VxObject", name,
        [get](Object& o) -> Dynamic {
            auto* self = dynamic_cast<VxObject*>(&o);
            return self ? Dynamic(get(*self)) : Dynamic();
        },
        [set](Object& o, const Dynamic& v) {
            if (auto* self = dynamic_cast<VxObject*>(&o)) set(*self, v);
        });
}

void registerBasic() {
    Properties::registerClass("VxBasic");
    Properties::addField("VxBasic", "ID", &VxBasic::ID);
    Properties::addField("VxBasic", "active", &VxBasic::active);
    Properties::addField("VxBasic", "visible", &VxBasic::visible);
    Properties::addField("VxBasic", "alive", &VxBasic::alive);
    Properties::addField("VxBasic", "exists", &VxBasic::exists);
    Properties::addField("VxBasic", "vxType", &VxBasic::vxType);
}

void registerObject() {
    Properties::registerClass("VxObject", "VxBasic");
    addRouted("x", [](VxObject& o) { return o.x; }, [](VxObject& o, const Dynamic& v) { o.set_x(v.asFloat()); });
    addRouted("y", [](VxObject& o) { return o.y; }, [](VxObject& o, const Dynamic& v) { o.set_y(v.asFloat()); });
    addRouted("width", [](VxObject& o) { return o.get_width(); },
              [](VxObject& o, const Dynamic& v) { o.set_width(v.asFloat()); });
    addRouted("height", [](VxObject& o) { return o.get_height(); },
              [](VxObject& o, const Dynamic& v) { o.set_height(v.asFloat()); });
    addRouted("angle", [](VxObject& o) { return o.angle; },
              [](VxObject& o, const Dynamic& v) { o.set_angle(v.asFloat()); });
    addRouted("moves", [](VxObject& o) { return o.moves; },
              [](VxObject& o, const Dynamic& v) { o.set_moves(v.asBool()); });
    addRouted("immovable", [](VxObject& o) { return o.immovable; },
              [](VxObject& o, const Dynamic& v) { o.set_immovable(v.asBool()); });
    addRouted("solid", [](VxObject& o) { return o.get_solid(); },
              [](VxObject& o, const Dynamic& v) { o.set_solid(v.asBool()); });
    Properties::addField("VxObject", "pixelPerfectPosition", &VxObject::pixelPerfectPosition);
    Properties::addField("VxObject", "mass", &VxObject::mass);
    Properties::addField("VxObject", "elasticity", &VxObject::elasticity);
    Properties::addField("VxObject", "angularVelocity", &VxObject::angularVelocity);
    Properties::addField("VxObject", "angularAcceleration", &VxObject::angularAcceleration);
    Properties::addField("VxObject", "angularDrag", &VxObject::angularDrag);
    Properties::addField("VxObject", "maxAngular", &VxObject::maxAngular);
    Properties::addField("VxObject", "health", &VxObject::health);
    Properties::addField("VxObject", "touching", &VxObject::touching);
    Properties::addField("VxObject", "wasTouching", &VxObject::wasTouching);
    Properties::addField("VxObject", "allowCollisions", &VxObject::allowCollisions);
    Properties::addField("VxObject", "collisonXDrag", &VxObject::collisonXDrag);
}

}  // namespace

void registerCoreProperties() {
    if (Properties::isRegistered("VxObject")) return;
    registerBasic();
    registerObject();
}

}  // namespace vx
