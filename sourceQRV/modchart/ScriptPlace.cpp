/*
 * Finds a running script's place by walking the Lua stack outwards from the innermost call.
 */
#include "sourceQRV/modchart/ScriptPlace.h"

#include <lua.hpp>

namespace game {

std::string scriptPlace(lua_State* L) {
    lua_Debug frame;
    for (int level = 0; L && lua_getstack(L, level, &frame); ++level) {
        lua_getinfo(L, "Sl", &frame);
        // Lua starts the source of a chunk loaded from a file with '@', and gives C functions line
        // -1.
        if (frame.source && frame.source[0] == '@' && frame.currentline > 0)
            return "the script " + std::string(frame.source + 1) + ", line " + std::to_string(frame.currentline);
    }
    return "the script";
}

}  // namespace game
