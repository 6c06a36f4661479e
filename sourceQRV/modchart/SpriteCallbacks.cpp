/*
 * Gives scripts callbacks that make and remove sprites, swap the two singers and read properties.
 * makeSprite goes through makeLuaSprite: the image is loaded from the song's folder, shrunk and
 * budgeted by spriteOf, tied to the script as its owner, then put on the song screen. The sprite
 * is kept under the script's name for it in luaSprites, where destroySprite looks it up.
 */
#include <algorithm>

#include "engine/core/VxG.h"
#include "platform/assets/Assets.h"
#include "platform/geom/Matrix.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/modchart/LuaBridge.h"
#include "sourceQRV/modchart/ModchartCallbacks.h"
#include "sourceQRV/modchart/ModchartState.h"
#include "sourceQRV/modchart/ScriptImage.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using platform::Dynamic;

namespace {

// The song's folder is the one that holds its script, so a script without a path on disk has none.
std::filesystem::path songFolder() {
    const auto script = platform::Assets::path(ModchartState::scriptPath());
    if (!script) throw ScriptError("the song has no folder");
    return script->parent_path();
}

// The image shrunk to fit the game area (never enlarged), on a graphic of its own, once
// the script's budget admits its pixels.
std::shared_ptr<ScriptOwned<vx::VxSprite>> spriteOf(const platform::BitmapData& image, ScriptObjects& made) {
    // The tighter side decides: a 2560 by 1080 image in a 1280 by 720 area gets min(0.5, 0.667, 1)
    // = 0.5 and becomes 1280 by 540.
    const double scale = std::min({static_cast<double>(vx::VxG::width) / image.width(),
                                   static_cast<double>(vx::VxG::height) / image.height(), 1.0});
    // A very flat image could shrink to nothing: 4000 by 1 at scale 0.32 has a height of 0.32,
    // raised here to 1.
    const int width = std::max(1, platform::toInt32(image.width() * scale));
    const int height = std::max(1, platform::toInt32(image.height() * scale));
    // Four bytes a pixel, so 1280 by 540 counts as 2,764,800; widened first so that the product is
    // not computed in int.
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    // Asked before the sprite's graphic is made, so a refused sprite takes up no pixels of its
    // own.
    made.admitSprite(ModchartState::lua, bytes);
    auto sprite = vx::VxSprite::create<ScriptOwned<vx::VxSprite>>(0.0, 0.0);
    sprite->makeGraphic(width, height, 0x00000000, true);
    auto pixels = sprite->get_pixels()->clone();
    pixels->fillRect(pixels->rect(), 0x00000000);
    platform::Matrix matrix;
    matrix.scale(scale, scale);
    pixels->draw(image, &matrix, nullptr, platform::BlendMode::NORMAL, nullptr, true);
    sprite->set_pixels(pixels);
    made.addSprite(sprite, bytes);
    return sprite;
}

}  // namespace

std::string ModchartState::makeLuaSprite(const std::string& spritePath, const std::string& toBeCalled,
                                         bool drawBehind) {
    auto screen = PlayState::instance.lock();
    if (!screen) throw ScriptError("no song is playing");
    // Loading and budgeting come before any change to luaSprites or the screen, so a failure here
    // leaves both as they were.
    auto sprite = spriteOf(*loadScriptImage(songFolder(), spritePath), objects_);
    own(*sprite, "the sprite \"" + toBeCalled + "\"");
    luaSprites[toBeCalled] = sprite;
    // Objects added later are drawn on top, so the singers are taken off and added again after the
    // sprite.
    if (drawBehind) {
        screen->removeObject(PlayState::gf);
        screen->removeObject(PlayState::boyfriend);
        screen->removeObject(PlayState::dad);
    }
    screen->addObject(sprite);
    if (drawBehind) {
        screen->addObject(PlayState::gf);
        screen->addObject(PlayState::boyfriend);
        screen->addObject(PlayState::dad);
    }
    return toBeCalled;
}

void registerSpriteCallbacks(lua_State* L, std::weak_ptr<ModchartState> host) {
    // The callbacks hold the host weakly and lock it on each call, so they neither keep it alive
    // nor use it once it is gone.
    auto self = [host] {
        auto live = host.lock();
        if (!live) throw ScriptError("the script host is closed");
        return live;
    };
    Lua_helper::add_callback(L, "makeSprite", [self](const LuaArgs& a) -> Dynamic {
        const ArgReader args(a);
        return self()->makeLuaSprite(args.name(0), args.name(1), args.flag(2));
    });
    Lua_helper::add_callback(L, "destroySprite", [](const LuaArgs& a) -> Dynamic {
        const auto found = ModchartState::luaSprites.find(ArgReader(a).name(0));
        auto screen = PlayState::instance.lock();
        // An unknown name, an empty entry or a missing song screen gives the script false instead
        // of an error.
        if (found == ModchartState::luaSprites.end() || !found->second || !screen) return false;
        screen->removeObject(found->second);
        return true;
    });
    Lua_helper::add_callback(L, "changeDadCharacter", [self](const LuaArgs& a) -> Dynamic {
        self()->changeDadCharacter(ArgReader(a).name(0));
        return {};
    });
    Lua_helper::add_callback(L, "changeBoyfriendCharacter", [self](const LuaArgs& a) -> Dynamic {
        self()->changeBoyfriendCharacter(ArgReader(a).name(0));
        return {};
    });
    Lua_helper::add_callback(L, "getProperty", [](const LuaArgs& a) -> Dynamic {
        return ModchartState::getPropertyByName(ArgReader(a).name(0));
    });
}

}  // namespace game
