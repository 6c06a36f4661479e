/*
 * Registers the fields that scripts and tweens reach by name. The camera's are defined here: each
 * pairs a reader with a writer that converts the Dynamic value and hands it to the camera's own
 * setter. The tween callbacks call registerScriptProperties before every tween, so it has to bear
 * being repeated.
 */
#include "sourceQRV/modchart/ScriptProperties.h"

#include "engine/camera/VxCamera.h"
#include "engine/sprite/VxSpriteProperties.h"
#include "platform/runtime/Properties.h"
#include "sourceQRV/characters/CharacterClasses.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using platform::Dynamic;
using platform::Properties;

namespace {

template <class Get, class Set>
void addCameraField(const char* name, Get get, Set set) {
    Properties::addAccessors<vx::VxCamera>("VxCamera", name, get, set);
}

void registerCamera() {
    // A repeated call stops here, before adding the class and its fields a second time.
    if (Properties::isRegistered("VxCamera")) return;
    Properties::registerClass("VxCamera", "VxBasic");
    using vx::VxCamera;
    // Writing through set_x instead of assigning x keeps whatever the camera does on a change.
    addCameraField("x", [](VxCamera& c) { return c.x; }, [](VxCamera& c, const Dynamic& v) { c.set_x(v.asFloat()); });
    addCameraField("y", [](VxCamera& c) { return c.y; }, [](VxCamera& c, const Dynamic& v) { c.set_y(v.asFloat()); });
    addCameraField("zoom", [](VxCamera& c) { return c.zoom; },
                   [](VxCamera& c, const Dynamic& v) { c.set_zoom(v.asFloat()); });
    addCameraField("angle", [](VxCamera& c) { return c.angle; },
                   [](VxCamera& c, const Dynamic& v) { c.set_angle(v.asFloat()); });
    addCameraField("alpha", [](VxCamera& c) { return c.alpha; },
                   [](VxCamera& c, const Dynamic& v) { c.set_alpha(v.asFloat()); });
    // Width and height are taken as integers, while position, zoom, angle and alpha keep their
    // fractions.
    addCameraField("width", [](VxCamera& c) { return c.width; },
                   [](VxCamera& c, const Dynamic& v) { c.set_width(v.asInt()); });
    addCameraField("height", [](VxCamera& c) { return c.height; },
                   [](VxCamera& c, const Dynamic& v) { c.set_height(v.asInt()); });
}

}  // namespace

void registerScriptProperties() {
    vx::registerSpriteClass();
    PlayState::registerClass();
    registerCharacterClasses();
    registerCamera();
}

}  // namespace game
