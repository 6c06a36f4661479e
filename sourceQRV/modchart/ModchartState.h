#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Dynamic.h"
#include "sourceQRV/modchart/LuaSandbox.h"
#include "sourceQRV/modchart/ScriptObjects.h"
#include "sourceQRV/modchart/ScriptOwned.h"
#include "sourceQRV/play/ScriptHost.h"

struct lua_State;

namespace vx {
class VxSprite;
}

namespace game {

// The song's script host: one sandboxed Lua state shared by the process, the globals
// and callbacks the script sees, and the hooks the song screen calls.
class ModchartState : public ScriptHost, public std::enable_shared_from_this<ModchartState> {
public:
    using Ptr = std::shared_ptr<ModchartState>;

    // The one Lua state; null while no host is live.
    static lua_State* lua;
    // Script sprites by name; emptied when a host is made.
    static std::map<std::string, std::shared_ptr<vx::VxSprite>> luaSprites;

    // Closes any earlier state and opens the song's script. On a load error the alert
    // "Vexo Engine Modcharts" shows it (every alert names the script's file), the host is
    // inert and the game returns to the main menu. Every later call into the script is protected and budgeted
    // (ScriptGuard): an error is logged (ScriptLog), a spent budget fails the script the same way.
    static Ptr createModchartState();
    // Makes this host the one the song screen opens (`ScriptHost::openForSong`).
    static void install();

    // Closes the song's script and drops its tweens and its sprites' names; later calls do nothing.
    void die() override;
    // Starts the script's next frame of its frame budget and steps the tweens the script
    // started. A failure there (or in their callbacks) fails the script as a spent budget
    // does; the game goes on.
    void update(double elapsed) override;
    // What the script made on the game's side, under its budget.
    ScriptObjects& objects() { return objects_; }
    // Makes `object` (`description` names it to the script) the script's: a failure in its
    // update or draw fails the script as a spent budget does. Once the script was closed,
    // the failure is only traced.
    void own(ScriptOwnership& object, const std::string& description);
    // Calls the script's global function `name`; its result as text (unused).
    std::string executeState(const std::string& name, const std::vector<platform::Dynamic>& args) override;
    // Calls the script function `name` when the script defines one; an error in it is
    // logged. The status of the call (0 when it ran or was skipped).
    platform::Dynamic callLua(const std::string& name, const std::vector<platform::Dynamic>& args,
                              const std::string& type = "");
    // A script global as "float", "int", "bool" or a string; null when the script has none.
    platform::Dynamic getVar(const std::string& name, const std::string& type) override;
    // Writes a global as a Lua number (booleans as 1 and 0, null as 0).
    void setVar(const std::string& name, const platform::Dynamic& value) override;
    // A value read back from the script in the type the song screen asks for.
    static platform::Dynamic convert(const platform::Dynamic& value, const std::string& type);

    // The actor a script names: a character, a script sprite, a receptor by index or a
    // field of the song screen; null when nothing has the name.
    static platform::Dynamic getActorByName(const std::string& id);
    // Loads the song's image `spritePath` and adds it as a script sprite.
    std::string makeLuaSprite(const std::string& spritePath, const std::string& toBeCalled, bool drawBehind);
    void changeDadCharacter(const std::string& id);
    void changeBoyfriendCharacter(const std::string& id);
    // The song screen's field of that name; null when it has none.
    static platform::Dynamic getPropertyByName(const std::string& id);

    // Bytes of a song's script file; a larger one fails the script with the limit named.
    static constexpr std::uint64_t kMaxScriptBytes = kMaxChunkBytes;

private:
    bool open();
    // Runs `body` on the state as one protected call; the error message, empty on success.
    // A spent budget shows the alert, closes the state and returns to the main menu.
    std::string guarded(const std::string& call, const std::function<void(lua_State*)>& body);
    void publishGlobals();
    void publishReceptorGlobals();
    void registerCallbacks();
    // The alert and the way back to the menu, once; the state closes when no call runs.
    void fail(const std::string& message);

    bool failed_ = false;
    // The script's file as the alerts name it.
    std::string file_;
    // Which opening of a script this host made (0: none), so that a failure reported after
    // it closed does not reach a later script.
    int opening_ = 0;
    ScriptObjects objects_;
};

}  // namespace game
