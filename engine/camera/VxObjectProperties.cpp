/*
 * Makes an object's members readable and writable by name through the Properties table. Members
 * with a setter are registered with it, so a write by name runs the same code as a direct call,
 * subclass overrides included; the plain fields are written directly. The object constructors
 * start the registration, which adds the core properties first and then these, and a static mark
 * lets later calls return at once.
 */
#include "engine/camera/VxObjectProperties.h"

#include <memory>
#include <vector>

#include "engine/camera/VxCamera.h"
#include "engine/camera/VxObject.h"
#include "engine/core/VxProperties.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

using platform::Dynamic;
using platform::Object;
using platform::Properties;

// A basic's own cameras, which need the camera class.
void registerCameras() {
    Properties::addAccessors<VxBasic>(
        "VxBasic", "camera", [](VxBasic& b) { return objectValue(b.get_camera()); },
        [](VxBasic& b, const Dynamic& v) { b.set_camera(v.objectAs<VxCamera>()); });
    // The list reads as an array of its cameras; an array written becomes a new own list,
    // null the default cameras.
    Properties::addAccessors<VxBasic>(
        "VxBasic", "cameras",
        [](VxBasic& b) {
            const VxCameraList list = b.get_cameras();
            if (!list) return Dynamic();
            // This array is built anew for each read, so pushing a camera into it does not change
            // the basic's list until the array is written back.
            Dynamic items = Dynamic::array();
            for (const auto& camera : *list) items.push(objectValue(camera));
            return items;
        },
        [](VxBasic& b, const Dynamic& v) {
            // Any value that is not an array, not just null, drops the own list.
            if (!v.isArray()) {
                b.set_cameras(nullptr);
                return;
            }
            auto list = std::make_shared<std::vector<std::shared_ptr<VxCamera>>>();
            for (const Dynamic& item : *v.arrayRef()) list->push_back(item.objectAs<VxCamera>());
            b.set_cameras(std::move(list));
        });
}

// A static of VxObject, reached by name through any object.
template <class T>
void addObjectStatic(const char* name, T& field) {
    // The accessors keep a reference to the field after this function returns, so it must live as
    // long as the table, as a static does. The object argument is ignored: a write through one
    // object changes the value for all.
    Properties::add(
        "VxObject", name, [&field](Object&) { return Dynamic(field); },
        [&field](Object&, const Dynamic& v) { field = platform::propertyAs<T>(v); });
}

void registerObject() {
    Properties::registerClass("VxObject", "VxBasic");
    // Reads take the field itself, while writes go through a pointer to the virtual setter, so a
    // subclass that overrides set_x() is reached by name too. Width and height are also read
    // through their virtual getters.
    Properties::addSetter<VxObject>("VxObject", "x", &VxObject::x, &VxObject::set_x);
    Properties::addSetter<VxObject>("VxObject", "y", &VxObject::y, &VxObject::set_y);
    Properties::addSetter<VxObject>("VxObject", "width", &VxObject::get_width, &VxObject::set_width);
    Properties::addSetter<VxObject>("VxObject", "height", &VxObject::get_height, &VxObject::set_height);
    Properties::addSetter<VxObject>("VxObject", "angle", &VxObject::angle, &VxObject::set_angle);
    Properties::addSetter<VxObject>("VxObject", "moves", &VxObject::moves, &VxObject::set_moves);
    Properties::addSetter<VxObject>("VxObject", "immovable", &VxObject::immovable, &VxObject::set_immovable);
    // No field stands behind this name. Reading tests allowCollisions for at least one open side,
    // and writing replaces all four sides at once.
    Properties::addSetter<VxObject>("VxObject", "solid", &VxObject::get_solid, &VxObject::set_solid);
    // Members added with addField have no setter to run, so nothing else reacts to a write.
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
    // Unset reads as null: the camera decides.
    Properties::addAccessors<VxObject>(
        "VxObject", "pixelPerfectRender",
        [](VxObject& o) { return o.pixelPerfectRender ? Dynamic(*o.pixelPerfectRender) : Dynamic(); },
        [](VxObject& o, const Dynamic& v) { o.set_pixelPerfectRender(v.asBool()); });
    addPointProperty("VxObject", "scrollFactor", &VxObject::scrollFactor);
    addPointProperty("VxObject", "velocity", &VxObject::velocity);
    addPointProperty("VxObject", "acceleration", &VxObject::acceleration);
    addPointProperty("VxObject", "drag", &VxObject::drag);
    addPointProperty("VxObject", "maxVelocity", &VxObject::maxVelocity);
    addPointProperty("VxObject", "last", &VxObject::last);
    addObjectStatic("defaultPixelPerfectPosition", VxObject::defaultPixelPerfectPosition);
    addObjectStatic("SEPARATE_BIAS", VxObject::SEPARATE_BIAS);
}

}  // namespace

void registerObjectProperties() {
    static platform::RegistrationMark registered;
    // Every object constructed passes through here, so the usual case has to end at this test.
    if (registered.current()) return;
    registerCoreProperties();
    // The table is asked as well as the mark, so names already present are not added again when
    // the mark is not current. Both registrations hang on this one test and must stay together.
    if (!Properties::isRegistered("VxObject")) {
        registerCameras();
        registerObject();
    }
    registered.set();
}

}  // namespace vx
