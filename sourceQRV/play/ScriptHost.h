#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Dynamic.h"

namespace game {

// What the song screen asks of the song's script host. The host's library installs
// `openForSong`, so the song screen does not link the script host.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Calls the script's global function `name`.
    virtual std::string executeState(const std::string& name, const std::vector<platform::Dynamic>& args) = 0;
    // A script global as "float", "int", "bool" or a string; null when the script has none.
    virtual platform::Dynamic getVar(const std::string& name, const std::string& type) = 0;
    virtual void setVar(const std::string& name, const platform::Dynamic& value) = 0;
    // Closes the script; later calls do nothing.
    virtual void die() = 0;
    // Steps what the script started that the engine finishes later (its tweens).
    virtual void update(double elapsed) = 0;

    // A flag read back from the script: true, or a number whose whole part is not 0.
    static bool truthy(const platform::Dynamic& value);

    // The asset id of the current song's script.
    static std::string scriptPath();
    // The song's script file (a mod's when the overlay has one), when it exists; looked up
    // on the file system, so a script that no manifest lists is found.
    static std::optional<std::filesystem::path> scriptFile();

    // Opens the song's script; null when no host library is installed.
    static inline std::function<std::shared_ptr<ScriptHost>()> openForSong;
};

}  // namespace game
