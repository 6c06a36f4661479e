/*
 * Lets a script place and zoom the cameras, turn the HUD, and set the strum line's y and the
 * health. Each callback fetches its target anew through screen, gameCamera or hudCamera, which
 * throw a ScriptError when it is absent, so registering needs no running song. The script receives
 * that error as a Lua error.
 */
#include <cmath>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "sourceQRV/modchart/LuaBridge.h"
#include "sourceQRV/modchart/ModchartCallbacks.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using platform::Dynamic;

namespace {

std::shared_ptr<PlayState> screen() {
    // The locked pointer keeps the state alive while the caller uses it.
    auto live = PlayState::instance.lock();
    if (!live) throw ScriptError("no song is playing");
    return live;
}

std::shared_ptr<vx::VxCamera> gameCamera() {
    if (!vx::VxG::camera) throw ScriptError("there is no game camera");
    return vx::VxG::camera;
}

std::shared_ptr<vx::VxCamera> hudCamera() {
    auto hud = screen()->camHUD;
    if (!hud) throw ScriptError("there is no HUD camera");
    return hud;
}

// setCamPosition / setHudPosition and their readers for one camera.
void addCameraPlacement(lua_State* L, const char* prefix, std::shared_ptr<vx::VxCamera> (*camera)(), const char* getX,
                        const char* getY) {
    // `camera` is a function run on each call, so a camera replaced after registration is the one
    // moved. Positions lose their fraction on the way in: 10.7 is set as 10.
    Lua_helper::add_callback(L, prefix, [camera](const LuaArgs& a) -> Dynamic {
        const ArgReader args(a);
        auto cam = camera();
        cam->set_x(args.integer(0));
        cam->set_y(args.integer(1));
        return {};
    });
    Lua_helper::add_callback(L, getX, [camera](const LuaArgs&) -> Dynamic { return camera()->x; });
    Lua_helper::add_callback(L, getY, [camera](const LuaArgs&) -> Dynamic { return camera()->y; });
}

}  // namespace

void registerCameraCallbacks(lua_State* L) {
    addCameraPlacement(L, "setCamPosition", gameCamera, "getCameraX", "getCameraY");
    Lua_helper::add_callback(L, "setCamZoom", [](const LuaArgs& a) -> Dynamic {
        gameCamera()->set_zoom(ArgReader(a).number(0));
        return {};
    });
    addCameraPlacement(L, "setHudPosition", hudCamera, "getHudX", "getHudY");
    Lua_helper::add_callback(L, "setHudAngle", [](const LuaArgs& a) -> Dynamic {
        hudCamera()->set_angle(ArgReader(a).number(0));
        return {};
    });
    Lua_helper::add_callback(L, "setHudZoom", [](const LuaArgs& a) -> Dynamic {
        hudCamera()->set_zoom(ArgReader(a).number(0));
        return {};
    });
    Lua_helper::add_callback(L, "setStrumlineY", [](const LuaArgs& a) -> Dynamic {
        auto line = screen()->strumLine;
        if (!line) throw ScriptError("there is no strum line");
        line->set_y(ArgReader(a).number(0));
        return {};
    });
    Lua_helper::add_callback(L, "setHealth", [](const LuaArgs& a) -> Dynamic {
        const double health = ArgReader(a).number(0);
        // A script can make NaN with 0/0 or infinity with 1/0. Testing before screen() means a bad
        // number is reported even when no song is playing.
        if (!std::isfinite(health)) throw ScriptError("health must be a finite number");
        screen()->health = health;
        return {};
    });
}

}  // namespace game
