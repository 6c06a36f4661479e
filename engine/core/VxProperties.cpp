#include "engine/core/VxProperties.h"

#include <functional>
#include <unordered_map>

#include "engine/core/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/core/VxGame.h"
#include "engine/core/VxObject.h"
#include "engine/core/VxState.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/input/touch/VxTouchManager.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {

using platform::Dynamic;
using platform::Object;
using platform::Properties;

// Null for an absent object.
template <class T>
Dynamic objectValue(const std::shared_ptr<T>& object) {
    return object ? Dynamic(object) : Dynamic();
}

void registerBasic() {
    Properties::registerClass("VxBasic");
    Properties::addField("VxBasic", "ID", &VxBasic::ID);
    Properties::addField("VxBasic", "active", &VxBasic::active);
    Properties::addField("VxBasic", "visible", &VxBasic::visible);
    Properties::addField("VxBasic", "alive", &VxBasic::alive);
    Properties::addField("VxBasic", "exists", &VxBasic::exists);
    Properties::addField("VxBasic", "vxType", &VxBasic::vxType);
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
            Dynamic items = Dynamic::array();
            for (const auto& camera : *list) items.push(objectValue(camera));
            return items;
        },
        [](VxBasic& b, const Dynamic& v) {
            if (!v.isArray()) {
                b.set_cameras(nullptr);
                return;
            }
            auto list = std::make_shared<std::vector<std::shared_ptr<VxCamera>>>();
            for (const Dynamic& item : *v.arrayRef()) list->push_back(item.objectAs<VxCamera>());
            b.set_cameras(std::move(list));
        });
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

// A static of VxObject, reached by name through any object.
template <class T>
void addObjectStatic(const char* name, T& field) {
    Properties::add(
        "VxObject", name, [&field](Object&) { return Dynamic(field); },
        [&field](Object&, const Dynamic& v) { field = platform::propertyAs<T>(v); });
}

void registerObject() {
    registerPointRef();
    Properties::registerClass("VxObject", "VxBasic");
    Properties::addSetter<VxObject>("VxObject", "x", &VxObject::x, &VxObject::set_x);
    Properties::addSetter<VxObject>("VxObject", "y", &VxObject::y, &VxObject::set_y);
    Properties::addSetter<VxObject>("VxObject", "width", &VxObject::get_width, &VxObject::set_width);
    Properties::addSetter<VxObject>("VxObject", "height", &VxObject::get_height, &VxObject::set_height);
    Properties::addSetter<VxObject>("VxObject", "angle", &VxObject::angle, &VxObject::set_angle);
    Properties::addSetter<VxObject>("VxObject", "moves", &VxObject::moves, &VxObject::set_moves);
    Properties::addSetter<VxObject>("VxObject", "immovable", &VxObject::immovable, &VxObject::set_immovable);
    Properties::addSetter<VxObject>("VxObject", "solid", &VxObject::get_solid, &VxObject::set_solid);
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

// Groups of every member type share one class name; screens are groups.
void registerGroupAndState() {
    Properties::registerClass("VxTypedGroup", "VxBasic");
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
            if (auto* group = dynamic_cast<VxGroupBase*>(&o)) group->set_maxSize(v.asInt());
        });
    Properties::registerClass("VxState", "VxTypedGroup");
    Properties::addField("VxState", "persistentUpdate", &VxState::persistentUpdate);
    Properties::addField("VxState", "persistentDraw", &VxState::persistentDraw);
    Properties::addField("VxState", "destroySubStates", &VxState::destroySubStates);
}

class VxGStatics : public Object {
public:
    std::string className() const override { return "VxG"; }
};

// A static reached by name: a getter, and a setter unless read-only.
template <class Get>
void addStatic(const char* name, Get get, std::function<void(const Dynamic&)> set = {}) {
    platform::PropertySetter setter;
    if (set) setter = [set](Object&, const Dynamic& v) { set(v); };
    Properties::add(
        "VxG", name, [get](Object&) -> Dynamic { return Dynamic(get()); }, setter);
}

template <class T>
void addStaticField(const char* name, T& field) {
    addStatic(
        name, [&field] { return field; }, [&field](const Dynamic& v) { field = platform::propertyAs<T>(v); });
}

// An object static written as a plain field: null clears it, an object of another class
// is refused.
template <class T>
void addStaticObject(const char* name, std::shared_ptr<T>& field) {
    addStatic(
        name, [&field] { return objectValue(field); },
        [&field](const Dynamic& v) {
            if (v.isNull())
                field = nullptr;
            else if (auto object = v.objectAs<T>())
                field = std::move(object);
        });
}

void registerStatics() {
    Properties::registerClass("VxG");
    addStaticField("autoPause", VxG::autoPause);
    addStaticField("fixedTimestep", VxG::fixedTimestep);
    addStaticField("timeScale", VxG::timeScale);
    addStaticField("worldDivisions", VxG::worldDivisions);
    addStaticField("elapsed", VxG::elapsed);
    addStaticField("maxElapsed", VxG::maxElapsed);
    addStaticField("width", VxG::width);
    addStaticField("height", VxG::height);
    addStaticField("initialWidth", VxG::initialWidth);
    addStaticField("initialHeight", VxG::initialHeight);
    addStaticField("initialZoom", VxG::initialZoom);
    addStaticField("renderBlit", VxG::renderBlit);
    addStaticField("renderTile", VxG::renderTile);
    addStatic(
        "updateFramerate", [] { return VxG::updateFramerate; },
        [](const Dynamic& v) { VxG::set_updateFramerate(v.asInt()); });
    addStatic(
        "drawFramerate", [] { return VxG::drawFramerate; },
        [](const Dynamic& v) { VxG::set_drawFramerate(v.asInt()); });
    addStatic(
        "fullscreen", [] { return VxG::get_fullscreen(); }, [](const Dynamic& v) { VxG::set_fullscreen(v.asBool()); });
    addStatic("onMobile", [] { return VxG::get_onMobile(); });
    addStatic(
        "renderMethod", [] { return std::string(VxEnumNames<VxRenderMethod>::names[enumIndex(VxG::renderMethod)]); },
        [](const Dynamic& v) { VxG::renderMethod = enumFromName<VxRenderMethod>(v.asString()); });
    // Objects of another class are refused: the current one stays.
    addStatic(
        "mouse", [] { return objectValue(VxG::mouse); },
        [](const Dynamic& v) {
            if (auto mouse = v.objectAs<VxMouse>()) VxG::set_mouse(mouse);
        });
    addStatic(
        "scaleMode", [] { return objectValue(VxG::scaleMode); },
        [](const Dynamic& v) {
            if (auto mode = v.objectAs<BaseScaleMode>()) VxG::set_scaleMode(mode);
        });
    addStaticObject("game", VxG::game);
    addStaticObject("camera", VxG::camera);
    addStaticObject("keys", VxG::keys);
    addStaticObject("touches", VxG::touches);
    addStaticObject("gamepads", VxG::gamepads);
    addStatic("state", [] { return objectValue(VxG::get_state()); });
    addStatic("stage", [] {
        platform::Stage* stage = VxG::get_stage();
        return stage ? objectValue(stage->weak_from_this().lock()) : Dynamic();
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
    if (it != map.end() && it->second.expired()) map.erase(it);
}

void addPointProperty(const char* className, const char* name, std::function<VxPoint::Ptr(Object&)> point) {
    Properties::add(className, name,
                    [point = std::move(point)](Object& o) -> Dynamic { return objectValue(VxPointRef::of(point(o))); });
}

void registerCoreProperties() {
    static platform::RegistrationMark registered;
    if (registered.current()) return;
    if (!Properties::isRegistered("VxObject")) {
        registerBasic();
        registerObject();
        registerGroupAndState();
        registerStatics();
    }
    registered.set();
}

std::shared_ptr<Object> vxgStatics() {
    registerCoreProperties();
    static const auto statics = std::make_shared<VxGStatics>();
    return statics;
}

}  // namespace vx
