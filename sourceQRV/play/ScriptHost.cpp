/*
 * Reads a script's loosely typed flags as booleans, and finds the current song's script by going
 * from song name to asset id to a file on disk.
 */
#include "sourceQRV/play/ScriptHost.h"

#include "engine/util/AsciiCase.h"
#include "platform/assets/Assets.h"
#include "platform/files/Files.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

bool ScriptHost::truthy(const platform::Dynamic& value) {
    // Null and strings are false; 0.5 is cut to 0 and is false too.
    return value.isBool() ? value.asBool() : value.isNumber() && platform::toInt32(value.asFloat()) != 0;
}

std::string ScriptHost::scriptPath() {
    return Paths::lua(vx::toLowerAscii(PlayState::SONG ? PlayState::SONG->song() : "") + "/modchart");
}

std::optional<std::filesystem::path> ScriptHost::scriptFile() {
    auto file = platform::Assets::path(scriptPath());
    if (!file || !platform::files::isFile(*file)) return std::nullopt;
    return file;
}

}  // namespace game
