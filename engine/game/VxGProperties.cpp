/*
 * Makes VxState's fields and the VxG statics readable and writable by name. Each static becomes a
 * getter and an optional setter that ignore the object they are handed and go straight to VxG, so
 * the object from vxgStatics carries no data, only the class name. Plain values, object pointers
 * and values with a setter function of their own take different helper paths. vxgStatics registers
 * before it hands the object out, so its callers need no earlier call.
 */
#include "engine/game/VxGProperties.h"

#include <functional>
#include <string>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/core/VxProperties.h"
#include "engine/game/VxGame.h"
#include "engine/game/VxState.h"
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

void registerState() {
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
    // The setter stays empty when no set function is given. Wrapping an empty function would
    // produce a setter that looks usable and throws when called.
    platform::PropertySetter setter;
    if (set) setter = [set](Object&, const Dynamic& v) { set(v); };
    Properties::add(
        "VxG", name, [get](Object&) -> Dynamic { return Dynamic(get()); }, setter);
}

// Both lambdas hold a reference to the static, so reads see its live value. The field must
// therefore outlive the property table.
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
    // Both frame rates go through VxG's setters because the game keeps values derived from them:
    // writing 50 here also makes the step 1000 / 50 = 20 ms, which a plain field write would leave
    // stale.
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
            // set_mouse also swaps the mouse in the input list and destroys the old one, so the
            // pointer must not be written directly.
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
        // get_stage gives a raw pointer, so the shared owner is recovered through the stage's weak
        // reference. Without a stage the property reads as an empty value.
        return stage ? objectValue(stage->weak_from_this().lock()) : Dynamic();
    });
}
}  // namespace

void registerGameProperties() {
    static platform::RegistrationMark registered;
    if (registered.current()) return;
    registerCoreProperties();
    // When the mark is no longer current the core part runs again, but the entries below are added
    // only if "VxG" is absent, so they are not added twice.
    if (!Properties::isRegistered("VxG")) {
        registerState();
        registerStatics();
    }
    registered.set();
}

std::shared_ptr<Object> vxgStatics() {
    registerGameProperties();
    static const auto statics = std::make_shared<VxGStatics>();
    return statics;
}

}  // namespace vx
