/*
 * Runs a song's script from opening to closing and carries values and failures between it and the
 * game. open builds a sandbox, runs the script's top level, and then publishes the globals and
 * callbacks. Later reads, writes and calls go through guarded, which returns ordinary errors to
 * its caller and passes a failure recorded in the state's guard to fail. The Lua state is static
 * and shared by all hosts, so methods check it for null, and fail closes it only when runningCalls
 * is zero.
 */
#include "sourceQRV/modchart/ModchartState.h"

#include <lua.hpp>

#include <cmath>

#include "engine/camera/VxCamera.h"
#include "engine/core/SignalFrontEnd.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/util/AsciiCase.h"
#include "platform/app/MessageBox.h"
#include "platform/app/QuitSignal.h"
#include "platform/assets/Assets.h"
#include "platform/files/Files.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberParse.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/ScreenByName.h"
#include "sourceQRV/modchart/LuaBridge.h"
#include "sourceQRV/modchart/LuaSandbox.h"
#include "sourceQRV/modchart/ModchartCallbacks.h"
#include "sourceQRV/modchart/ScriptGuard.h"
#include "sourceQRV/modchart/ScriptLog.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using platform::Dynamic;

lua_State* ModchartState::lua = nullptr;
std::map<std::string, std::shared_ptr<vx::VxSprite>> ModchartState::luaSprites;

namespace {

constexpr const char* kAlertTitle = "Vexo Engine Modcharts";

// Calls into the script now running; a failed script's state is closed when the last ends.
int runningCalls = 0;
// Scripts opened so far; the last one is the running script while a state is open.
int openings = 0;

// A function, or a value whose metatable makes it callable.
bool callable(lua_State* L, int index) {
    if (lua_isfunction(L, index)) return true;
    // luaL_getmetafield pushes nothing when the field is missing, so only the found case has a
    // value to pop.
    if (!luaL_getmetafield(L, index, "__call")) return false;
    lua_pop(L, 1);
    return true;
}

void closeState() {
    if (!ModchartState::lua) return;
    closeGuardedState(ModchartState::lua);
    // The null pointer is what turns later calls into the script into early returns, and it lets
    // this function run twice without harm.
    ModchartState::lua = nullptr;
}

void returnToMenu() {
    PlayState::endPlayback();
    vx::VxG::switchState(LoadingState::getNextState(screenByName("MainMenuState"), false));
}

// The alert, then the main menu. The switch is asked for at the start of the next step:
// a request made while the song screen is still being created would be lost. A quitting
// game only traces it: a modal box would hold up the exit.
void scriptFailed(const std::string& message) {
    vx::trace(message);
    if (platform::quitRequested()) return;
    platform::showAlert(kAlertTitle, message);
    if (vx::VxG::signals)
        vx::VxG::signals->preUpdate.addOnce(&returnToMenu);
    else
        returnToMenu();
}

// The message with the script's file in front, unless it starts with it (a Lua error's place).
std::string namingFile(const std::string& file, const std::string& message) {
    // With the file "a/song.lua", the message "a/song.lua:3: oops" stays as it is, while "not
    // enough memory" becomes "a/song.lua: not enough memory". An empty message stays empty because
    // callers read it as success.
    if (message.empty() || message.rfind(file + ":", 0) == 0) return message;
    return file + ": " + message;
}

}  // namespace

namespace {

// The script's text; the reason, naming the file read, in `error` when there is none.
std::optional<std::string> readScript(std::string& error) {
    const std::string shown = platform::Assets::sourceName(ScriptHost::scriptPath());
    const auto file = ScriptHost::scriptFile();
    if (!file) {
        error = "cannot read " + shown;
        return std::nullopt;
    }
    std::string why;
    auto text = platform::files::readText(*file, &why, platform::files::Links::follow, ModchartState::kMaxScriptBytes);
    if (!text) error = "cannot read " + shown + (why.empty() ? "" : ": " + why);
    return text;
}

}  // namespace

ModchartState::Ptr ModchartState::createModchartState() {
    auto host = std::make_shared<ModchartState>();
    // Opening waits until a shared pointer owns the host: registerCallbacks hands out
    // weak_from_this, which would be empty inside the constructor.
    host->open();
    return host;
}

void ModchartState::install() {
    ScriptHost::openForSong = []() -> std::shared_ptr<ScriptHost> { return createModchartState(); };
}

bool ModchartState::open() {
    closeState();
    luaSprites.clear();
    ScriptLog::reset();
    vx::trace("opening a lua state (because we are cool :))");
    lua = newSandboxState();
    vx::trace(std::string("Lua version: ") + LUA_VERSION);
    vx::trace(std::string("LuaJIT version: ") + LUAJIT_VERSION);

    file_ = platform::Assets::sourceName(scriptPath());
    std::string error;
    const auto text = readScript(error);
    // A missing state is reported ahead of a file that could not be read, since its message
    // replaces the one from readScript.
    if (!lua)
        error = "cannot open a Lua state";
    else if (text)
        error = namingFile(file_, runScriptText(lua, *text, file_));
    if (!error.empty()) {
        closeState();
        scriptFailed("LUA COMPILE ERROR:\n" + error);
        return false;
    }
    // Only a script that loaded gets a number: the first has 1, the next 2. A host whose load
    // failed keeps 0.
    opening_ = ++openings;
    // The top level has already run, so it could not see these globals or the callbacks, and a
    // value it gave to a global of the same name is overwritten here.
    publishGlobals();
    const std::string registering = guarded("registering the callbacks", [this](lua_State*) { registerCallbacks(); });
    if (!registering.empty()) ScriptLog::write("Lua error while registering the callbacks: " + registering);
    publishReceptorGlobals();
    // Publishing also runs under the budget, so a failure in it may have closed the state by now.
    return lua != nullptr;
}

std::string ModchartState::guarded(const std::string& call, const std::function<void(lua_State*)>& body) {
    if (!lua) return "the script is not running";
    lua_State* const state = lua;
    // Counts nested calls. If a call inside another fails the script, the count is still 1 when it
    // ends, so fail leaves the state open; the outer call brings it to 0, finds the same failure
    // in the guard and closes the state.
    ++runningCalls;
    const std::string error = protectedRun(state, call, body);
    --runningCalls;
    // Copied, because fail may close the state this text is read from.
    const std::string failure = guardOf(state).failure;
    if (!failure.empty() && lua == state) fail(failure);
    return error;
}

void ModchartState::fail(const std::string& message) {
    objects_.stop();
    // Recorded so that a guarded call still running finds it when it ends and calls fail again,
    // which can then close the state. An earlier failure is kept.
    if (lua && guardOf(lua).failure.empty()) guardOf(lua).failure = message;
    if (runningCalls == 0) closeState();
    // fail can run more than once for one failure, first from an inner call and then from the
    // outer one; failed_ keeps it to one alert.
    if (!failed_) scriptFailed("LUA ERROR:\n" + namingFile(file_, message));
    failed_ = true;
}

void ModchartState::update(double elapsed) {
    if (!lua) return;
    // Comes before the tweens, so that script callbacks they run count against the new frame and
    // not the last one.
    beginScriptFrame(lua);
    try {
        objects_.step(elapsed);
    } catch (const std::exception& e) {
        fail(std::string("a tween the script started failed: ") + e.what());
    }
}

void ModchartState::own(ScriptOwnership& object, const std::string& description) {
    object.description = description;
    // The weak pointer keeps an owned object from holding its host alive, and lets the object
    // outlive it. When script 2 is open, a sprite of script 1 that fails finds opening_ 1 against
    // openings 2 and is only traced.
    object.onFailure = [host = weak_from_this()](const std::string& message) {
        auto live = host.lock();
        if (live && lua && live->opening_ == openings)
            live->fail(message);
        else
            vx::trace(message);
    };
}

void ModchartState::publishGlobals() {
    auto screen = PlayState::instance.lock();
    const Dynamic scroll = GameSave::get("scrollSpeed");
    // A saved speed of 1 stands for the song's own: with a song speed of 2.4, a saved 1 gives 2.4
    // and a saved 3 gives 3. With nothing saved the script sees 0.
    const double scrollSpeed = scroll.isNull()                            ? 0
                               : scroll.asFloat() == 1 && PlayState::SONG ? PlayState::SONG->speed()
                                                                          : scroll.asFloat();
    const auto& cam = vx::VxG::camera;
    const auto hud = screen ? screen->camHUD : nullptr;
    setVar("difficulty", PlayState::storyDifficulty);
    setVar("bpm", Conductor::bpm);
    setVar("scrollspeed", scrollSpeed);
    setVar("fpsCap", GameSave::get("fpsCap"));
    // Reaches Lua as 1 or 0, and Lua treats 0 as true, so a script has to compare the value with a
    // number.
    setVar("downscroll", GameSave::get("downscroll").asBool());
    setVar("curStep", 0);
    setVar("curBeat", 0);
    setVar("crochet", Conductor::stepCrochet);
    setVar("safeZoneOffset", Conductor::safeZoneOffset);
    setVar("hudZoom", hud ? hud->zoom : 0.0);
    setVar("cameraZoom", cam ? cam->zoom : 0.0);
    setVar("cameraAngle", cam ? cam->angle : 0.0);
    setVar("camHudAngle", hud ? hud->angle : 0.0);
    setVar("followXOffset", 0);
    setVar("followYOffset", 0);
    setVar("showOnlyStrums", false);
    setVar("strumLine1Visible", true);
    setVar("strumLine2Visible", true);
    setVar("screenWidth", vx::VxG::width);
    setVar("screenHeight", vx::VxG::height);
    setVar("hudWidth", hud ? hud->width : 0);
    setVar("hudHeight", hud ? hud->height : 0);
    setVar("mustHit", false);
    setVar("strumLineY", screen && screen->strumLine ? screen->strumLine->y : 0.0);
}

void ModchartState::publishReceptorGlobals() {
    if (!PlayState::strumLineNotes) return;
    const auto& members = *PlayState::strumLineNotes->members;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto& receptor = members[i];
        if (!receptor) continue;
        // An empty place is skipped but still counted, so the number in the name is the index
        // getActorByName takes for the same receptor.
        const std::string index = std::to_string(i);
        vx::trace(platform::numberText(receptor->x) + " " + platform::numberText(receptor->y) + " " +
                  platform::numberText(receptor->angle) + " | strum" + index);
        // Rounded down, not toward zero: 92.7 becomes 92 and -0.5 becomes -1.
        setVar("defaultStrum" + index + "X", std::floor(receptor->x));
        setVar("defaultStrum" + index + "Y", std::floor(receptor->y));
        setVar("defaultStrum" + index + "Angle", std::floor(receptor->angle));
        vx::trace("Adding strum" + index);
    }
}

void ModchartState::registerCallbacks() {
    registerActorCallbacks(lua);
    registerNoteCallbacks(lua);
    registerCameraCallbacks(lua);
    registerWindowCallbacks(lua);
    // The groups that need the host get a weak pointer, so callbacks held by the Lua state do not
    // keep it alive.
    registerTweenCallbacks(lua, weak_from_this());
    registerSpriteCallbacks(lua, weak_from_this());
}

void ModchartState::die() {
    // The tweens stop first because their callbacks call into the state that is closed next.
    objects_.stop();
    closeState();
    luaSprites.clear();
    ScriptLog::reset();
}

std::string ModchartState::executeState(const std::string& name, const std::vector<Dynamic>& args) {
    // This is the status of the call, not the value the script's function returned; it is null
    // when no state is open.
    const Dynamic status = callLua(name, args);
    return status.isNull() ? "" : status.asString();
}

Dynamic ModchartState::callLua(const std::string& name, const std::vector<Dynamic>& args, const std::string& type) {
    if (!lua) return {};
    // Starts as true so that an error raised during the lookup itself is reported below as an
    // error, not taken for an undefined function.
    bool defined = true;
    const std::string error = guarded(name, [&](lua_State* L) {
        lua_getfield(L, LUA_GLOBALSINDEX, name.c_str());
        defined = callable(L, -1);
        if (!defined) return;
        for (const Dynamic& arg : args) {
            // An argument that has no Lua form is passed as nil, which keeps the later ones in
            // place and the count given to lua_call right.
            if (!Convert::toLua(L, arg)) lua_pushnil(L);
        }
        lua_call(L, static_cast<int>(args.size()), 1);
    });
    // Calling what is not a function fails quietly, as an undefined hook does.
    if (!defined) return convert(Dynamic(LUA_ERRRUN), type);
    // When the failure closed the state, the alert has already told of it, so nothing is logged.
    if (!error.empty() && lua) ScriptLog::write("Lua error in " + name + ": " + error);
    return convert(Dynamic(error.empty() ? 0 : LUA_ERRRUN), type);
}

Dynamic ModchartState::getVar(const std::string& name, const std::string& type) {
    Dynamic value;
    const std::string error = guarded("reading " + name, [&](lua_State* L) {
        // Even a plain read can run script code, through a metatable the script set on its
        // globals, so it needs the protected call; the same holds for the write in setVar.
        lua_getfield(L, LUA_GLOBALSINDEX, name.c_str());
        value = Convert::fromLua(L, -1);
    });
    if (!error.empty()) {
        if (lua) ScriptLog::write("Lua error reading " + name + ": " + error);
        return {};
    }
    return value.isNull() ? value : convert(value, type);
}

void ModchartState::setVar(const std::string& name, const Dynamic& value) {
    const std::string error = guarded("writing " + name, [&](lua_State* L) {
        lua_pushnumber(L, value.asFloat());
        lua_setfield(L, LUA_GLOBALSINDEX, name.c_str());
    });
    if (!error.empty() && lua) ScriptLog::write("Lua error writing " + name + ": " + error);
}

Dynamic ModchartState::convert(const Dynamic& value, const std::string& type) {
    // Only text is converted: a number asked for as "bool" comes back as a number.
    if (!value.isString() || type.empty()) return value;
    if (type == "float") return platform::parseFloat(value.str());
    if (type == "int") {
        const auto parsed = platform::parseInt(value.str());
        // Text that is no number gives null, not 0.
        return parsed ? Dynamic(static_cast<int>(*parsed)) : Dynamic();
    }
    // Exactly "true" counts; "1" and "True" give false.
    if (type == "bool") return value.str() == "true";
    return value;
}

}  // namespace game
