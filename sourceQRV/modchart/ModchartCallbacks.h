#pragma once
#include <memory>
#include <string>

#include "platform/runtime/Dynamic.h"

struct lua_State;

namespace vx {
class VxSprite;
}

namespace game {

class ModchartState;

// The callback groups the script sees, registered on a fresh state.
void registerActorCallbacks(lua_State* L);
void registerNoteCallbacks(lua_State* L);
void registerCameraCallbacks(lua_State* L);
void registerWindowCallbacks(lua_State* L);
void registerTweenCallbacks(lua_State* L, std::weak_ptr<ModchartState> host);
void registerSpriteCallbacks(lua_State* L, std::weak_ptr<ModchartState> host);

// The object an actor id names; throws ScriptError naming the id when there is none.
std::shared_ptr<platform::Object> requireActor(const std::string& id);
// The sprite an actor id names; throws "Null Function Pointer" for other objects.
std::shared_ptr<vx::VxSprite> requireSprite(const std::string& id);
// Assigns an actor's field through its setter; throws when the actor lacks it.
void setActorField(const std::string& id, const char* field, const platform::Dynamic& value);
platform::Dynamic getActorField(const std::string& id, const char* field);

}  // namespace game
