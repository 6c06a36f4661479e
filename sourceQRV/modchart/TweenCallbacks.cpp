/*
 * Registers the script's tween callbacks from a table of forms, each naming a target and the
 * fields it moves. A call checks that the target has those fields, reads the end values, duration
 * and completion name, and starts the tween on the manager from ScriptObjects. When the tween
 * ends, the named Lua function is called if the host still lives.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/tween/VxEase.h"
#include "engine/tween/VxTween.h"
#include "engine/tween/VxTweenManager.h"
#include "platform/runtime/Properties.h"
#include "sourceQRV/modchart/LuaBridge.h"
#include "sourceQRV/modchart/ModchartCallbacks.h"
#include "sourceQRV/modchart/ModchartState.h"
#include "sourceQRV/modchart/ScriptProperties.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using platform::Dynamic;

namespace {

enum class Target { Camera, Hud, Actor };

struct Field {
    const char* name;
    bool integer;  // the script's value truncated toward zero
};

// One callback shape: its script arguments are the actor's name (for actors alone), one value per
// field in this order, the duration, and the completion function's name.
struct TweenForm {
    const char* name;
    Target target;
    std::vector<Field> fields;
};

// Looked up afresh on each call, since cameras, the song screen and actors can change between
// calls; a missing one fails the call.
std::shared_ptr<platform::Object> targetOf(Target target, const std::string& id) {
    if (target == Target::Actor) return requireActor(id);
    if (target == Target::Camera) {
        if (!vx::VxG::camera) throw ScriptError("there is no game camera");
        return vx::VxG::camera;
    }
    auto screen = PlayState::instance.lock();
    if (!screen || !screen->camHUD) throw ScriptError("there is no HUD camera");
    return screen->camHUD;
}

void addTween(lua_State* L, const std::weak_ptr<ModchartState>& host, const TweenForm& form, const std::string& name,
              vx::EaseFunction ease) {
    // The form is captured by copy because the table it comes from is a local of
    // registerTweenCallbacks and is gone when a script calls.
    Lua_helper::add_callback(L, name, [host, form, ease](const LuaArgs& a) -> Dynamic {
        const ArgReader args(a);
        const bool actor = form.target == Target::Actor;
        // Actor forms shift the rest by one: tweenPosXAngle reads x at 1, angle at 2, the duration
        // at 3 and the completion at 4, while tweenCameraPos starts with x at 0.
        const std::size_t first = actor ? 1 : 0;
        const std::string id = actor ? args.name(0) : "camera";
        // Has to come before the hasProperty checks below, which look the fields up by name.
        registerScriptProperties();
        auto target = targetOf(form.target, id);
        Dynamic values = Dynamic::record();
        for (std::size_t i = 0; i < form.fields.size(); ++i) {
            const Field& field = form.fields[i];
            if (!platform::hasProperty(*target, field.name))
                throw ScriptError("actor \"" + id + "\" has no field " + field.name);
            values.set(field.name, field.integer ? Dynamic(args.integer(first + i)) : Dynamic(args.number(first + i)));
        }
        const double duration = args.number(first + form.fields.size());
        // NaN and infinity are refused here, before a tween exists that could not run to a proper
        // end.
        if (!std::isfinite(duration)) throw ScriptError("a tween's duration must be a finite number of seconds");
        const std::string completion = args.name(first + form.fields.size() + 1);
        auto live = host.lock();
        if (!live) throw ScriptError("the script host is closed");
        vx::TweenOptions options;
        options.ease = ease;
        // The host is held weakly, so a tween that ends after the host is gone calls nothing.
        // Camera and HUD tweens both pass "camera" as the id.
        options.onComplete = [host, completion, id](vx::VxTween&) {
            if (completion.empty()) return;
            if (auto running = host.lock()) running->callLua(completion, {id});
        };
        // The manager is asked for last, so a call with bad arguments fails before it reaches the
        // tween budget.
        live->objects().tweenManager(ModchartState::lua)->tween(Dynamic(target), values, duration, options);
        return {};
    });
}

}  // namespace

void registerTweenCallbacks(lua_State* L, std::weak_ptr<ModchartState> host) {
    // Of these, tweenAngle is the form that truncates its angle: 45.7 becomes 45 there but stays
    // 45.7 in tweenPosXAngle.
    const std::vector<TweenForm> eased = {
        {"tweenCameraPos", Target::Camera, {{"x", true}, {"y", true}}},
        {"tweenCameraAngle", Target::Camera, {{"angle", false}}},
        {"tweenCameraZoom", Target::Camera, {{"zoom", false}}},
        {"tweenHudPos", Target::Hud, {{"x", true}, {"y", true}}},
        {"tweenHudAngle", Target::Hud, {{"angle", false}}},
        {"tweenHudZoom", Target::Hud, {{"zoom", false}}},
        {"tweenPos", Target::Actor, {{"x", true}, {"y", true}}},
        {"tweenPosXAngle", Target::Actor, {{"x", true}, {"angle", false}}},
        {"tweenPosYAngle", Target::Actor, {{"y", true}, {"angle", false}}},
        {"tweenAngle", Target::Actor, {{"angle", true}}},
    };
    // Each suffix is added to each form's name, so tweenPos also gives tweenPosOut and tweenPosIn:
    // 10 forms by 3 easings make 30 callbacks.
    const std::pair<const char*, vx::EaseFunction> easings[] = {
        {"", vx::VxEase::linear}, {"Out", vx::VxEase::cubeOut}, {"In", vx::VxEase::cubeIn}};
    for (const auto& [suffix, ease] : easings)
        for (const TweenForm& form : eased) addTween(L, host, form, std::string(form.name) + suffix, ease);
    // Both fades move alpha to the value the script passes; the two names differ in easing, not in
    // direction.
    const TweenForm fade{"tweenFade", Target::Actor, {{"alpha", false}}};
    addTween(L, host, fade, "tweenFadeIn", vx::VxEase::circIn);
    addTween(L, host, fade, "tweenFadeOut", vx::VxEase::circOut);
}

}  // namespace game
